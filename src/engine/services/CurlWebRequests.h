#pragma once
// The real web-request facility on libcurl's multi interface: every transfer
// runs inside Update on the calling (main) thread, so nothing here needs a
// lock. TLS peers and host names are always verified (optionally against a CA
// file from the settings); only http and https are spoken; redirects are off
// unless the options allow a few; a connect timeout, a stalled-transfer limit
// and a cap on the body size bound every request. Headers are never logged:
// they carry signatures and keys.

#include <map>
#include <memory>
#include <vector>

#include "engine/services/WebRequests.h"

class CurlWebRequests : public IWebRequests {
public:
    explicit CurlWebRequests(WebRequestOptions options = {});
    // Running requests fail with "cancelled"; their callbacks do not run.
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url, const WebHeaders& headers = {},
                                    WebRequest::Callback onDone = {}) override;
    void Update() override;
    size_t RunningCount() const override { return transfers_.size(); }

    struct Transfer;

private:
    void Remove(void* easy);

    WebRequestOptions options_;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::shared_ptr<WebRequest>> refused_;  // failed before they started
};
