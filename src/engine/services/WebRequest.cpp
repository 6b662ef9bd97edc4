/*
 * Takes a request from Running to Done or Failed, and from any state to Released; results reported
 * after Running has ended are ignored. Finish and Fail only store the outcome, and the callback
 * waits for a separate Deliver.
 */
#include "engine/services/WebRequest.h"

WebRequest::WebRequest(std::string url, WebHeaders headers)
    : url_(std::move(url)), headers_(std::move(headers)) {}

float WebRequest::Progress() const {
    switch (status_) {
    case Status::Done:
        return 1.0f;
    case Status::Released:
        return 0.0f;
    default:
        if (expected_ == 0)
            return 0.0f;
        if (received_ >= expected_)
            return 1.0f;
        return static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_));
    }
}

void WebRequest::ReportProgress(uint64_t received, uint64_t expected) {
    if (status_ != Status::Running)
        return;
    received_ = received;
    expected_ = expected;
}

void WebRequest::Finish(long code, std::string body) {
    if (status_ != Status::Running)
        return;
    status_ = Status::Done;
    code_ = code;
    body_ = std::move(body);
    cancel_ = nullptr;
}

void WebRequest::Fail(std::string error) {
    if (status_ != Status::Running)
        return;
    status_ = Status::Failed;
    error_ = std::move(error);
    body_.clear();
    cancel_ = nullptr;
}

void WebRequest::Release() {
    if (status_ == Status::Released)
        return;
    // The canceller is moved out and called last, so anything it calls back into finds the request
    // already Released and a nested Release returns at once.
    auto cancel = std::move(cancel_);
    cancel_ = nullptr;
    status_ = Status::Released;
    onDone_ = nullptr;
    // Swapping with an empty string gives up the buffer, which clear() may keep.
    std::string().swap(body_);
    if (cancel)
        cancel();
}

void WebRequest::Deliver() {
    if (!IsDone() || !onDone_)
        return;
    // Emptying the member before the call keeps a nested Deliver from running the callback twice,
    // and lets the callback call Release without destroying itself.
    Callback onDone = std::move(onDone_);
    onDone_ = nullptr;
    onDone(*this);
}
