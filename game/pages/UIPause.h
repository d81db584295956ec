#pragma once
#include "game/pages/UISettings.h"

/// The pause panel, opened by the back key mid-trade: game time stands still while it is up.
/// "ResumeButton", the dimmed background and the back key go back to the trade; "HomeButton"
/// leaves the trade for the home page as a cancel. The switches are the settings page's own.
class UIPause : public UISettings {
public:
    /// Pauses the round while enabled.
    void Enable(bool bEnable) override;
    void OnButtonClicked(Button& button) override;
    void OnBackButtonDown() override;

private:
    void Resume();
};
