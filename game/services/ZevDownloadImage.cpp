/*
 * Produces a texture for one picture, from the cached file when it exists and from the network
 * otherwise. DownLoad checks the name and clears the old texture, then the base class runs
 * Attempt; a network body reaches Received in a later frame. Received writes to the path that
 * Attempt built, so Attempt has to come first.
 */
#include "game/services/ZevDownloadImage.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "game/services/ZevCacheFile.h"
#include "game/services/ZevCrossPromotionSettings.h"

namespace Zev {

void ZevDownloadImage::DownLoad(const std::string& sURL, const std::string& fileName, bool) {
    Debug::Log(sURL);
    m_url = sURL;
    m_fileName = fileName;
    m_texture.reset();
    // Refused before Begin, so no request or retry is spent; the result is set directly.
    if (!IsPlainName(fileName, kMaxFileName) || CacheDirectory().empty()) {
        Debug::LogError("refused picture file name '" + fileName + "' (or no data directory)");
        m_result = RESULT::FAILED;
        return;
    }
    Begin();
}

void ZevDownloadImage::Attempt() {
    // Joined with a separator: the bare name glued to the directory text would land beside it.
    m_path = (std::filesystem::path(CacheDirectory()) / (m_fileName + ".png")).string();
    std::error_code ec;
    // With the error_code form a path that cannot be examined reads as absent instead of throwing,
    // and the picture is requested.
    if (std::filesystem::exists(m_path, ec)) {
        Debug::Log("TRYING FROM CACHE " + m_url + "  file file://" + m_path);
        std::ifstream in(m_path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        m_texture = ImageConversion::DecodeImage(bytes);
        if (m_texture)
            m_result = RESULT::SUCCESS;
        else
            Retry("the cached picture " + m_path + " does not decode");
        return;
    }
    Request(m_url, engine().Service<ZevCrossPromotionSettings>().imageLimits);
}

bool ZevDownloadImage::Received(const std::vector<uint8_t>& bytes) {
    m_texture = ImageConversion::DecodeImage(bytes);
    // Decoding comes before saving, so an unusable body never becomes the cached copy.
    if (!m_texture) return false;
    Debug::Log("SAVING DOWNLOAD  " + m_url + " to " + m_path);
    std::error_code ec;
    std::filesystem::create_directories(CacheDirectory(), ec);
    // A failed write still counts as success, because the texture is already in memory.
    if (WriteCacheFile(m_path, bytes)) Debug::Log("SAVING DONE  " + m_url + " to " + m_path);
    return true;
}

}  // namespace Zev
