#include "game/pages/UIPause.h"

#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"

void UIPause::Enable(bool bEnable) {
    UISettings::Enable(bEnable);
    if (LevelManager* lm = LevelManager::I()) lm->SetPaused(bEnable);
}

void UIPause::OnButtonClicked(Button& button) {
    if (IsName(button, "ResumeButton") || IsName(button, "DarkPanel")) {
        UIPage::OnButtonClicked(button);
        Resume();
    } else if (IsName(button, "HomeButton")) {
        UIPage::OnButtonClicked(button);
        Resume();
        if (LevelManager* lm = LevelManager::I()) lm->LeaveToHome();
    } else {
        UISettings::OnButtonClicked(button);
    }
}

void UIPause::OnBackButtonDown() {
    UIPage::OnBackButtonDown();
    Resume();
}

void UIPause::Resume() {
    // Mid-trade no page is up: closing every page leaves the trade as it was.
    if (UIHandler* ui = UIHandler::I()) ui->HideAllMenus();
    // The next opening fades in from nothing again, so the key that opens it does not also
    // close it within the same frame.
    m_fTransitionFactor = 0.0f;
    m_fVelocity = 0.0f;
}
