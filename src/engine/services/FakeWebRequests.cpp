/*
 * Get chooses a request's answer at once and queues both. Each Update then moves every running
 * request one pump further, finishes those that are due, drops them from the queue and only then
 * delivers them, so the outcome depends on the number of pumps and not on time.
 */
#include "engine/services/FakeWebRequests.h"

#include <algorithm>

std::shared_ptr<WebRequest> FakeWebRequests::Get(const std::string& url, const WebHeaders& headers,
                                                 WebRequest::Callback onDone) {
    auto request = std::make_shared<WebRequest>(url, headers);
    request->SetCallback(std::move(onDone));
    sent_.push_back(request);

    std::optional<Response> response;
    if (handler_)
        response = handler_(*request);
    // The handler goes first; the table is asked only when there is no handler or it gives
    // nullopt.
    if (!response) {
        auto it = responses_.find(url);
        if (it != responses_.end())
            response = it->second;
    }
    if (!response)
        response = Response{0, "", "could not resolve host", 1};
    pending_.push_back({request, *response, 0});
    return request;
}

void FakeWebRequests::Update() {
    std::vector<std::shared_ptr<WebRequest>> completed;
    for (Pending& p : pending_) {
        if (p.request->GetStatus() != WebRequest::Status::Running)
            continue;
        ++p.updatesDone;
        const uint64_t size = p.response.body.size();
        // With updates = 3 and a 300-byte body, the first two pumps report 100 and 200 and the
        // third finishes. A negative count reports 1/2, 2/3, 3/4 of the size and so on.
        if (p.response.updates < 0 || p.updatesDone < p.response.updates) {
            // The progress climbs evenly towards the last pump.
            int steps = p.response.updates < 0 ? p.updatesDone + 1 : p.response.updates;
            p.request->ReportProgress(size * static_cast<uint64_t>(p.updatesDone) / static_cast<uint64_t>(steps), size);
            continue;
        }
        if (p.response.error.empty())
            p.request->Finish(p.response.code, p.response.body);
        else
            p.request->Fail(p.response.error);
        completed.push_back(p.request);
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [](const Pending& p) { return p.request->GetStatus() != WebRequest::Status::Running; }),
                   pending_.end());
    // Delivery waits until the loop over pending_ is over, because a callback that calls Get
    // appends to that vector.
    for (const std::shared_ptr<WebRequest>& request : completed)
        request->Deliver();
    DeliverBackground();
}

size_t FakeWebRequests::RunningCount() const {
    return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(), [](const Pending& p) {
        return p.request->GetStatus() == WebRequest::Status::Running;
    }));
}
