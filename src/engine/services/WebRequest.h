#pragma once
// One HTTP GET and what came back: the response code, the body (as text or as
// bytes) and the download progress from 0 to 1. A request is made by an
// `IWebRequests` (WebRequests.h), which fills it in on the main thread while
// the engine pumps it once per frame; the game polls IsDone or passes a
// callback, which runs on the main thread inside that frame. A request either
// gets a complete response (Done: any HTTP code, 200 or 500 alike) or fails
// (Failed: no connection, a timeout, a cut or oversized body, a bad header);
// a failed request has response code 0 and no body, so a half-received body
// can never pass for a good one. Release cancels a running request and frees
// the body; after it the progress reads 0.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequest {
public:
    enum class Status { Running, Done, Failed, Released };
    using Callback = std::function<void(WebRequest&)>;

    WebRequest(std::string url, WebHeaders headers);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url_; }
    const WebHeaders& Headers() const { return headers_; }
    Status GetStatus() const { return status_; }
    // Done or Failed.
    bool IsDone() const { return status_ == Status::Done || status_ == Status::Failed; }
    // The HTTP status of a complete response; 0 otherwise.
    long ResponseCode() const { return status_ == Status::Done ? code_ : 0; }
    // Why a request failed, in one line; empty unless Failed.
    const std::string& Error() const { return error_; }
    const std::string& Text() const { return body_; }
    std::vector<uint8_t> Bytes() const { return {body_.begin(), body_.end()}; }
    // Received bytes over the announced length while running (0 while the
    // length is unknown); 1 once Done; kept as it was when Failed; 0 after Release.
    float Progress() const;

    // Cancels a running request (its callback will not run) and frees the body.
    void Release();

    // For IWebRequests implementations only.
    void ReportProgress(uint64_t received, uint64_t expected);
    void Finish(long code, std::string body);
    void Fail(std::string error);
    void SetCanceller(std::function<void()> cancel) { cancel_ = std::move(cancel); }
    void SetCallback(Callback onDone) { onDone_ = std::move(onDone); }
    // Runs the callback once, if there is one and the request is done.
    void Deliver();

private:
    std::string url_;
    WebHeaders headers_;
    Status status_ = Status::Running;
    long code_ = 0;
    std::string error_;
    std::string body_;
    uint64_t received_ = 0;
    uint64_t expected_ = 0;
    std::function<void()> cancel_;
    Callback onDone_;
};
