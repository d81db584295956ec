/*
 * Plays whole trades through the level manager and checks what a close leaves behind: toys owned,
 * cash earned, level, trade number, bin animations and analytics. The usual path is Start to set
 * up and open a round, Put to lay both offers down, Close to fix the two buttons, and RunClosing
 * to step frames until the closing is over. Results are read from the saved collection, the bins
 * and the recorded progression events, all of which the same closing run fills. The remaining
 * tests cover the outcome rules as a table, the screens opened by trade number and the money
 * format.
 */
#include <algorithm>
#include <map>

#include "content/trading/RoundFixture.h"
#include "engine/prefs/Prefs.h"
#include "game/meta/UserData.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterAnimHandler.h"
#include "game/trading/FinishBin.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/RoundScreens.h"

namespace {

using Button = CharacterEntity::Button;

// Prices: id 0 is 100, 1 is 250, 2 is 400, 3 is 100, 4 is 600, 5 is 150; 6 is special.
std::vector<CatalogueBuilder::Entry> Catalogue() {
    return {RoundFixture::Toy(0, 100),    RoundFixture::Toy(1, 250), RoundFixture::Toy(2, 400),
            RoundFixture::Toy(3, 100),    RoundFixture::Toy(4, 600), RoundFixture::Toy(5, 150),
            RoundFixture::Toy(6, 0, true)};
}

// Turns the live record into an id-to-quantity map, so a test can compare the whole collection at
// once and a missing, extra or miscounted toy fails it.
std::map<int, int> Collection() {
    std::map<int, int> m;
    for (const auto& o : CharacterEntity::SaveData::I()._objs) m[o.id] = o.qty;
    return m;
}

class TradingRound : public RoundFixture {
protected:
    // Owned toys 0, 1 and 2 are worth 100 + 250 + 400 = 750. The round is opened by calling
    // OnGameStart directly, without dragging a toy.
    void Start() {
        catalogue = UseCatalogue(Catalogue());
        Own({0, 1, 2});
        LoadRound();
        lm->OnGameStart();
    }
    void Close(Button playerButton, Button oppButton) { TakeButtons(playerButton, oppButton); }
    // Needs both buttons settled first. Stepping ends as soon as the closing is done, at most 1800
    // frames later, so the tests can still read lm before the next trade replaces it.
    void RunClosing() {
        ASSERT_TRUE(lm->IsGameFinished());
        ASSERT_TRUE(StepUntil([this] { return lm->IsClosingDone(); }, 60 * 30));
    }
    std::string Anim(CharacterEntity* c) const { return c->m_finishBin->m_animHandler->GetState(); }
    // Filled by Start; it stays null in tests that skip Start.
    DPResourcesManager* catalogue = nullptr;
};

// One X on either side cancels, and then counts as a draw and never as a player win, whatever the
// prices. Without an X, the round is done only when both sides stand on V. IsPlayerWin follows the
// prices even before that: 100 against 250 with V and PLUS is a win that is not done.
TEST_F(TradingRound, OutcomeRules) {
    Start();
    struct Case {
        int mine, theirs;
        Button pb, ob;
        bool canceled, draw, playerWin, done;
    } cases[] = {
        {100, 250, Button::V, Button::V, false, false, true, true},
        {250, 100, Button::V, Button::V, false, false, false, true},
        {100, 100, Button::V, Button::V, false, true, true, true},
        {100, 250, Button::X, Button::NONE, true, true, false, true},
        {100, 250, Button::PLUS, Button::X, true, true, false, true},
        {100, 250, Button::V, Button::PLUS, false, false, true, false},
        {100, 250, Button::NONE, Button::V, false, false, true, false},
    };
    for (const auto& c : cases) {
        // Offers are emptied for each row, or toys from earlier rows would stay in the sums being
        // compared.
        player->m_sentOutObjs.clear();
        opp->m_sentOutObjs.clear();
        Priced(player, c.mine);
        Priced(opp, c.theirs);
        // Setting the current button directly skips the press, so each pair can be judged without
        // stepping frames.
        player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(c.pb);
        opp->m_buttonHandler->m_currButton = opp->m_buttonHandler->GetButton(c.ob);
        FidgetLevel* level = lm->m_lvlEntity;
        EXPECT_EQ(level->IsCanceled(), c.canceled) << c.mine << " " << c.theirs;
        EXPECT_EQ(level->IsDrawWin(), c.draw) << c.mine << " " << c.theirs;
        EXPECT_EQ(level->IsPlayerWin(), c.playerWin) << c.mine << " " << c.theirs;
        EXPECT_EQ(level->IsFidgetDone(), c.done) << c.mine << " " << c.theirs;
    }
    // The undone trade: both stand on X without any press.
    lm->m_lvlEntity->ForceCanceled();
    EXPECT_EQ(player->GetButton(), Button::X);
    EXPECT_EQ(opp->GetButton(), Button::X);
    EXPECT_FALSE(player->m_handHandler->IsBusy());
}

TEST_F(TradingRound, WinMovesTheToysAndKeepsTheLevel) {
    Start();
    const int before = lm->GetTotalCash();
    EXPECT_EQ(before, 750);
    Put({0}, {4, 5});  // give 100, get 750
    Close(Button::V, Button::V);
    RunClosing();
    EXPECT_EQ(Collection(), (std::map<int, int>{{1, 1}, {2, 1}, {4, 1}, {5, 1}}));
    // Received minus given: 600 + 150 - 100 = 650. The collection grows by the same amount, from
    // 750 to 1400.
    EXPECT_EQ(lm->GetEarnedCash(), 650);
    EXPECT_EQ(lm->GetTotalCash() - before, lm->GetEarnedCash());
    EXPECT_TRUE(CharacterEntity::SaveData::IsNew(4));
    EXPECT_TRUE(catalogue->GetObjByIndex(4)->m_isNew);
    EXPECT_EQ(UserData::GetLastLevel(), 1);
    EXPECT_EQ(UserData::GetCurrentTrade(), 2);
    EXPECT_FALSE(UserData::IsFirstTrade());
    EXPECT_EQ(Anim(player), "WIN");
    EXPECT_EQ(Anim(opp), "LOSE");
    // The player's bin counted what it received, the opponent's what it got.
    EXPECT_EQ(player->m_finishBin->GetMoney(), 750);
    EXPECT_EQ(opp->m_finishBin->GetMoney(), 100);
    EXPECT_TRUE(lm->m_playerMoneyCounter->m_moneyText->text == "$750");
    // One event comes from the start of the round and one from its close.
    ASSERT_EQ(analytics->progressions.size(), 2u);
    EXPECT_EQ(analytics->progressions[0].status, ProgressionStatus::Start);
    EXPECT_EQ(analytics->progressions[1].status, ProgressionStatus::Complete);
    EXPECT_EQ(analytics->progressions[1].levelId, "Level-001");
    // The stored record is the live one.
    CharacterEntity::SaveData stored = CharacterEntity::SaveData::Load();
    EXPECT_EQ(stored._objs, CharacterEntity::SaveData::I()._objs);
    // A frame later the next trade's scene is loaded.
    Ref<LevelManager> old = lm;
    StepFrames(2);
    // The Ref does not keep its target alive: it tests false once the object is destroyed.
    EXPECT_FALSE(old) << "the director of the trade is gone";
    ASSERT_TRUE(LevelManager::I());
    EXPECT_FALSE(LevelManager::I()->IsGameStarted());
}

// An even trade still swaps the toys: 250 goes out, 100 + 150 comes in, and the level stays at 1
// as after a win.
TEST_F(TradingRound, DrawCountsAsAWinAtThePlayersBin) {
    Start();
    Put({1}, {3, 5});  // 250 for 250
    Close(Button::V, Button::V);
    RunClosing();
    EXPECT_EQ(lm->GetEarnedCash(), 0);
    EXPECT_EQ(Collection(), (std::map<int, int>{{0, 1}, {2, 1}, {3, 1}, {5, 1}}));
    EXPECT_EQ(Anim(player), "WIN");
    EXPECT_EQ(Anim(opp), "WIN");
    EXPECT_EQ(UserData::GetLastLevel(), 1);
    EXPECT_EQ(analytics->progressions.back().status, ProgressionStatus::Complete);
    EXPECT_TRUE(lm->m_winEffect->IsPlaying());
    EXPECT_NEAR(lm->m_winEffect->transform()->position().x,
                player->m_finishBin->transform()->position().x, 1e-4);
}

// Giving 250 + 400 for 100 earns 100 - 650 = -550, and the last level becomes 2 where a win or
// draw leaves 1.
TEST_F(TradingRound, LossRaisesTheLevel) {
    Start();
    Put({1, 2}, {3});  // give 650, get 100
    Close(Button::V, Button::V);
    RunClosing();
    EXPECT_EQ(lm->GetEarnedCash(), -550);
    EXPECT_EQ(Collection(), (std::map<int, int>{{0, 1}, {3, 1}}));
    EXPECT_EQ(Anim(player), "LOSE");
    EXPECT_EQ(Anim(opp), "WIN");
    EXPECT_EQ(UserData::GetLastLevel(), 2);
    EXPECT_EQ(analytics->progressions.back().status, ProgressionStatus::Fail);
}

TEST_F(TradingRound, CancelGivesEveryToyBack) {
    Start();
    const auto before = Collection();
    Put({0, 1}, {4});
    // The opponent's X is enough to cancel, though the player stands on PLUS.
    Close(Button::PLUS, Button::X);
    RunClosing();
    EXPECT_EQ(Collection(), before);
    EXPECT_EQ(lm->GetEarnedCash(), 0);
    // Each bin took back its own side's toys, and shows their value at once.
    EXPECT_EQ(player->m_finishBin->GetMoney(), 350);
    EXPECT_EQ(opp->m_finishBin->GetMoney(), 600);
    EXPECT_EQ(player->GetCollectObjs().size(), 2u);
    EXPECT_EQ(Anim(player), "CANCEL");
    EXPECT_EQ(Anim(opp), "CANCEL");
    // A cancel moves the level on like a loss, but its event is neither Complete nor Fail.
    EXPECT_EQ(UserData::GetLastLevel(), 2);
    EXPECT_EQ(analytics->progressions.back().status, ProgressionStatus::Undefined);
    EXPECT_FALSE(lm->m_winEffect->IsPlaying());
}

TEST_F(TradingRound, DoubleAndUndoRewards) {
    Start();
    Put({0}, {4});
    Close(Button::V, Button::V);
    RunClosing();
    lm->CollectDoubleFidgets();
    // Toy 4 came in once from the trade, and the doubling adds a second one; its double price is 2
    // * 600 = 1200.
    EXPECT_EQ(Collection(), (std::map<int, int>{{1, 1}, {2, 1}, {4, 2}}));
    for (const auto& toy : player->GetCollectObjs()) EXPECT_EQ(toy->GetDoublePrice(), 1200);
    LoadRound();
    lm->OnGameStart();
    // Taken after the reload, so the undo is measured against what the player held just before the
    // second trade.
    const auto before = Collection();
    Put({1}, {5});
    Close(Button::V, Button::V);
    RunClosing();
    lm->RevertFidgets();
    lm->m_lvlEntity->ForceCanceled();
    EXPECT_EQ(Collection(), before);
    EXPECT_TRUE(lm->m_lvlEntity->IsCanceled());
}

TEST_F(TradingRound, PressesAfterTheCloseAreIgnored) {
    Start();
    Put({0}, {4});
    Close(Button::V, Button::V);
    // A press that ends once the round is closed must not turn it into a cancel.
    player->m_buttonHandler->OnButtonClicked(player->m_buttonHandler->GetButton(Button::X));
    EXPECT_EQ(player->GetButton(), Button::V);
    RunClosing();
    EXPECT_EQ(analytics->progressions.back().status, ProgressionStatus::Complete);
}

}  // namespace

namespace {

// Records what the round asks of the screens.
class RecordingScreens : public RoundScreens {
public:
    // The counters belong to the test, because each recorder is handed over and replaced on the
    // next pass while the totals run on.
    int* homes;
    int* vips;
    RecordingScreens(int* h, int* v) : homes(h), vips(v) {}
    void OpenHome() override { ++*homes; }
    void OpenVipAccess() override { ++*vips; }
};

TEST_F(TradingRound, VipOfferAndTutorialHandByTradeNumber) {
    int homes = 0, vips = 0;
    UseCatalogue(Catalogue());
    Own({0, 1});
    for (int trade : {1, 3, 4, 5, 8, 12}) {
        SCOPED_TRACE(trade);
        UserData::SetTrade(trade);
        // Installed before LoadRound, since loading the round is what opens the screens being
        // counted.
        RoundScreens::Set(std::make_unique<RecordingScreens>(&homes, &vips));
        // The total carries over between trades, so only the difference shows this load: 1 for
        // trades 4, 8 and 12, 0 for 1, 3 and 5.
        const int before = vips;
        LoadRound();
        EXPECT_EQ(vips - before, trade % 4 == 0 ? 1 : 0);
        EXPECT_EQ(lm->m_shouldShowTUTHand, trade < 4);
        StepFrames(60 * 3);
        EXPECT_EQ(lm->m_tutHand->activeSelf(), trade < 4);
    }
    EXPECT_EQ(homes, 6);
    // A stored frequency of 0 falls back to 4 instead of dividing by zero.
    Prefs::SetInt("freq_vip", 0);
    UserData::SetTrade(8);
    // With the fallback, trade 8 gives 8 / 4 = 2.
    EXPECT_EQ(LevelManager::GetVipIndex(), 2);
}

TEST_F(TradingRound, MoneyTexts) {
    // The minus sign goes before the dollar sign, and commas split groups of three digits, so
    // -1000 reads -$1,000.
    const std::pair<float, const char*> cases[] = {{0, "$0"},        {999, "$999"},
                                                   {1250, "$1,250"}, {1234567, "$1,234,567"},
                                                   {-40, "-$40"},    {-1000, "-$1,000"}};
    for (auto [m, text] : cases) EXPECT_EQ(MoneyCounter::GetMoneyText(m), text);
}

}  // namespace
