/*
 * Opens the pause panel on a back key press, but only during an unpaused trade with no current
 * menu and no modal node up.
 */
#include "game/pages/PauseKey.h"

#include "engine/input/InputSystem.h"
#include "game/pages/UIPause.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"

void PauseKey::OnFrame() {
    if (!Input::GetBackKeyDown()) return;
    const LevelManager* lm = LevelManager::I();
    const UIHandler* ui = UIHandler::I();
    UIPause* pause = ui ? ui->GetMenu<UIPause>() : nullptr;
    if (!lm || !lm->IsMidTrade() || lm->IsPaused() || !pause || ui->GetCurrMenu() ||
        ui->HaveModalNode())
        return;
    pause->Enable(true);
}
