// Scratch: screenshots of the in-game canvas (deleted before hand-over).
#include <cstdlib>

#include "engine/platform/WindowBackend.h"
#include "game/meta/UserData.h"
#include "game/trading/IngameUiFixture.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/FinishBin.h"

namespace {
class ZzStripScratch : public IngameUiFixture {};

TEST_F(ZzStripScratch, Shots) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowConfig w;
    w.audio = false;
    ASSERT_TRUE(InstallWindowBackends(engine(), w));
    std::vector<CatalogueBuilder::Entry> cat;
    const int prices[] = {100, 1250, 1500, 2500, 120, 130, 140, 150};
    for (int i = 0; i < 8; ++i) cat.push_back(Toy(i, prices[i]));
    cat.push_back(Toy(20, 0, true));
    UseCatalogue(cat);
    Own({0, 1, 2, 3, 4, 5});
    CharacterEntity::SaveData::AddObj(1, 2);
    UserData::ClearFirstTrade();
    UseScreenStack(engine().scenes().persistent());
    LoadUiRound();
    lm->m_fidgetRSManager->GetObjByIndex(2)->SetNew();
    strip->UpdateNodes();
    StepFrames(3);
    WriteScreenshotPng(engine(), "/tmp/strip/shot1.png");
    lm->OnGameStart();
    lm->OnFidgetSendOut(OnDesk(player, 0));
    lm->OnFidgetSendOut(OnDesk(opp, 5));
    lm->m_lvlEntity->m_tradingDesk->Glow();
    StepFrames(1);
    for (int i = 0; i < 60; ++i) { lm->m_lvlEntity->m_tradingDesk->Glow(); StepFrames(1); }
    WriteScreenshotPng(engine(), "/tmp/strip/shot2.png");
    player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(CharacterEntity::Button::V);
    opp->m_buttonHandler->OnButtonClicked(opp->m_buttonHandler->GetButton(CharacterEntity::Button::V));
    StepUntil([this] { return player->m_finishBin->GetMoney() > 0; }, 1200);
    StepFrames(60);
    WriteScreenshotPng(engine(), "/tmp/strip/shot3.png");
    StepUntil([this] { return lm->IsClosingDone(); }, 1200);
    StepFrames(30);
    WriteScreenshotPng(engine(), "/tmp/strip/shot4.png");
}
}  // namespace
