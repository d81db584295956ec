#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

/// A tutorial-video popup that only closes ("GotItButton"). Opened with Enable(true) on
/// `instance()`, outside the navigation stack.
class UIVideoTUTMenu : public UIPage {
    DW_COMPONENT(UIVideoTUTMenu, UIPage)
public:
    /// The current engine's registered popup.
    static Ref<UIVideoTUTMenu>& instance();
    /// The streaming-video player showing the tutorial (the page itself does not drive it).
    Ref<Component> m_videoPlayer;

    void OnCreate() override;
    void OnDestroy() override;
    bool IsModalUI() const override { return true; }
    void OnButtonClicked(Button& button) override;
};
