#include "game/pages/PauseKey.h"

#include "engine/input/InputSystem.h"
#include "game/pages/UIPause.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"

void PauseKey::OnFrame() {
    if (!Input::GetBackKeyDown()) return;
    const LevelManager* lm = LevelManager::I();
    UIHandler* ui = UIHandler::I();
    if (!lm || !lm->IsMidTrade() || lm->IsPaused() || !ui || ui->GetCurrMenu() ||
        ui->HaveModalNode() || !ui->GetMenu<UIPause>())
        return;
    ui->GotoMenu<UIPause>();
}
