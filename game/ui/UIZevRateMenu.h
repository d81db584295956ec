#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

/// A rate menu of the screen stack: rating skips the next interstitial; back, the dark panel
/// or the menu buttons just close it.
class UIZevRateMenu : public UIPage {
    DW_COMPONENT(UIZevRateMenu, UIPage)
public:
    /// The current engine's live menu.
    static Ref<UIZevRateMenu>& instance();

    void OnCreate() override;
    void OnDestroy() override;
    /// The page's frame step; the back key closes an enabled menu.
    void OnFrame() override;
    void OnButtonClicked(Button& button) override;
};
