/*
 * Runs a download as a small state machine. Begin resets the state and calls the subclass's
 * Attempt, which can send through Request; OnFrame then polls for the answer, charges its bytes to
 * a budget shared through the settings service and hands a good body to Received. An error or an
 * unusable body goes to Retry, which calls Attempt again until the retries are used up.
 */
#include "game/services/ZevDownloader.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "game/services/ZevCrossPromotionSettings.h"

namespace Zev {

namespace {
constexpr int kLastRetry = 4;  // the fifth request is the last
}

void ZevDownloader::Begin() {
    m_result = RESULT::WAITTING;
    m_nDownloadCounter = 0;
    // Forgets a request still in flight from an earlier download, so OnFrame cannot take its
    // answer for this one.
    m_ticket = 0;
    Attempt();
}

void ZevDownloader::Request(const std::string& url, const WebLimits& limits) {
    auto& settings = engine().Service<ZevCrossPromotionSettings>();
    // The comparison comes first because the unsigned subtraction would wrap to a huge allowance
    // if the count ever passed the limit.
    const uint64_t left =
        settings.runBytes < settings.runByteLimit ? settings.runByteLimit - settings.runBytes : 0;
    if (left == 0) {
        if (!settings.runBudgetSaid) {
            settings.runBudgetSaid = true;
            Debug::LogWarning(fmt::format(
                "cross-promotion downloads stop for this run: they brought {} MiB, the most one "
                "run takes",
                settings.runByteLimit >> 20));
        }
        m_result = RESULT::FAILED;
        return;
    }
    WebLimits bounded = limits;
    // With 3 MiB left and a limit of 10 MiB, the body may bring 3 MiB.
    bounded.maxBytes = static_cast<size_t>(std::min<uint64_t>(limits.maxBytes, left));
    m_ticket = engine().Service<WebRequest>().Send(url, bounded);
}

void ZevDownloader::OnFrame() {
    if (!m_ticket) return;
    std::optional<WebResponse> r = engine().Service<WebRequest>().Take(m_ticket);
    if (!r) return;
    // Cleared before the answer is handled: Retry can send a new request and store its ticket,
    // which a later reset would lose.
    m_ticket = 0;
    auto& settings = engine().Service<ZevCrossPromotionSettings>();
    settings.runBytes = std::min(settings.runByteLimit, settings.runBytes + r->bytes.size());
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
    // Unsigned, because where char is signed the bytes of a UTF-8 letter are negative and would
    // fail the control-character test.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

std::string ZevDownloader::CacheDirectory() {
    const std::string& dir = Engine::Get().options().dataDir;
    return dir.empty() ? "" : (std::filesystem::path(dir) / "cache").string();
}

}  // namespace Zev
