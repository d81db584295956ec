#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Bounds every request carries: nothing waits or grows without them.
struct WebLimits {
    size_t maxBytes = 1u << 20;     // a larger body is dropped
    long connectTimeoutMs = 10000;  // for the connection alone
    long totalTimeoutMs = 60000;    // for the whole request, connection included
};

/// What a request brought back: the body, or the reason there is none.
struct WebResponse {
    std::string error;  // "" on success
    long status = 0;    // the HTTP status, 0 without an answer
    std::vector<uint8_t> bytes;
    bool ok() const { return error.empty(); }
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

/// The seam under the engine's web requests: fetches one address, blocking, on the worker thread.
/// `cancel` turns true when the engine goes; a transport stops soon after.
class WebTransport {
public:
    virtual ~WebTransport() = default;
    virtual WebResponse Fetch(const std::string& url, const WebLimits& limits,
                              const std::atomic<bool>& cancel) = 0;
};

/// The transport a plain WebRequest uses: libcurl on the desktop, the null twin in the browser
/// (engine/net/web), where cross-promotion is off.
std::unique_ptr<WebTransport> MakeDefaultWebTransport();

/// The null twin: no network; every request fails at once.
class NullWebTransport : public WebTransport {
public:
    WebResponse Fetch(const std::string& url, const WebLimits&, const std::atomic<bool>&) override {
        WebResponse r;
        r.error = "no network: " + url + " was not requested";
        return r;
    }
};
