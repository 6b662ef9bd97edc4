#pragma once
// The web-request facility: starts GET requests and moves them forward when
// the engine pumps it, once per frame on the main thread; completions (the
// request's callback) run inside that pump. `CurlWebRequests` is the real one
// (libcurl), `FakeWebRequests` answers from a table (tests, and offline runs).
// A request stays alive while it runs even when the caller drops its pointer,
// so a started request always completes (and runs its callback) unless it is
// released.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/WebRequest.h"

// Settings of the real facility.
struct WebRequestOptions {
    std::string caFile;                        // PEM bundle; empty: the system's. Peers are always verified.
    long connectTimeoutSeconds = 15;
    long lowSpeedBytesPerSecond = 1;           // slower than this ...
    long lowSpeedSeconds = 30;                 // ... for this long: the transfer has stalled
    long totalTimeoutSeconds = 0;              // 0: none (big downloads on slow lines)
    uint64_t maxBodyBytes = 64ull * 1024 * 1024;
    int maxRedirects = 0;                      // 0: a 3xx answer is returned as it is
    std::string userAgent = "crossword-game";
};

class IWebRequests {
public:
    virtual ~IWebRequests() = default;
    // Starts a GET; onDone (optional) runs once when it is Done or Failed.
    // Header names and values may not hold line breaks (the request then fails).
    virtual std::shared_ptr<WebRequest> Get(const std::string& url, const WebHeaders& headers = {},
                                            WebRequest::Callback onDone = {}) = 0;
    // Moves every running request forward and delivers completions. Never blocks.
    virtual void Update() = 0;
    virtual size_t RunningCount() const = 0;
};
