#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "game/services/AppInfo.h"
#include "game/ui/UIPage.h"

namespace Zev {
class ZevStreamVideo;
}

/// The full-screen cross-promotion popup. Asked at every chance, it shows on the 10th request
/// and then on every 5th, skipping installed apps, and plays the app's cached video; its buttons
/// open the shown app's store page.
class UIZevCrossPromotion : public UIPage {
    DW_COMPONENT(UIZevCrossPromotion, UIPage)
public:
    /// The current engine's live popup.
    static Ref<UIZevCrossPromotion>& instance();

    /// Requests left before the next show.
    int m_nRemainning = 10;
    /// The next app to try.
    int m_nAppCounter = 0;
    /// The app on screen.
    std::optional<Zev::AppInfo> m_shownApp;
    /// Plays the shown app's cached video; the first one under the page when unset.
    Ref<Zev::ZevStreamVideo> m_video;

    /// Counts a request down and shows the next app that is not installed once it reaches 0.
    bool ShowCrossPromotion();
    /// The handler has apps to show.
    bool IsHaveCrossPromotion() const;

    void OnCreate() override;
    void SetUp(bool editor) override;
    void OnDestroy() override;
    void OnButtonClicked(Button& button) override;
};
