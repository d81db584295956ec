/*
 * Holds one downloaded text in memory, with no cache: starting a download empties the old text,
 * and any body received replaces it byte for byte, unchecked.
 */
#include "game/services/ZevDownloadText.h"

#include "engine/core/Engine.h"
#include "game/services/ZevCrossPromotionSettings.h"

namespace Zev {

void ZevDownloadText::DownLoad(const std::string& url) {
    m_url = url;
    m_text.clear();
    Begin();
}

void ZevDownloadText::Attempt() {
    Request(m_url, engine().Service<ZevCrossPromotionSettings>().listLimits);
}

bool ZevDownloadText::Received(const std::vector<uint8_t>& bytes) {
    m_text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace Zev
