#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/WebTransport.h"

namespace Zev {

/// Base of the downloaders: the result state and the retries. A download makes at most five
/// requests; each answer is picked up on the main thread in the frame after it arrives.
class ZevDownloader : public Component {
    DW_COMPONENT(ZevDownloader, Component)
public:
    enum class RESULT { WAITTING = 0, SUCCESS = 1, FAILED = 2 };

    RESULT m_result = RESULT::FAILED;
    /// Retries made so far in this download.
    int m_nDownloadCounter = 0;

    bool IsWaiting() const { return m_result == RESULT::WAITTING; }
    bool IsSuccess() const { return m_result == RESULT::SUCCESS; }
    bool IsFailed() const { return m_result == RESULT::FAILED; }

    /// Picks up the answer of the request in flight.
    void OnFrame() override;

    /// Whether a name can be (part of) a cache file name: not empty, at most `maxBytes`, no
    /// separators, no "..", no control characters. Short names keep to 64 bytes, so that a cache
    /// file name made of one stays within kMaxFileName.
    static bool IsPlainName(const std::string& name, size_t maxBytes = 64);
    static constexpr size_t kMaxFileName = 128;
    /// The cache directory: "cache" inside the data directory ("" without a data directory).
    /// It holds nothing but downloads, so files the list no longer names may be removed.
    static std::string CacheDirectory();

protected:
    /// Starts a download: waiting, no retries yet, then the first attempt.
    void Begin();
    /// One attempt: answer from the cache, request, or fail.
    virtual void Attempt() = 0;
    /// A received body; false (with the reason logged) counts as an error and retries.
    virtual bool Received(const std::vector<uint8_t>& bytes) = 0;
    /// Sends one request for this attempt, its body bounded by what is left of the run's
    /// download budget; a spent budget fails the download at once (said once a run).
    void Request(const std::string& url, const WebLimits& limits);
    /// An error: tries again unless this was the fifth request.
    void Retry(const std::string& error);

private:
    uint64_t m_ticket = 0;  // the request in flight, 0 when none
};

}  // namespace Zev
