/*
 * Checks what a rewarded video pays for, by playing the started game with simulated taps. The
 * fixture boots the game on a fresh data folder and a local ad network, opens the special toy's
 * offer and waits until a video is ready. Both tests then start the video; one lets it run out
 * before closing the card and expects the toy on the desk, the other closes it early and expects
 * no toy and an offer that is still open.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/GameStart.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/UserData.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/PBGameManager.h"
#include "game/trading/UIInventoryList.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

// The game started as the app starts it, on the local ad network, with the round's
// special-toy offer open: what the player sees when the offer's video button lights up.
class AdsEndToEnd : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder.
        m_dir = fs::temp_directory_path() / ("dw_ads_e2e_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        EngineOptions eo;
        eo.seed = 5;
        eo.dataDir = m_dir.string();
        Restart(eo);
        GameStart::InstallServices(engine());
        UserData::ClearFirstTrade();  // the first trade offers no special toy
        auto network = std::make_unique<LocalAdNetwork>(LocalAdNetwork::Settings{1.0f, 0.5f, 5});
        // The raw pointer is taken before the move, which leaves the unique_ptr empty; the tests
        // go on using it while AdMediation holds the network.
        ads = network.get();
        AdMediation::Set(std::move(network));
        GameStart::StartGame(engine());
        ASSERT_TRUE(StepUntil(
            [] {
                LevelManager* lm = LevelManager::I();
                return lm && lm->IsGameReady() && lm->m_inventoryList->m_canvasGroup->alpha >= 1.0f;
            },
            900));
        special = LevelManager::I()->m_inventoryList->m_specialObj.get();
        ASSERT_NE(special, nullptr);
        ASSERT_NE(special->GetPrefabOwned(), nullptr);
        // The opponent's first toy opens the offer; the round's own play is tested elsewhere.
        special->EnableSpecial();
        ASSERT_TRUE(StepUntil([this] { return ads->IsRewardedVideoAvailable(); }, 120));
    }
    void TearDown() override {
        // The engine goes down first, since its data directory is the folder removed next.
        EngineHarness::TearDown();
        fs::remove_all(m_dir);
    }

    static Vector2 Center(const Component* c) {
        return c->GetComponent<Graphic>()->screenRect().center();
    }
    // Taps the offer's video button and waits for the video card.
    void StartVideo() {
        Tap(special->m_icon->screenRect().center());  // the icon takes the button's touches
        ASSERT_TRUE(StepUntil([this] { return ads->card() != LocalAdNetwork::Card::None; }, 10));
        ASSERT_EQ(ads->card(), LocalAdNetwork::Card::RewardedVideo);
        ASSERT_TRUE(PBGameManager::I()->IsShowingAds());
    }
    // A drag of whatever toy counts as well, so true means the payout has begun, not that the toy
    // has landed.
    bool SpecialToyOnItsWay() const {
        CharacterEntity* player = LevelManager::I()->m_lvlEntity->m_player;
        const int id = special->GetPrefabOwned()->m_index;
        if (player->IsDragging()) return true;
        const auto& out = player->GetSentOutObjs();
        return std::any_of(out.begin(), out.end(),
                           [id](const Ref<FidgetObj>& t) { return t && t->m_index == id; });
    }

    fs::path m_dir;
    LocalAdNetwork* ads = nullptr;
    FidgetNode* special = nullptr;
};

TEST_F(AdsEndToEnd, AWatchedVideoPutsTheSpecialToyOnTheDesk) {
    StartVideo();
    EXPECT_EQ(ads->countdownLabel()->text, "Reward in 5");
    // 121 frames are just over two seconds at 60 a second, so a little under three of the five
    // remain and the label rounds that up to 3.
    StepFrames(60 * 2 + 1);
    EXPECT_EQ(ads->countdownLabel()->text, "Reward in 3");
    ASSERT_TRUE(StepUntil([this] { return ads->videoWatched(); }, 60 * 4));
    EXPECT_FALSE(SpecialToyOnItsWay()) << "nothing is paid before the card is closed";
    Tap(Center(ads->closeButton()));
    ASSERT_TRUE(StepUntil([] { return !PBGameManager::I()->IsShowingAds(); }, 30));
    EXPECT_EQ(ads->card(), LocalAdNetwork::Card::None);
    ASSERT_TRUE(StepUntil([this] { return SpecialToyOnItsWay(); }, 10));
    // The check above can pass on the drag alone; this one looks only at the toys sent out, so it
    // holds once the special toy itself is among them.
    ASSERT_TRUE(StepUntil(
        [this] {
            const auto& out = LevelManager::I()->m_lvlEntity->m_player->GetSentOutObjs();
            return std::any_of(out.begin(), out.end(), [this](const Ref<FidgetObj>& t) {
                return t && t->m_index == special->GetPrefabOwned()->m_index;
            });
        },
        600))
        << "the special toy never landed on the desk";
    EXPECT_FALSE(special->IsUnlocked()) << "the offer is taken";
}

TEST_F(AdsEndToEnd, AnEarlyCloseGivesNothing) {
    StartVideo();
    // Two seconds is short of the five the reward takes.
    StepFrames(60 * 2);
    Tap(Center(ads->closeButton()));
    ASSERT_TRUE(StepUntil([] { return !PBGameManager::I()->IsShowingAds(); }, 30));
    // A second more gives a late payout time to show before its absence is checked.
    StepFrames(60);
    EXPECT_FALSE(SpecialToyOnItsWay());
    EXPECT_TRUE(special->IsUnlocked()) << "the offer stays for another try";
    // The network loads the next video by itself.
    EXPECT_TRUE(StepUntil([this] { return ads->IsRewardedVideoAvailable(); }, 60));
}

}  // namespace
