#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameStart.h"
#include "engine/core/SceneObject.h"
#include "game/meta/UserData.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/UIInventoryList.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// The game as a headless run plays it, with the built-in player at the controls.
class AppAutoPlayer : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        m_dir = fs::temp_directory_path() / ("dw_autoplayer_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        EngineOptions eo;
        eo.seed = 7;
        eo.dataDir = m_dir.string();
        Restart(eo);
        GameStart::InstallServices(engine());
        GameStart::StartGame(engine());
        m_bot = std::make_unique<AutoPlayer>(engine(), 7);
        m_bot->onTradeFinished = [this](const AutoPlayer::TradeResult&) { ++m_trades; };
        engine().AddFrameEndHook([this] { m_bot->OnFrameEnd(); });
    }
    void TearDown() override {
        GameHarness::TearDown();
        fs::remove_all(m_dir);
    }

    static CharacterEntity* Player() {
        const LevelManager* lm = LevelManager::I;
        return lm && lm->m_lvlEntity ? lm->m_lvlEntity->m_player.get() : nullptr;
    }

    fs::path m_dir;
    std::unique_ptr<AutoPlayer> m_bot;
    int m_trades = 0;
};

TEST_F(AppAutoPlayer, EveryToyItLetsGoLandsWellInsideItsHalf) {
    int landed = 0;
    size_t seen = 0;
    Ref<CharacterEntity> round;  // the player of the round watched (a handle: it dies with it)
    const bool played = StepUntil(
        [&] {
            CharacterEntity* player = Player();
            if (!player) return false;
            if (round.get() != player) {
                round = player;
                seen = 0;
            }
            const auto& down = player->GetSentOutObjs();
            for (; seen < down.size(); ++seen) {
                ++landed;
                EXPECT_TRUE(player->m_desk->IsInside(down[seen]->gameObject(), 0.3f))
                    << "a toy landed near the edge of the half in trade "
                    << UserData::GetCurrentTrade();
            }
            return m_trades >= 3;
        },
        60 * 240);
    ASSERT_TRUE(played) << "three trades did not finish";
    EXPECT_GE(landed, 3);
    EXPECT_EQ(landed, m_bot->drops()) << "a toy let go over the desk did not land";
}

// It takes toys only by dragging the cards it sees: with the strip gone, nothing reaches the desk.
TEST_F(AppAutoPlayer, WithoutTheStripItPutsNoToyDown) {
    ASSERT_TRUE(StepUntil([] { return LevelManager::I && LevelManager::I->IsGameReady(); }, 600));
    LevelManager::I->m_inventoryList->gameObject()->SetActive(false);
    StepFrames(900);
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Player()->GetSentOutObjs().empty());
    EXPECT_EQ(m_bot->drops(), 0);
}

}  // namespace
