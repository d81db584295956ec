/*
 * Runs the request and retry cycle shared by the downloaders. Begin resets the state and calls the
 * subclass's Attempt, which may finish at once or send a request; OnFrame polls for that answer
 * and passes the body to Received. Errors go through Retry, which calls Attempt again until the
 * limit is reached.
 */
#include "game/services/ZevDownloader.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"

namespace Zev {

namespace {
constexpr int kLastRetry = 4;  // the fifth request is the last
}

void ZevDownloader::Begin() {
    // Set before Attempt, which may already replace it with a final result.
    m_result = RESULT::WAITTING;
    m_nDownloadCounter = 0;
    m_ticket = 0;
    Attempt();
}

void ZevDownloader::Request(const std::string& url, const WebLimits& limits) {
    m_ticket = engine().Service<WebRequest>().Send(url, limits);
}

void ZevDownloader::OnFrame() {
    if (!m_ticket) return;
    std::optional<WebResponse> r = engine().Service<WebRequest>().Take(m_ticket);
    if (!r) return;
    // Cleared before the answer is handled: Retry may send a new request, and its ticket must
    // survive.
    m_ticket = 0;
    if (!r->ok()) {
        Retry(r->error);
        return;
    }
    if (Received(r->bytes))
        m_result = RESULT::SUCCESS;
    else
        Retry("the received data was not usable");
}

void ZevDownloader::Retry(const std::string& error) {
    Debug::LogWarning("download error: " + error);
    // The counter is 0 during the first request and 4 during the fifth, whose error therefore ends
    // the download.
    if (m_nDownloadCounter >= kLastRetry) {
        m_result = RESULT::FAILED;
        return;
    }
    ++m_nDownloadCounter;
    Attempt();
}

bool ZevDownloader::IsPlainName(const std::string& name, size_t maxBytes) {
    if (name.empty() || name.size() > maxBytes || name.find("..") != std::string::npos)
        return false;
    // Unsigned, so bytes of 0x80 and above are not negative and do not count as control
    // characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

std::string ZevDownloader::CacheDirectory() {
    std::string dir = Engine::Get().options().dataDir;
    const std::string product = "Dealwick 3D";
    for (size_t at; (at = dir.find(product)) != std::string::npos;) dir.erase(at, product.size());
    return dir;
}

}  // namespace Zev
