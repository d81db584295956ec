/*
 * Builds colour markup and store addresses, opens pages and measures signed angles. The address
 * calls share one Links record per engine, which links() fills from the settings on first use.
 * GetAppLink passes the package id to StoreLink, and RateUs hands the result to OpenIfSet, where
 * an empty address ends as false without reaching the platform.
 */
#include "game/ui/ZevHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/NetworkStatus.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AddressOpener.h"
#include "game/services/TagFile.h"

ZevHelper::Links& ZevHelper::links() {
    Links& l = Engine::Get().Service<Links>();
    if (l.read) return l;
    // Set before loading, so a missing resource is tried only once and the defaults stay in place.
    l.read = true;
    Zev::TagFile file;
    if (file.LoadResource("Settings/Store") != 0) return l;
    for (const Zev::TagLine* line : file.m_root->m_lines) {
        std::string value;
        if (!line->GetArgString(0, value)) continue;
        if (line->m_name == "package")
            l.packageId = value;
        else if (line->m_name == "appLink")
            l.appLinkFormat = value;
        else
            Debug::LogWarning("Settings/Store: unknown line \"" + line->m_name + "\" left out");
    }
    return l;
}

unsigned char ZevHelper::ToByte(float f) {
    // Clamping first keeps the cast within a byte. The fraction is dropped: 0.5 gives 127.5 and so
    // 127, and only 1.0 or more reaches 255.
    return static_cast<unsigned char>(std::clamp(f, 0.0f, 1.0f) * 255.0f);
}

std::string ZevHelper::HexConverter(const Color& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b),
                  ToByte(c.a));
    return buf;
}

std::string ZevHelper::ColorText(const std::string& text, const Color& c) {
    return "<color=" + HexConverter(c) + ">" + text + "</color>";
}

std::string ZevHelper::GetAppLink() {
    return StoreLink(links().packageId);
}

std::string ZevHelper::StoreLink(const std::string& packageId) {
    const Links& l = links();
    if (l.appLinkFormat.empty() || packageId.empty()) return "";
    std::string link = l.appLinkFormat;
    // The id may come from a downloaded list: escaped, it stays one part of the address.
    if (const size_t at = link.find("{0}"); at != std::string::npos)
        link.replace(at, 3, WebRequest::Escape(packageId));
    return link;
}

namespace {
bool OpenIfSet(const std::string& address) {
    return !address.empty() && AddressOpener::OpenURL(address);
}
}  // namespace

bool ZevHelper::RateUs(bool force) {
    if (!force) return false;
    return OpenIfSet(GetAppLink());
}

bool ZevHelper::MoreGames(const std::string& overrideLink) {
    return OpenIfSet(overrideLink.empty() ? links().developerPage : overrideLink);
}

bool ZevHelper::OpenSocialPage() {
    return OpenIfSet(links().socialPage);
}

bool ZevHelper::IsOnline() {
    return Engine::Get().Service<NetworkStatus>().IsOnline();
}

float ZevHelper::GetAngle(const Vector3& fromPos, const Vector3& toPos, const Vector3& forwardDir) {
    const Vector3 d = glm::normalize(toPos - fromPos);
    // Rounding can push the dot product of two unit vectors just past 1, where acos answers NaN,
    // hence the clamp. The factor turns radians into degrees.
    const float a = std::acos(std::clamp(glm::dot(d, forwardDir), -1.0f, 1.0f)) * 57.29578f;
    // forwardDir turned by -90 degrees about z.
    const Vector3 side(forwardDir.y, -forwardDir.x, forwardDir.z);
    // With forwardDir (0, 1, 0), side is (1, 0, 0): a target towards +x gives -90, one towards -x
    // gives 90.
    return glm::dot(d, side) > 0.0f ? -a : a;
}
