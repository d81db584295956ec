#pragma once
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/services/AppInfo.h"
#include "game/ui/UIPage.h"

class Transform;
namespace Zev {
class ZevStreamVideo;
}

/// The small cross-promotion banner: a video holder moved onto one of four corner markers, showing
/// the next app that is not installed; tapping it opens that app's store page (or the maker's page
/// of all apps when every app is installed) and moves on to the next app.
class UIZevCrossPromotionBanner : public UIPage {
    DW_COMPONENT(UIZevCrossPromotionBanner, UIPage)
public:
    /// The corner the video sits at.
    enum class POS { TL = 0, BL = 1, BR = 2, TR = 3, COUNT = 4 };

    /// The current engine's live banner.
    static Ref<UIZevCrossPromotionBanner>& instance();

    /// The corner markers, in POS order ("TLMarker", "BLMarker", "BRMarker", "TRMarker").
    std::array<Ref<Transform>, 4> m_markers;
    /// What moves between the corners; found as "VideoHolder" when unset.
    Ref<Transform> m_videoHolder;
    /// The picture the video plays in; found as "VideoImage" under the holder when unset.
    Ref<SceneObject> m_videoImage;
    /// Plays the shown app's cached video; the first one under the holder when unset.
    Ref<Zev::ZevStreamVideo> m_video;
    /// The next app to try.
    int m_nAppCounter = 0;
    /// The app on screen.
    std::optional<Zev::AppInfo> m_shownApp;

    /// Shows the banner with its video at a corner, moved by `offset`; false without a banner.
    static bool ShowCrossPromotion(POS pos, const Vector3& offset);
    /// Shows the banner with its video at a world position; false without a banner.
    static bool ShowCrossPromotion(const Vector3& ppos);
    /// Hides the banner, when there is one.
    static void HideCrossPromotion();
    /// The video holder, or nullptr without a banner.
    static Transform* GetVideoTransform();

    /// The handler has apps to show.
    bool IsHaveCrossPromotion() const;
    /// The banner takes input.
    bool IsShowing() const { return IsEnabled(); }
    /// Moves on to the next app that is not installed.
    void NextApp();

    void OnCreate() override;
    void OnDestroy() override;
    void SetUp(bool editor) override;
    void OnButtonClicked(Button& button) override;

private:
    void ShowApp(const Zev::AppInfo* app);
};
