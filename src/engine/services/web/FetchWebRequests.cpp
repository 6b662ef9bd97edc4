/*
 * Get hands a transfer to the page's script and keeps the request in running_ under the script's
 * number, or in refused_ when it could not start. Update polls each number, copies a finished body
 * or error out, releases the transfer and delivers the callbacks at the end. Refused requests wait
 * for Update as well, so both kinds reach their callbacks the same way.
 */
#include "engine/services/web/FetchWebRequests.h"

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

// The page's side, in FetchWebRequests.js.
extern "C" {
int crossword_fetch_start(const char* url, const char* headersJson, double maxBodyBytes, double stallSeconds,
                          double totalSeconds, int followRedirects);
// state: 0 running, 1 done, 2 failed; info: status, received, expected bytes.
int crossword_fetch_poll(int id, double* info);
int crossword_fetch_body_size(int id);
void crossword_fetch_body(int id, char* destination);
// A malloc'ed one-line reason of a failed transfer; the caller frees it.
char* crossword_fetch_error(int id);
void crossword_fetch_release(int id);
}

namespace {

// A NUL counts as a line break too, so a header with either is refused before the script is
// called.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

}  // namespace

FetchWebRequests::FetchWebRequests(WebRequestOptions options) : options_(std::move(options)) {}

FetchWebRequests::~FetchWebRequests() {
    // The canceller erases from running_, which would break this loop, and it holds this, which a
    // request kept by its caller would outlive. It is therefore cleared before the request fails.
    for (auto& [id, request] : running_) {
        request->SetCanceller(nullptr);
        crossword_fetch_release(id);
        request->Fail("cancelled");
        request->SetCallback(nullptr);
    }
}

std::shared_ptr<WebRequest> FetchWebRequests::Get(const std::string& url, const WebHeaders& headers,
                                                  WebRequest::Callback onDone) {
    auto request = std::make_shared<WebRequest>(url, headers);
    request->SetCallback(std::move(onDone));
    nlohmann::json headerList = nlohmann::json::array();
    for (const auto& [name, value] : headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            request->Fail("bad request header");  // the header itself is not repeated: it may be a key
            refused_.push_back(request);
            return request;
        }
        headerList.push_back({name, value});
    }
    // With the replace handler, invalid UTF-8 in a header becomes the replacement character; the
    // default handler would throw out of Get.
    const std::string headerText = headerList.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const int id = crossword_fetch_start(url.c_str(), headerText.c_str(), static_cast<double>(options_.maxBodyBytes),
                                         static_cast<double>(options_.lowSpeedSeconds),
                                         static_cast<double>(options_.totalTimeoutSeconds),
                                         options_.maxRedirects > 0 ? 1 : 0);
    if (id <= 0) {
        request->Fail("cannot start the request");
        refused_.push_back(request);
        return request;
    }
    // Only the number is captured, not the shared pointer, so the request does not keep itself
    // alive through its own canceller.
    request->SetCanceller([this, id] {
        crossword_fetch_release(id);
        running_.erase(id);
    });
    running_.emplace(id, request);
    return request;
}

void FetchWebRequests::Update() {
    // The refused requests are taken out first: one that a callback below adds goes into the
    // emptied list and waits for the next Update.
    std::vector<std::shared_ptr<WebRequest>> completed = std::move(refused_);
    refused_.clear();
    for (auto it = running_.begin(); it != running_.end();) {
        const int id = it->first;
        std::shared_ptr<WebRequest> request = it->second;
        double info[3] = {0, 0, 0};
        const int state = crossword_fetch_poll(id, info);
        request->ReportProgress(static_cast<uint64_t>(info[1]), static_cast<uint64_t>(info[2]));
        if (state == 0) {
            ++it;
            continue;
        }
        std::string body;
        std::string error;
        if (state == 1) {
            body.resize(static_cast<size_t>(crossword_fetch_body_size(id)));
            crossword_fetch_body(id, body.data());
        } else {
            char* reason = crossword_fetch_error(id);
            error = reason ? reason : "the request failed";
            std::free(reason);
        }
        // Body and reason are already copied out, as the number is not used again after the
        // release. The local shared pointer keeps the request alive once the map entry is gone.
        crossword_fetch_release(id);
        it = running_.erase(it);
        request->SetCanceller(nullptr);
        if (state == 1)
            request->Finish(static_cast<long>(info[0]), std::move(body));
        else
            request->Fail(error.empty() ? "the request failed" : error);
        completed.push_back(std::move(request));
    }
    // Callbacks run last: they may start or release other requests.
    for (const std::shared_ptr<WebRequest>& request : completed)
        request->Deliver();
    DeliverBackground();
}
