#include "game/pages/UIResult2.h"

#include "game/trading/LevelManager.h"

void UIResult2::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (IsName(button, "NextButton")) LevelManager::Load();
}
