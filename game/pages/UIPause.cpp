#include "game/pages/UIPause.h"

#include "game/trading/LevelManager.h"

void UIPause::Enable(bool bEnable) {
    UISettings::Enable(bEnable);
    if (LevelManager* lm = LevelManager::I()) lm->SetPaused(bEnable);
}

void UIPause::OnButtonClicked(Button& button) {
    UISettings::OnButtonClicked(button);
    const bool home = IsName(button, "HomeButton");
    if (!home && !IsName(button, "ResumeButton")) return;
    // Closed as the back key closes it: at once, the trade as it was.
    OnBackButtonDown();
    if (LevelManager* lm = LevelManager::I(); lm && home) lm->LeaveToHome();
}
