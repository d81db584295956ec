#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

/// A rate popup of the screen stack, shown at most once per installation: its first enabling
/// stores the flag. While it is enabled game time stands still.
class UIZevRatePopup : public UIPage {
    DW_COMPONENT(UIZevRatePopup, UIPage)
public:
    /// The preference key of the flag.
    static constexpr const char* RATED_KEY = "ZEV_GAME_RATED";

    /// The current engine's live popup.
    static Ref<UIZevRatePopup>& _i();
    /// Times it was shown in this run (reset with every engine).
    static int RateCount();

    /// The popup has been shown on this installation.
    bool m_rateShown = false;
    /// Shown with the popup.
    Ref<SceneObject> m_rateBar;

    /// Enables the live popup; false without one, else whether it now takes input.
    static bool ShowRatePopup();
    /// A popup exists and takes input.
    static bool IsShowing();
    /// The flag is stored.
    static bool IsRated();
    /// Stores the flag.
    static void SetRated();
    /// Stores the flag and marks this popup shown.
    void SetRated2();

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override {}
    void OnLateFrame() override { UIPage::OnFrame(); }
    /// Enabling shows it once per installation and stops game time; disabling restarts it.
    void Enable(bool bEnable) override;
    void OnButtonClicked(Button& button) override;
};
