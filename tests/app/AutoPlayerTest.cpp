#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameStart.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/meta/UserData.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/UIInventoryList.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

// The game as a headless run plays it, with the built-in player at the controls.
class AppAutoPlayer : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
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
        EngineHarness::TearDown();
        fs::remove_all(m_dir);
    }

    static CharacterEntity* Player() {
        const LevelManager* lm = LevelManager::I();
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

// With no toy left on the cards in view, it swipes the strip and takes one that came into view.
TEST_F(AppAutoPlayer, WhenNoCardInViewHasAToyItSwipesTheStripForOne) {
    const Rect screen(0.0f, 0.0f, static_cast<float>(engine().screenWidth()),
                      static_cast<float>(engine().screenHeight()));
    // The cards in view before the player can act; they are kept empty from then on.
    std::vector<int> emptied;
    const auto inView = [&](const FidgetNode& node) {
        return node.m_icon && screen.Contains(node.m_icon->screenRect().center());
    };
    const auto keepEmpty = [&] {
        for (const Ref<FidgetNode>& node : LevelManager::I()->m_inventoryList->m_fidgetNodes)
            if (node && std::count(emptied.begin(), emptied.end(), node->m_id) > 0) {
                node->m_number = 0;
                node->EnableButton(false);
            }
    };
    // Once the strip is laid out (some cards out of view), before the round is ready.
    ASSERT_TRUE(StepUntil(
        [&] {
            const LevelManager* lm = LevelManager::I();
            if (!lm || !lm->m_inventoryList) return false;
            emptied.clear();
            size_t out = 0;
            for (const Ref<FidgetNode>& node : lm->m_inventoryList->m_fidgetNodes) {
                if (node && inView(*node))
                    emptied.push_back(node->m_id);
                else
                    ++out;
            }
            return !emptied.empty() && out > 0;
        },
        600));
    ASSERT_FALSE(LevelManager::I()->IsGameReady());
    ASSERT_TRUE(StepUntil(
        [&] {
            keepEmpty();
            return Player() && !Player()->GetSentOutObjs().empty();
        },
        1200))
        << "no toy reached the desk";
    const int taken = Player()->GetSentOutObjs().front()->m_index;
    EXPECT_EQ(std::count(emptied.begin(), emptied.end(), taken), 0)
        << "toy " << taken << " came from a card that had none";
}

// It takes toys only by dragging the cards it sees: with the strip gone, nothing reaches the desk.
TEST_F(AppAutoPlayer, WithoutTheStripItPutsNoToyDown) {
    ASSERT_TRUE(
        StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 600));
    LevelManager::I()->m_inventoryList->gameObject()->SetActive(false);
    StepFrames(900);
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Player()->GetSentOutObjs().empty());
    EXPECT_EQ(m_bot->drops(), 0);
}

}  // namespace
