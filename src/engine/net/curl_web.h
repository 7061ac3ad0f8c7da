#pragma once
// WebRequests on libcurl's multi interface. Transfers advance only when a request is
// polled, at most once per runtime frame, so the frame never waits on the network.
// https always verifies the peer; redirects may only lead to http or https.
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/web.h"

namespace orrin {

class Runtime;

class CurlWeb : public WebRequests {
public:
    // Polls once per frame of `rt`; without a runtime every poll advances.
    explicit CurlWeb(const Runtime* rt = nullptr);
    ~CurlWeb() override;
    CurlWeb(const CurlWeb&) = delete;
    CurlWeb& operator=(const CurlWeb&) = delete;

    std::shared_ptr<WebRequest> get(const std::string& address, const WebRequestOptions& options = {}) override;
    // Advances every transfer once (normally reached through a request's isDone()).
    void poll();
    void pollOncePerFrame();
    std::size_t running() const { return transfers_.size(); }

private:
    class Transfer;
    const Runtime* rt_;
    CURLM* multi_;
    long long lastFrame_ = -1;
    std::vector<std::shared_ptr<Transfer>> transfers_;
};

}  // namespace orrin
