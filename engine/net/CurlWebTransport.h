#pragma once
#include "engine/net/WebTransport.h"

/// The libcurl transport: HTTPS with the peer and host verified, plain HTTP only to this machine,
/// redirects only to HTTPS, bodies and times bounded by the request's limits.
class CurlWebTransport : public WebTransport {
public:
    CurlWebTransport();
    WebResponse Fetch(const std::string& url, const WebLimits& limits,
                      const std::atomic<bool>& cancel) override;
};
