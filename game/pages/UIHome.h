#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

/// The home page over the desk while a new trade waits for its first move. It opens the shop,
/// the settings and the store's rating page and switches vibration; the trade itself begins
/// when the player picks a toy, so the page keeps the middle of the screen free for that.
class UIHome : public UIPage {
    DW_COMPONENT(UIHome, UIPage)
public:
    /// The mark over the vibration button while vibration is off.
    Ref<SceneObject> m_tapticOff;

    void OnEnable() override;
    /// The page's own step, then the mark follows the switch, which the settings page over
    /// this one may change.
    void OnFrame() override;
    /// Shows the vibration-off mark exactly when vibration is off.
    void UpdateStatus();
    /// "SettingsButton", "RateButton", "TapticButton", "ShopButton"; any other name does nothing.
    void OnButtonClicked(Button& button) override;
};
