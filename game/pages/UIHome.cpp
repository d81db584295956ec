#include "game/pages/UIHome.h"

#include "engine/core/SceneObject.h"
#include "game/meta/UserData.h"
#include "game/pages/UISettings.h"
#include "game/pages/UIShop2.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevHelper.h"

void UIHome::OnEnable() {
    UpdateStatus();
}

void UIHome::OnFrame() {
    UIPage::OnFrame();
    UpdateStatus();
}

void UIHome::UpdateStatus() {
    if (m_tapticOff) m_tapticOff->SetActive(!UserData::IsVibrateOn());
}

void UIHome::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    UIHandler* ui = UIHandler::I();
    if (IsName(button, "SettingsButton")) {
        // Over the home page, outside the navigation stack: it closes itself.
        if (UISettings* settings = ui ? ui->GetMenu<UISettings>() : nullptr) settings->Enable(true);
    } else if (IsName(button, "RateButton")) {
        ZevHelper::RateUs(true);
    } else if (IsName(button, "TapticButton")) {
        UserData::SwitchVibrate();
        UpdateStatus();
    } else if (IsName(button, "ShopButton")) {
        if (ui) ui->GotoMenu<UIShop2>();
    }
    // "PlayButton" and the rest do nothing: the trade begins when the player picks a toy.
}
