#pragma once
#include <string>

#include "game/services/ZevDownloader.h"

namespace Zev {

/// Fetches one video into the cache directory, once: a cached file answers without a request.
class ZevDownloadVideo : public ZevDownloader {
    DW_COMPONENT(ZevDownloadVideo, ZevDownloader)
public:
    /// The cached file, once there.
    std::string m_videoClipPath;
    /// Starts fetching `sURL` into "<cache>/<fileName>.mp4" (`cache` is not used). A file name
    /// that is not a plain name fails at once.
    void DownLoad(const std::string& sURL, const std::string& fileName, bool cache = true);

protected:
    void Attempt() override;
    bool Received(const std::vector<uint8_t>& bytes) override;

private:
    std::string m_url, m_fileName, m_path;
};

}  // namespace Zev
