#pragma once
#include "game/pages/UISettings.h"

/// The pause panel, opened by the back key mid-trade: game time stands still while it is up.
/// Like the settings page it is enabled directly over the trade, outside the navigation stack,
/// and its switches, dimmed background and back key are the settings page's own: the last two
/// close it and the trade resumes. "ResumeButton" does the same; "HomeButton" leaves the trade
/// for the home page as a cancel.
class UIPause : public UISettings {
    DW_COMPONENT(UIPause, UISettings)
public:
    /// Pauses the round while enabled.
    void Enable(bool bEnable) override;
    void OnButtonClicked(Button& button) override;
};
