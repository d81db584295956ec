#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "game/services/AppInfo.h"
#include "game/ui/UIPage.h"

/// The full-screen cross-promotion popup. Asked at every chance, it shows on the 10th request
/// and then on every 5th, skipping installed apps; its buttons open the shown app's store page.
class UIZevCrossPromotion : public UIPage {
public:
    /// The current engine's live popup.
    static Ref<UIZevCrossPromotion>& instance();

    /// Requests left before the next show.
    int m_nRemainning = 10;
    /// The next app to try.
    int m_nAppCounter = 0;
    /// The app on screen.
    std::optional<Zev::AppInfo> m_shownApp;

    /// Counts a request down and shows the next app that is not installed once it reaches 0.
    bool ShowCrossPromotion();
    /// The handler has apps to show.
    bool IsHaveCrossPromotion() const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnButtonClicked(Button& button) override;
};
