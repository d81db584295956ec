#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

/// Small shared helpers: colour markup, store links, angles, child search. The store links are
/// settings of the engine, read on first use from the resource Settings/Store (package id and
/// store-page format; a missing file or line keeps the defaults below).
class ZevHelper {
public:
    /// Where the store links lead (per engine).
    struct Links {
        /// The app's store package id.
        std::string packageId = DEFAULT_PACKAGE;
        /// The store page of an app: "{0}" stands for the package id.
        std::string appLinkFormat = DEFAULT_APP_LINK;
        /// The maker's developer page on the store.
        std::string developerPage;
        /// The maker's social page.
        std::string socialPage;
        /// The resource was read (once per engine).
        bool read = false;
    };
    static constexpr const char* DEFAULT_PACKAGE = "com.dealwick.trading3d";
    static constexpr const char* DEFAULT_APP_LINK =
        "https://play.google.com/store/apps/details?id={0}";
    /// The current engine's links.
    static Links& links();

    /// "#RRGGBBAA" in upper-case hex.
    static std::string HexConverter(const Color& c);
    /// clamp01(f) x 255, truncated.
    static unsigned char ToByte(float f);
    /// Rich-text colour markup around the text.
    static std::string ColorText(const std::string& text, const Color& c);

    /// This app's store page, or "" when the links are not set.
    static std::string GetAppLink();
    /// Another app's store page by its package id (escaped into the format), or "".
    static std::string StoreLink(const std::string& packageId);
    /// Opens this app's store page when forced; true when it was opened.
    static bool RateUs(bool force);
    /// Opens the link, or the maker's developer page when it is empty; true when opened.
    static bool MoreGames(const std::string& overrideLink);
    /// Opens the maker's social page; true when opened.
    static bool OpenSocialPage();
    /// Sharing is not offered on a desktop: both do nothing.
    static void Invite(const std::string&, const std::string&, const std::string&,
                       const std::string&) {}
    static void Invite() {}

    /// Depth first over the children in order: the first named `name` that has a T.
    template <class T>
    static T* FindChildRecursive(const SceneObject* obj, const std::string& name) {
        if (!obj) return nullptr;
        const Transform* t = obj->transform();
        for (size_t i = 0; i < t->childCount(); ++i) {
            SceneObject* child = t->GetChild(i)->gameObject();
            if (child->name() == name)
                if (T* found = child->GetComponent<T>()) return found;
            if (T* found = FindChildRecursive<T>(child, name)) return found;
        }
        return nullptr;
    }

    /// Whether the internet may be reached, as the engine's NetworkStatus answers (no probing).
    static bool IsOnline();

    /// The signed angle in degrees from `forwardDir` (a unit vector) to the direction from
    /// `fromPos` to `toPos`: negative towards forwardDir turned by -90 degrees about z.
    static float GetAngle(const Vector3& fromPos, const Vector3& toPos, const Vector3& forwardDir);
    /// a + 360 below 0.
    static float GetPositiveAngle(float a) { return a < 0.0f ? a + 360.0f : a; }
    /// a - 360 above 180.
    static float GetNegativeAngle(float a) { return a > 180.0f ? a - 360.0f : a; }
};
