#pragma once
// The web-request facility: starts GET requests and moves them forward when
// the engine pumps it, once per frame on the main thread; completions (the
// request's callback) run inside that pump. `CurlWebRequests` is the real one
// (libcurl), `FakeWebRequests` answers from a table (tests, and offline runs).
// A request stays alive while it runs even when the caller drops its pointer,
// so a started request always completes (and runs its callback) unless it is
// released.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/WebRequest.h"

// Settings of the real facility.
struct WebRequestOptions {
    std::string caFile;                        // PEM bundle; empty: the system's. Peers are always verified.
    long connectTimeoutSeconds = 15;
    // A transfer slower than this on average over the window has failed: a
    // server dripping a byte a second must not hold a download for ever. A
    // level set (under 1 MB) then still arrives on the slowest mobile line.
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 20;
    // No listing or download takes longer than this, however it trickles in
    // (0: no limit). The browser build applies this limit and the window's
    // stall check (no byte at all for lowSpeedSeconds).
    long totalTimeoutSeconds = 180;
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

    // Work on what a request brought (checking a downloaded archive, say) that
    // would hold up the frames: `work` runs on a thread of its own and `done`
    // runs on the main thread inside a later Update, as a completion does.
    // `work` must not touch game state or log. The browser build has no
    // threads, and the fake facility keeps tests step by step: there both run
    // inside the next Update. Dropping the facility waits for running work;
    // its `done` then never runs.
    void RunInBackground(std::function<void()> work, std::function<void()> done);
    size_t BackgroundCount() const { return jobs_.size(); }

protected:
    // Runs `done` of the work that has finished; every Update calls it last.
    void DeliverBackground();
    // Background work runs inside Update instead of on a thread.
    bool backgroundInline_ = false;

private:
    struct Job {
        std::function<void()> work;  // the browser build: still to run
        std::future<void> finished;
        std::function<void()> done;
    };
    std::vector<Job> jobs_;
};
