#pragma once
#include <memory>
#include <string>

#include "game/services/ZevDownloader.h"

class Texture2D;

namespace Zev {

/// Fetches one picture, keeping a copy in the cache ("<cache>/<fileName>.png"); a cached copy
/// answers without a request.
class ZevDownloadImage : public ZevDownloader {
    DW_COMPONENT(ZevDownloadImage, ZevDownloader)
public:
    /// The picture, once loaded.
    std::shared_ptr<Texture2D> m_texture;
    /// Starts fetching `sURL`, or loads the cached copy (`cache` is not used). A file name that
    /// is not a plain name fails at once.
    void DownLoad(const std::string& sURL, const std::string& fileName, bool cache = true);

protected:
    void Attempt() override;
    bool Received(const std::vector<uint8_t>& bytes) override;

private:
    std::string m_url, m_fileName, m_path;
};

}  // namespace Zev
