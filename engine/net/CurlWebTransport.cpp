/*
 * Runs one blocking HTTP request per Fetch on a fresh libcurl handle. While the transfer runs,
 * libcurl calls Write with body data and Progress at intervals; both reach the response, the size
 * limit and the cancel flag through one Transfer on Fetch's stack. Afterwards the callbacks'
 * findings and libcurl's result code are turned into an error text or a body.
 */
#include "engine/net/CurlWebTransport.h"

#include <memory>

#include "engine/net/CurlLibrary.h"

namespace {
struct Transfer {
    std::vector<uint8_t>* out;
    size_t maxBytes;
    bool tooBig = false;
    const std::atomic<bool>* cancel;
};

// Takes a chunk whole or not at all. With a limit of 1000 bytes and 900 held, a chunk of 100 fits
// exactly, while one of 101 sets tooBig. Returning fewer bytes than offered makes libcurl abort.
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

// A nonzero result makes libcurl abort the transfer, so cancelling works even while no body data
// arrives.
int Progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(context)->cancel->load() ? 1 : 0;
}
}  // namespace

CurlWebTransport::CurlWebTransport() = default;

WebResponse CurlWebTransport::Fetch(const std::string& url, const WebLimits& limits,
                                    const std::atomic<bool>& cancel) {
    WebResponse r;
    const CurlLibrary* lib = CurlLibrary::Load(r.error);
    if (!lib) return r;
    // The deleter is the loaded cleanup function, so every return below frees the handle.
    std::unique_ptr<CURL, void (*)(CURL*)> curl((lib->curl_easy_init)(), lib->curl_easy_cleanup);
    if (!curl) {
        r.error = "could not start a request";
        return r;
    }
    Transfer t{&r.bytes, limits.maxBytes, false, &cancel};
    // Zeroed so that an empty first character means libcurl gave no detail, and the general text
    // for the code is used.
    char message[CURL_ERROR_SIZE] = {0};
    CURL* h = curl.get();
    (lib->curl_easy_setopt)(h, CURLOPT_URL, url.c_str());
    (lib->curl_easy_setopt)(h, CURLOPT_ERRORBUFFER, message);
    (lib->curl_easy_setopt)(h, CURLOPT_NOSIGNAL,
                            1L);  // time-outs without signals on a worker thread
    (lib->curl_easy_setopt)(h, CURLOPT_PROTOCOLS_STR, "http,https");
    (lib->curl_easy_setopt)(h, CURLOPT_FOLLOWLOCATION, 1L);
    (lib->curl_easy_setopt)(h, CURLOPT_MAXREDIRS, 5L);
    (lib->curl_easy_setopt)(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    (lib->curl_easy_setopt)(h, CURLOPT_SSL_VERIFYPEER, 1L);
    (lib->curl_easy_setopt)(h, CURLOPT_SSL_VERIFYHOST, 2L);
    (lib->curl_easy_setopt)(h, CURLOPT_FAILONERROR, 1L);
    (lib->curl_easy_setopt)(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    (lib->curl_easy_setopt)(h, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    (lib->curl_easy_setopt)(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    (lib->curl_easy_setopt)(h, CURLOPT_WRITEFUNCTION, &Write);
    (lib->curl_easy_setopt)(h, CURLOPT_WRITEDATA, &t);
    (lib->curl_easy_setopt)(h, CURLOPT_NOPROGRESS, 0L);
    (lib->curl_easy_setopt)(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    (lib->curl_easy_setopt)(h, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = (lib->curl_easy_perform)(h);
    (lib->curl_easy_getinfo)(h, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested first because a stop by Write reaches here as a plain write error. The other code
    // covers a size libcurl itself finds over the limit.
    if (t.tooBig || code == CURLE_FILESIZE_EXCEEDED)
        r.error = "dropped " + url + ": the body is larger than " +
                  std::to_string(limits.maxBytes) + " bytes";
    else if (code != CURLE_OK)
        r.error =
            url + ": " + (message[0] ? std::string(message) : (lib->curl_easy_strerror)(code));
    // A transfer that fails midway leaves part of a body, which must not pass for a result. The
    // status stays: a 404 gives status 404, an error and no bytes.
    if (!r.ok()) r.bytes.clear();
    return r;
}

std::unique_ptr<WebTransport> MakeDefaultWebTransport() {
    return std::make_unique<CurlWebTransport>();
}
