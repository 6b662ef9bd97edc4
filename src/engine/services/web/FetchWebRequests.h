#pragma once
// The browser's web-request facility on fetch(): the page's script runs the
// transfers and only records what arrived (FetchWebRequests.js); Update, once
// per frame on the main thread, reads those records, reports progress and
// hands over finished requests, whose callbacks run there, as the curl
// facility does. The same bounds hold: a cap on the body size, a stalled
// transfer is ended, redirects are not followed unless the options allow some,
// headers with line breaks are refused, and headers are never logged. The
// browser adds its own rules: a request to another origin needs that server's
// CORS permission (docs/web.md), and TLS is the browser's.

#include <map>
#include <memory>
#include <vector>

#include "engine/services/WebRequests.h"

class FetchWebRequests : public IWebRequests {
public:
    explicit FetchWebRequests(WebRequestOptions options = {});
    // Running requests fail with "cancelled"; their callbacks do not run.
    ~FetchWebRequests() override;
    FetchWebRequests(const FetchWebRequests&) = delete;
    FetchWebRequests& operator=(const FetchWebRequests&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url, const WebHeaders& headers = {},
                                    WebRequest::Callback onDone = {}) override;
    void Update() override;
    size_t RunningCount() const override { return running_.size(); }

private:
    WebRequestOptions options_;
    std::map<int, std::shared_ptr<WebRequest>> running_;  // by the script's transfer number
    std::vector<std::shared_ptr<WebRequest>> refused_;    // failed before they started
};
