/*
 * Builds colour markup and the app's store address, opens addresses and measures a signed angle.
 * The openers share OpenIfSet, which answers false for an empty address without calling the
 * platform's opener.
 */
#include "game/ui/ZevHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/net/NetworkStatus.h"
#include "engine/platform/AddressOpener.h"

ZevHelper::Links& ZevHelper::links() {
    return Engine::Get().Service<Links>();
}

unsigned char ZevHelper::ToByte(float f) {
    // The clamp keeps the product within a byte and the cast drops the fraction: 0.5 gives 127.5,
    // stored as 127.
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
    const Links& l = links();
    if (l.appLinkFormat.empty() || l.packageId.empty()) return "";
    std::string link = l.appLinkFormat;
    // Only the first "{0}" is replaced; a format without one is returned unchanged.
    if (const size_t at = link.find("{0}"); at != std::string::npos)
        link.replace(at, 3, l.packageId);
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
    // The two positions must differ, since a zero vector has no direction to normalize.
    const Vector3 d = glm::normalize(toPos - fromPos);
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp; the
    // factor turns radians into degrees.
    const float a = std::acos(std::clamp(glm::dot(d, forwardDir), -1.0f, 1.0f)) * 57.29578f;
    // forwardDir turned by -90 degrees about z.
    const Vector3 side(forwardDir.y, -forwardDir.x, forwardDir.z);
    // With forwardDir (0, 1, 0) side is (1, 0, 0), so a target straight along +x gives -90 and one
    // along -x gives 90.
    return glm::dot(d, side) > 0.0f ? -a : a;
}
