#include "engine/net/CurlWebTransport.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {
struct Transfer {
    std::vector<uint8_t>* out;
    size_t maxBytes;
    bool tooBig = false;
    const std::atomic<bool>* cancel;
};

size_t Write(char* data, size_t size, size_t count, void* context) {
    auto* t = static_cast<Transfer*>(context);
    const size_t n = size * count;
    if (t->out->size() + n > t->maxBytes) {
        t->tooBig = true;
        return 0;  // stops the transfer
    }
    t->out->insert(t->out->end(), data, data + n);
    return n;
}

int Progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(context)->cancel->load() ? 1 : 0;
}
}  // namespace

CurlWebTransport::CurlWebTransport() {
    // libcurl asks for one global set-up before any handle; later calls do nothing.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebResponse CurlWebTransport::Fetch(const std::string& url, const WebLimits& limits,
                                    const std::atomic<bool>& cancel) {
    WebResponse r;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        r.error = "could not start a request";
        return r;
    }
    Transfer t{&r.bytes, limits.maxBytes, false, &cancel};
    char message[CURL_ERROR_SIZE] = {0};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals on a worker thread
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
    if (t.tooBig || code == CURLE_FILESIZE_EXCEEDED)
        r.error = "dropped " + url + ": the body is larger than " +
                  std::to_string(limits.maxBytes) + " bytes";
    else if (code != CURLE_OK)
        r.error = url + ": " + (message[0] ? std::string(message) : curl_easy_strerror(code));
    if (!r.ok()) r.bytes.clear();
    return r;
}

std::unique_ptr<WebTransport> MakeDefaultWebTransport() {
    return std::make_unique<CurlWebTransport>();
}
