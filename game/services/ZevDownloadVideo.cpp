/*
 * Makes one video available as a file in the cache and hands out its path rather than its
 * contents. Attempt settles the download at once when the file exists; otherwise it sends a
 * request, whose body Received stores under the path Attempt built.
 */
#include "game/services/ZevDownloadVideo.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/services/ZevCacheFile.h"
#include "game/services/ZevCrossPromotionSettings.h"

namespace Zev {

void ZevDownloadVideo::DownLoad(const std::string& sURL, const std::string& fileName, bool) {
    Debug::Log(sURL);
    m_url = sURL;
    m_fileName = fileName;
    // Emptied first, so after a refusal or failure no path of an earlier video remains.
    m_videoClipPath.clear();
    if (!IsPlainName(fileName, kMaxFileName) || CacheDirectory().empty()) {
        Debug::LogError("refused video file name '" + fileName + "' (or no data directory)");
        m_result = RESULT::FAILED;
        return;
    }
    Begin();
}

void ZevDownloadVideo::Attempt() {
    m_path = (std::filesystem::path(CacheDirectory()) / (m_fileName + ".mp4")).string();
    std::error_code ec;
    if (std::filesystem::exists(m_path, ec)) {
        m_videoClipPath = m_path;
        m_result = RESULT::SUCCESS;
        return;
    }
    Request(m_url, engine().Service<ZevCrossPromotionSettings>().videoLimits);
}

bool ZevDownloadVideo::Received(const std::vector<uint8_t>& bytes) {
    Debug::Log("SAVING DOWNLOAD  " + m_url + " to " + m_path);
    std::error_code ec;
    std::filesystem::create_directories(CacheDirectory(), ec);
    // The file is the result here, so a failed write counts as an error and leads to a retry.
    if (!WriteCacheFile(m_path, bytes)) return false;
    Debug::Log("SAVING DONE  " + m_url + " to " + m_path);
    m_videoClipPath = m_path;
    return true;
}

}  // namespace Zev
