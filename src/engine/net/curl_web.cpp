/*
 * Runs downloads on one curl multi handle without a thread of its own; callers asking isDone() are
 * what moves them. get() prepares a Transfer and lists it in transfers_, and poll() lets curl
 * advance the whole list, during which write() collects the body. When curl reports an end, poll()
 * calls finish() and drops the list's reference. A request that cannot start is returned already
 * done and failed, never as null.
 */
#include "engine/net/curl_web.h"

#include <algorithm>

#include "platform/runtime.h"

namespace orrin {

// Shared by the caller and transfers_. The list's reference keeps it alive while curl holds raw
// pointers to it, even if the caller drops the request.
class CurlWeb::Transfer : public WebRequest {
public:
    static constexpr long kMaxRedirects = 5;
    Transfer(CurlWeb& owner, std::string address, const WebRequestOptions& o)
        : owner_(&owner), address_(std::move(address)), maxBytes_(o.maxBytes), timeoutSeconds_(o.timeoutSeconds) {}
    ~Transfer() override {
        // Null if the request was refused before setup. poll() and the owner's destructor take the
        // handle out of the multi handle before they let go of the Transfer.
        if (easy_) curl_easy_cleanup(easy_);
    }
    bool isDone() override {
        // The poll may finish this very request, so done_ is read again afterwards.
        if (!done_ && owner_) owner_->pollOncePerFrame();
        return done_;
    }
    bool failed() const override { return failed_; }
    const std::string& error() const override { return error_; }
    const std::string& body() const override { return body_; }

    // Called by curl for each piece of the body. With a cap of 100 and 90 bytes held, a piece of
    // 10 is kept and one of 11 ends the transfer.
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        if (t->body_.size() + n > t->maxBytes_) {
            t->tooBig_ = true;
            return 0;  // aborts the transfer
        }
        t->body_.append(data, n);
        return n;
    }
    // Says why in plain words: a time-out, the size cap, a redirect that was refused,
    // the server's status, or curl's own text.
    void finish(CURLcode code) {
        done_ = true;
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        const char* landed = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &landed);
        long redirects = 0;
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_COUNT, &redirects);
        const bool redirected = redirects > 0 || (landed && address_ != landed);
        const std::string detail = errbuf_[0] ? std::string(" (") + errbuf_ + ")" : std::string();
        // The size cap is tested first because an abort from write() arrives as a plain write
        // error. The status comes last, since curl counts an HTTP error page as a successful
        // transfer.
        if (tooBig_ || code == CURLE_FILESIZE_EXCEEDED)
            fail("larger than the size cap of " + std::to_string(maxBytes_) + " bytes");
        else if (code == CURLE_OPERATION_TIMEDOUT)
            fail("timed out after " + seconds(timeoutSeconds_) + " s" + detail);
        else if (code == CURLE_TOO_MANY_REDIRECTS)
            fail("refused redirect: more than " + std::to_string(kMaxRedirects) + " in a row");
        else if (code == CURLE_UNSUPPORTED_PROTOCOL && redirected)
            fail("refused redirect" + (landed && address_ != landed ? " to " + std::string(landed) : std::string()) +
                 ": only http and https are followed");
        else if (code != CURLE_OK)
            fail(std::string(curl_easy_strerror(code)) + detail);
        else if (status >= 400)
            fail("HTTP status " + std::to_string(status));
    }
    // std::to_string() gives six decimals: 2.500000 becomes 2.5, and 10.000000 becomes 10, the dot
    // shielding the zero before it.
    static std::string seconds(double s) {
        std::string text = std::to_string(s);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    // Clears the body so that a failed request never shows part of a download.
    void fail(std::string why) {
        done_ = true;
        failed_ = true;
        error_ = std::move(why);
        body_.clear();
    }

    CurlWeb* owner_;
    std::string address_;
    CURL* easy_ = nullptr;
    std::size_t maxBytes_;
    double timeoutSeconds_;
    bool done_ = false, failed_ = false, tooBig_ = false;
    std::string error_, body_;
    char errbuf_[CURL_ERROR_SIZE] = {};
};

CurlWeb::CurlWeb(const Runtime* rt) : rt_(rt) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

CurlWeb::~CurlWeb() {
    // Handles must leave the multi handle before it is cleaned up. Callers may still hold their
    // requests, so owner_ is cleared to keep a later isDone() from reaching the destroyed object.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy_);
        t->fail("cancelled");
        t->owner_ = nullptr;
    }
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

std::shared_ptr<WebRequest> CurlWeb::get(const std::string& address, const WebRequestOptions& options) {
    auto t = std::make_shared<Transfer>(*this, address, options);
    const bool file = address.rfind("file:", 0) == 0;
    if (!isWebAddress(address) && !(file && options.allowFile)) {
        t->fail("address refused: only http and https" + std::string(options.allowFile ? " and file" : ""));
        return t;
    }
    CURL* e = curl_easy_init();
    if (!e) {
        t->fail("cannot start a transfer");
        return t;
    }
    t->easy_ = e;
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, options.allowFile ? "http,https,file" : "http,https");
    // Narrower than the first address: even with allowFile, a redirect cannot lead to a local
    // file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, Transfer::kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
    // Connecting gets at most 10 seconds of the total: a time-out of 30 gives 10000 ms, one of 4
    // gives 4000 ms.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(options.timeoutSeconds, 10.0) * 1000));
    // Stops a transfer whose size is announced beforehand; write() enforces the cap when it is
    // not.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf_);
    // Lets poll() find the Transfer again from the handle in curl's message.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        t->fail("cannot start a transfer");
        return t;
    }
    transfers_.push_back(t);
    return t;
}

void CurlWeb::pollOncePerFrame() {
    if (rt_) {
        const long long frame = rt_->time().frameCount;
        if (frame == lastFrame_) return;
        lastFrame_ = frame;
    }
    poll();
}

void CurlWeb::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied before the handle is removed, because the message does not outlive the removal.
        const CURLcode code = msg->data.result;
        curl_multi_remove_handle(multi_, msg->easy_handle);
        if (!t) continue;
        t->finish(code);
        // This may destroy the Transfer, so `t` must not be used afterwards.
        std::erase_if(transfers_, [t](const std::shared_ptr<Transfer>& p) { return p.get() == t; });
    }
}

}  // namespace orrin
