/*
 * Runs HTTP GET requests on one libcurl multi handle. Get checks the headers, sets up an easy
 * handle and stores it with its Transfer in transfers_; from then on the transfer advances only
 * inside Update. Update removes finished transfers, records each result on its request and
 * delivers these last, together with the requests Get refused, which wait in refused_ until then.
 * Remove releases a started transfer whether it completed, was cancelled or is cut off by the
 * destructor.
 */
#include "engine/services/CurlWebRequests.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

// What curl needs for as long as the easy handle lives. Curl keeps raw pointers to this object,
// its header list and its error buffer, so it is held by unique_ptr and must neither move nor die
// before the handle is cleaned up.
struct CurlWebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    curl_slist* headers = nullptr;
    std::string body;
    uint64_t maxBody = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

using Transfer = CurlWebRequests::Transfer;

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 100 and 90
    // bytes held, a chunk of 20 is refused whole, while one of 10 still fits. The flag lets Update
    // tell this case from other write errors.
    if (transfer->body.size() + n > transfer->maxBody) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    // Negative counts become 0 rather than huge unsigned numbers. A total of 0 can also mean that
    // the size is not known yet.
    transfer->request->ReportProgress(static_cast<uint64_t>(downloadNow < 0 ? 0 : downloadNow),
                                      static_cast<uint64_t>(downloadTotal < 0 ? 0 : downloadTotal));
    // Any other value would make curl abort the transfer.
    return 0;
}

bool HasLineBreak(const std::string& text) {
    // A line break would start a further header line, and a NUL byte would cut the line short. NUL
    // is searched separately because the character list itself ends at its first NUL.
    return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

bool IsHttps(const std::string& url) {
    return url.size() >= 8 && curl_strnequal(url.c_str(), "https://", 8);
}

void GlobalInit() {
    static std::once_flag once;
    // If the initialisation throws, call_once leaves the flag unset and the next CurlWebRequests
    // tries again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("cannot initialise libcurl");
    });
}

}  // namespace

CurlWebRequests::CurlWebRequests(WebRequestOptions options) : options_(std::move(options)) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_)
        throw std::runtime_error("cannot create a libcurl multi handle");
}

CurlWebRequests::~CurlWebRequests() {
    while (!transfers_.empty()) {
        auto it = transfers_.begin();
        // This copy keeps the request alive after Remove has destroyed its Transfer. The canceller
        // goes first because it captures this object, which a request held by the caller may
        // outlive.
        std::shared_ptr<WebRequest> request = it->second->request;
        request->SetCanceller(nullptr);
        Remove(it->first);
        request->Fail("cancelled");
        request->SetCallback(nullptr);
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWebRequests::Remove(void* easy) {
    // A handle that is not in the map is ignored, so a transfer already removed is not freed
    // again.
    auto it = transfers_.find(easy);
    if (it == transfers_.end())
        return;
    // The order matters: the handle leaves the multi handle before its cleanup, and the header
    // list and the Transfer go only after that, since the easy handle points to both.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    curl_slist_free_all(it->second->headers);
    transfers_.erase(it);
}

std::shared_ptr<WebRequest> CurlWebRequests::Get(const std::string& url, const WebHeaders& headers,
                                                 WebRequest::Callback onDone) {
    auto request = std::make_shared<WebRequest>(url, headers);
    request->SetCallback(std::move(onDone));

    // Headers are checked before any curl object exists, so a refusal has nothing to free. A colon
    // in a name is refused because it would move the border between name and value.
    for (const auto& [name, value] : headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            request->Fail("bad request header");  // the header itself is not repeated: it may be a key
            refused_.push_back(request);
            return request;
        }
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        request->Fail("cannot create a libcurl handle");
        refused_.push_back(request);
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBody = options_.maxBodyBytes;
    for (const auto& [name, value] : headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Curl can speak other protocols, file among them; a URL using one of those fails instead.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl copies string options but not this list, which is why the Transfer keeps it until
    // Remove.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    // These two work as a pair: the transfer is aborted once it has stayed below this speed for
    // the number of seconds set next.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, options_.totalTimeoutSeconds);
    // This helps only when the server announces the size; OnBody enforces the same limit on the
    // bytes that really arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    if (options_.maxRedirects > 0) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
        // Never from https down to plain http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(url) ? "https" : "http,https");
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        // The transfer is not in transfers_ yet, so Remove would not find it and its parts are
        // freed here.
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        request->Fail("cannot start the request");
        refused_.push_back(request);
        return request;
    }
    request->SetCanceller([this, easy] { Remove(easy); });
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void CurlWebRequests::Update() {
    // Taking the list over lets a callback that calls Get add to refused_ while this one is being
    // walked; such a request is delivered by the next Update.
    std::vector<std::shared_ptr<WebRequest>> completed = std::move(refused_);
    refused_.clear();

    if (!transfers_.empty()) {
        int running = 0;
        // Does the work that is ready without waiting for the network; OnBody and OnProgress run
        // inside this call.
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            CURL* easy = message->easy_handle;
            auto it = transfers_.find(easy);
            if (it == transfers_.end())
                continue;
            Transfer& transfer = *it->second;
            std::shared_ptr<WebRequest> request = transfer.request;
            // The result, status, body and error text are all taken out before Remove, which
            // invalidates both the message and the Transfer.
            CURLcode result = message->data.result;
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            std::string body = std::move(transfer.body);
            std::string error;
            if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
                error = "response body larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
            else if (result != CURLE_OK)
                error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
            Remove(easy);
            // Only transport failures end in Fail. A 404 is a complete response to curl, so it
            // goes to Finish with that code and its body.
            if (error.empty())
                request->Finish(code, std::move(body));
            else
                request->Fail(std::move(error));
            completed.push_back(std::move(request));
        }
    }
    // Callbacks run last: they may start or release other requests.
    for (const std::shared_ptr<WebRequest>& request : completed)
        request->Deliver();
    DeliverBackground();
}
