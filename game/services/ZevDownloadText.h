#pragma once
#include <string>

#include "game/services/ZevDownloader.h"

namespace Zev {

/// Fetches one text (the app list), bounded by the list limits of the cross-promotion settings.
class ZevDownloadText : public ZevDownloader {
    DW_COMPONENT(ZevDownloadText, ZevDownloader)
public:
    std::string m_text;
    /// Starts fetching `url`; the result comes in a later frame.
    void DownLoad(const std::string& url);

protected:
    void Attempt() override;
    bool Received(const std::vector<uint8_t>& bytes) override;

private:
    std::string m_url;
};

}  // namespace Zev
