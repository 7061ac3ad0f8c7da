#pragma once
// Web requests for text and bytes, a runtime service (rt.service<WebRequests>()).
// A request never blocks: routines wait on isDone(), which advances every transfer
// at most once a frame. Addresses: http, https and, where the caller allows it,
// file. Every request has a time-out and a cap on the bytes it accepts.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orrin {

struct WebRequestOptions {
    double timeoutSeconds = 20;
    std::size_t maxBytes = 4u << 20;
    bool allowFile = false;  // file:// addresses (the packaged data folder)
};

class WebRequest {
public:
    virtual ~WebRequest() = default;
    // Polls the transfers (once a frame at most); true once the request has ended.
    virtual bool isDone() = 0;
    // Ended without a complete body: refused, unreachable, not found, timed out, too big.
    virtual bool failed() const = 0;
    virtual const std::string& error() const = 0;
    // The body as received: text, or the bytes of a picture.
    virtual const std::string& body() const = 0;
};

class WebRequests {
public:
    virtual ~WebRequests() = default;
    virtual std::shared_ptr<WebRequest> get(const std::string& address, const WebRequestOptions& options = {}) = 0;
};

// True for an absolute http:// or https:// address (case-insensitive scheme).
inline bool isWebAddress(std::string_view address) {
    auto starts = [&](std::string_view scheme) {
        if (address.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace orrin
