/*
 * Answers questions about a promoted app from its bundle id, asking about installation again only
 * until it is found.
 */
#include "game/services/AppInfo.h"

#include "game/services/ZevCrossPromotionHandler.h"

namespace Zev {

std::string AppInfo::GetStoreLink() const {
    return ZevCrossPromotionHandler::GetStoreLink(m_bundleID);
}

bool AppInfo::IsAppInstalled() {
    if (!m_installed) m_installed = ZevCrossPromotionHandler::IsAppInstalled(m_bundleID);
    return m_installed;
}

}  // namespace Zev
