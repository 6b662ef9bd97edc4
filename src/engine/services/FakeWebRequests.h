#pragma once
// A web-request facility without a network, for tests and offline runs: it
// answers from a table of responses by exact URL (or from a handler), after a
// given number of pumps, and remembers every request with its headers so a
// test can check what was sent. A URL it does not know fails like a host that
// cannot be reached. Background work (WebRequests.h) runs inside Update.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/WebRequests.h"

class FakeWebRequests : public IWebRequests {
public:
    // Background work runs inside the next Update, so a test's frames decide
    // when it ends.
    FakeWebRequests() { backgroundInline_ = true; }

    struct Response {
        long code = 200;
        std::string body;
        std::string error;   // not empty: the request fails with this error
        int updates = 1;     // pumps until it completes; the progress climbs meanwhile; < 0: never
    };
    // Answers a request, or nullopt for "unknown host".
    using Handler = std::function<std::optional<Response>(const WebRequest&)>;

    void Respond(const std::string& url, Response response) { responses_[url] = std::move(response); }
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    std::shared_ptr<WebRequest> Get(const std::string& url, const WebHeaders& headers = {},
                                    WebRequest::Callback onDone = {}) override;
    void Update() override;
    size_t RunningCount() const override;

    // Every request made, oldest first.
    const std::vector<std::shared_ptr<WebRequest>>& Sent() const { return sent_; }

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        Response response;
        int updatesDone = 0;
    };

    std::map<std::string, Response> responses_;
    Handler handler_;
    std::vector<Pending> pending_;
    std::vector<std::shared_ptr<WebRequest>> sent_;
};
