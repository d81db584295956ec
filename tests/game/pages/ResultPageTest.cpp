/*
 * Tests what the trade result page shows for each outcome and what its rewards and buttons do. The
 * PagesResult tests call the page's methods and reward callbacks directly, while the
 * PagesResultServices tests click buttons and emit ad events against a scripted ad network and a
 * fake review service. A test fills the round first and opens the page afterwards. Saved toys are
 * kept apart from the round's lists, so a test that depends on stored quantities writes them
 * itself, in place of the closing sequence.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/pages/ResultFixture.h"
#include "game/services/AdsFixture.h"
#include "game/services/ZevInAppReview.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/PBGameManager.h"
#include "support/EngineHarness.h"
#include "support/FakeReview.h"

namespace {

using B = CharacterEntity::Button;
using Save = CharacterEntitySaveData;

class PagesResult : public ResultFixture<EngineHarness> {
protected:
    // Writes a row as its toy id and quantity text, such as "7 x3". The rows keep the order of
    // m_nodes, so comparing the result checks the sorting as well as the contents.
    std::vector<std::string> Rows(UIRankList* list) const {
        std::vector<std::string> out;
        for (const auto& n : list->m_nodes)
            out.push_back(std::to_string(n->GetIndex()) + " " + n->m_qtyText->text);
        return out;
    }
};

TEST_F(PagesResult, EachOutcomeShowsItsVerdictHolderAndCaptions) {
    const struct {
        const char* name;
        // The prices of the single toy that goes each way. The first three rows differ only in
        // these prices, so the verdict has to follow from them: 100 for 300 is good, 200 for 200
        // fair, 300 for 100 bad.
        int give, get;
        B mine, theirs;
        const char* verdict;
        const char* holder;
        const char* playerCaption;
        const char* oppCaption;  // "" for a name of the list
        const char* playerBar;
        const char* oppBar;
    } rows[] = {
        {"good trade", 100, 300, B::V, B::V, "Good", "Win", "YOU GET:", "YOU GIVE:", "YOU GET",
         "YOU GIVE"},
        {"an even swap is fair and still a win", 200, 200, B::V, B::V, "Fair", "Win",
         "YOU GET:", "YOU GIVE:", "YOU GET", "YOU GIVE"},
        {"bad trade", 300, 100, B::V, B::V, "Bad", "Lose", "YOU GET:", "YOU GIVE:", "YOU GET",
         "YOU GIVE"},
        // Each side took its own toys back.
        {"opponent cancelled", 100, 300, B::V, B::X, "Canceled", "Canceled", "YOU:", "", "YOU KEEP",
         "THEY KEEP"},
        {"player cancelled", 300, 100, B::X, B::V, "Canceled", "Canceled", "YOU:", "", "YOU KEEP",
         "THEY KEEP"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The cases share one round, so toys from the case before would add to this one's totals.
        // Clearing the lists drops them from the trade, though the toy objects stay in the scene.
        player->m_sentOutObjs.clear();
        opp->m_sentOutObjs.clear();
        player->m_collectObjs.clear();
        opp->m_collectObjs.clear();
        Toy(player, opp, 1, row.give);
        Toy(opp, player, 2, row.get);
        Buttons(row.mine, row.theirs);
        // The page is still open from the case before. Closing and hiding it makes Open a fresh
        // showing that reads the new round.
        page->Enable(false);
        page->Show(false);
        Open();
        EXPECT_EQ(Verdict(), row.verdict);
        EXPECT_EQ(Holder(), row.holder);
        EXPECT_EQ(page->m_playerList->m_totalText->text, row.playerCaption);
        EXPECT_EQ(page->m_playerList->m_barLabel->text, row.playerBar);
        EXPECT_EQ(page->m_oppList->m_barLabel->text, row.oppBar);
        const std::string oppCaption = page->m_oppList->m_totalText->text;
        // After a cancelled trade the opponent's caption is picked from the list of names, so the
        // test checks that it is one of them instead of expecting a fixed text.
        if (*row.oppCaption) {
            EXPECT_EQ(oppCaption, row.oppCaption);
        } else {
            const auto& names = UIRankList::_USNames;
            EXPECT_NE(std::find(names.begin(), names.end(), oppCaption), names.end())
                << oppCaption << " is one of the names";
        }
    }
}

TEST_F(PagesResult, ThreeOfAToyShowOneRowThatDoublesWithTheDoubleReward) {
    // Three toys at 250 make 750, the same as the bin money below, so the row and the list total
    // have to agree before the reward and again after it.
    Gets({7, 7, 7}, 250);
    Gives({3}, 100);
    BinMoney(750, 100);
    Buttons(B::V, B::V);
    Save::AddObj(7, 3);  // the closing sequence stored the trade
    Open();
    ASSERT_EQ(Rows(page->m_playerList), (std::vector<std::string>{"7 x3"}));
    // The pointer is taken before the reward and read again after it, so doubling has to update
    // this row and not replace it.
    UIStaticsNode* row = page->m_playerList->GetNode(7);
    StepFrames(50);
    EXPECT_EQ(row->m_moneyCounter->m_moneyNumber, 750);
    EXPECT_EQ(page->m_playerList->m_moneyCounter->m_moneyNumber, 750);
    EXPECT_EQ(Holder(), "Win");

    // Only the player's side doubles: 3 toys become 6 on the row and in the save, and 750 becomes
    // 1500, while the opponent's list keeps its one toy.
    page->OnDoubleRewarded(true);
    EXPECT_EQ(Rows(page->m_playerList), (std::vector<std::string>{"7 x6"}));
    EXPECT_EQ(Rows(page->m_oppList), (std::vector<std::string>{"3 x1"})) << "the opponent's stays";
    EXPECT_EQ(Save::I().GetObj(7, false)->qty, 6) << "the toys are collected a second time";
    EXPECT_EQ(Holder(), "Canceled") << "only the way on is left";
    StepFrames(65);
    EXPECT_EQ(row->m_moneyCounter->m_moneyNumber, 1500);
    EXPECT_EQ(page->m_playerList->m_moneyCounter->m_moneyNumber, 1500) << "twice the bin";
    EXPECT_FLOAT_EQ(bars->Shown().get, 1.0f);
    // The larger total is now 1500, so the give bar shrinks from 100/750, about 0.13, to 100/1500,
    // about 0.07, although the opponent's total has not changed.
    EXPECT_FLOAT_EQ(bars->Shown().give, 100.0f / 1500.0f) << "the bars measure the doubled total";
    EXPECT_EQ(page->m_playerList->m_totalText->text, "YOU GET:");
}

TEST_F(PagesResult, RowsGoNewFirstThenDearerAndAFreeToyLastMarkedFree) {
    // The prices pull against the expected order. Toy 4 is the cheapest at 50 but comes first
    // because it is new, then toy 2 at 900, then the two of toy 1, which come last even at 200
    // together.
    Toy(opp, player, 1, 100);
    Toy(opp, player, 2, 900);
    Toy(opp, player, 4, 50);
    Toy(opp, player, 1, 100);
    Toy(player, opp, 5, 300);
    Toy(player, opp, 3, 0, true);  // the special toy a video gave, carried to the desk
    // Nothing has been stored for toy 4 yet, so the call passes true to have an entry made. The
    // same call with false gives null for a toy that has none.
    Save::I().GetObj(4, true)->isNew = true;
    Buttons(B::V, B::V);
    Open();
    EXPECT_EQ(Rows(page->m_playerList), (std::vector<std::string>{"4 x1", "2 x1", "1 x2"}));
    EXPECT_TRUE(page->m_playerList->GetNode(4)->m_newIdicator->activeSelf());
    EXPECT_FALSE(page->m_playerList->GetNode(2)->m_newIdicator->activeSelf());
    for (const auto& n : page->m_playerList->m_nodes)
        EXPECT_FALSE(n->m_freeIndicator->activeSelf()) << n->GetIndex() << " is paid for";
    // The free toy is listed with what the player gives, marked FREE where its money would be.
    EXPECT_EQ(Rows(page->m_oppList), (std::vector<std::string>{"5 x1", "3 x1"}));
    UIStaticsNode* free = page->m_oppList->GetNode(3);
    EXPECT_TRUE(free->m_freeIndicator->activeSelf());
    EXPECT_FALSE(free->m_moneyCounter->gameObject()->activeSelf());
    EXPECT_FALSE(free->m_newIdicator->activeSelf());
    EXPECT_TRUE(page->m_oppList->GetNode(5)->m_moneyCounter->gameObject()->activeSelf());
    // The rows slide in one after another, the two lists from opposite sides.
    const auto& rows = page->m_playerList->m_nodes;
    // The delay grows by 0.05 s per row: 0.15 for the first, and 0.15 + 2 × 0.05 = 0.25 for the
    // third.
    EXPECT_FLOAT_EQ(rows[0]->m_movHelper->m_delayTimer, 0.15f);
    EXPECT_FLOAT_EQ(rows[2]->m_movHelper->m_delayTimer, 0.25f);
    EXPECT_LT(rows[0]->m_movHelper->m_offsetOut.x, 0.0f);
    EXPECT_GT(page->m_oppList->m_nodes[0]->m_movHelper->m_offsetOut.x, 0.0f);

    // A row that showed the free toy and is reused for a paid one shows its money again.
    opp->m_collectObjs.clear();
    Toy(player, opp, 6, 200);
    // Calls the list's own SetUp without reopening the page, so rows from the showing before are
    // there to be reused.
    page->m_oppList->SetUp(opp, true);
    ASSERT_EQ(Rows(page->m_oppList), (std::vector<std::string>{"6 x1"}));
    EXPECT_FALSE(page->m_oppList->m_nodes[0]->m_freeIndicator->activeSelf());
    EXPECT_TRUE(page->m_oppList->m_nodes[0]->m_moneyCounter->gameObject()->activeSelf());
}

// The value bars measure each side's total against the larger one, the larger full; they grow
// with the totals, and a tap while those count shows both at their end at once.
TEST_F(PagesResult, TheValueBarsMeasureEachSideAgainstTheLargerAndATapFinishesThem) {
    const struct {
        const char* name;
        int get, give;
        // A side's expected length is its own total divided by the larger one: 550 against 100
        // gives 1 and about 0.18. With both totals at 0 there is nothing to divide by, and both
        // bars have to be empty.
        float getLength, giveLength;
    } rows[] = {
        {"a good trade", 550, 100, 1.0f, 100.0f / 550.0f},
        {"an even swap", 150, 150, 1.0f, 1.0f},
        {"a bad trade", 100, 350, 100.0f / 350.0f, 1.0f},
        {"something for nothing", 300, 0, 1.0f, 0.0f},
        {"empty lists", 0, 0, 0.0f, 0.0f},
    };
    Buttons(B::V, B::V);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No toys are made in this test, so the totals on the lists can come only from the bins'
        // money.
        BinMoney(row.get, row.give);
        page->Enable(false);
        page->Show(false);
        Open();
        // The page does not take clicks right after opening, and a tap made too early would not
        // finish the count. The bars must still be growing when it starts to take them.
        ASSERT_TRUE(StepUntil([&] { return page->TakesClicks(); }, 60));
        const TradeValueBars::Lengths counting = bars->Shown();
        // A length of 0 has nothing to grow towards, so a bar that is still counting cannot be
        // below it and the check is skipped.
        if (row.getLength > 0.0f) {
            EXPECT_LT(counting.get, row.getLength) << "still counting";
        }
        if (row.giveLength > 0.0f) {
            EXPECT_LT(counting.give, row.giveLength) << "still counting";
        }
        Tap(Vector2(200.0f, 300.0f));
        const TradeValueBars::Lengths shown = bars->Shown();
        EXPECT_NEAR(shown.get, row.getLength, 1e-4f);
        EXPECT_NEAR(shown.give, row.giveLength, 1e-4f);
        // Each fill spans that share of its track, and an empty one draws nothing.
        for (const auto& [fill, length] : {std::pair{bars->m_getFill.get(), shown.get},
                                           std::pair{bars->m_giveFill.get(), shown.give}}) {
            const auto* rect = static_cast<const RectTransform*>(fill->transform());
            const auto* track = static_cast<const RectTransform*>(rect->parent());
            // The fill is compared in layout units: a length of 100/550 on a track 500 wide is
            // about 90.9.
            EXPECT_NEAR(rect->rect().width, length * track->rect().width, 0.01f);
            EXPECT_EQ(fill->enabled(), length > 0.0f);
        }
    }
}

TEST_F(PagesResult, ASecondSetUpKeepsOneRowPerKindAndNoStaleRows) {
    // Four toys of three kinds, so the two of kind 3 have to share one row and the list has three.
    Gets({1, 2, 3, 3});
    Buttons(B::V, B::V);
    Open();
    ASSERT_EQ(page->m_playerList->m_nodes.size(), 3u);
    player->m_collectObjs.resize(1);  // now only toy 1
    page->m_playerList->SetUp(player, true);
    StepFrames(1);
    EXPECT_EQ(Rows(page->m_playerList), (std::vector<std::string>{"1 x1"}));
    // Counts the active children of the holder, so a spare row that is kept but hidden counts as
    // gone.
    int rowsUnderHolder = 0;
    Transform* holder = page->m_playerList->m_holder;
    for (size_t i = 0; i < holder->gameObject()->ChildCount(); ++i)
        rowsUnderHolder += holder->gameObject()->Child(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(rowsUnderHolder, 1) << "the rows not needed are gone";
}

TEST_F(PagesResult, TheUndoRewardRevertsTheTradeAndShowsItCancelled) {
    // Toy 1 is stored first so that the trade has something to take away. The save then goes from
    // one of toy 1, to one of toy 2 after the trade, and back to one of toy 1 after the undo.
    Save::AddObj(1, 1);
    Gives({1});
    Gets({2});
    Buttons(B::V, B::V);
    // The closing sequence stored the trade: 1 went, 2 came.
    Save::RemoveObj(1, 1);
    Save::AddObj(2, 1);
    Open();
    // Both toys cost 100 by default, and an even swap counts as a win.
    ASSERT_EQ(Holder(), "Win");
    page->OnCancelRewarded(true);
    StepFrames(1);
    EXPECT_TRUE(level->IsCanceled());
    EXPECT_EQ(Verdict(), "Canceled");
    EXPECT_EQ(Holder(), "Canceled");
    EXPECT_EQ(page->m_playerList->m_totalText->text, "YOU:");
    EXPECT_TRUE(page->IsEnabled());
    // Stops the test here if the entry is missing, because the next line reads through the
    // pointer.
    ASSERT_NE(Save::I().GetObj(1, false), nullptr);
    EXPECT_EQ(Save::I().GetObj(1, false)->qty, 1) << "the given toy is back";
    EXPECT_EQ(Save::I().GetObj(2, false), nullptr) << "the received one is gone";
}

TEST_F(PagesResult, RewardsThatFailOrArriveAfterThePageClosedChangeNothing) {
    Gets({2, 2});
    Buttons(B::V, B::V);
    Open();
    // The page is open but the videos paid nothing, so the argument alone has to stop both
    // rewards.
    page->OnDoubleRewarded(false);
    page->OnCancelRewarded(false);
    EXPECT_EQ(Holder(), "Win");
    EXPECT_EQ(Rows(page->m_playerList), (std::vector<std::string>{"2 x2"}));
    // Now the rewards do pay, but the page is closed, so its enabled state has to stop them. Toy 2
    // was not stored by this test, so an entry for it could come only from a reward that went
    // through.
    page->Enable(false);
    page->OnDoubleRewarded(true);
    page->OnCancelRewarded(true);
    EXPECT_EQ(Rows(page->m_playerList), (std::vector<std::string>{"2 x2"}));
    EXPECT_FALSE(level->IsCanceled());
    EXPECT_EQ(Save::I().GetObj(2, false), nullptr) << "nothing collected twice";
}

TEST_F(PagesResult, WithoutARoundDirectorThePageSetsNothingUp) {
    Gets({2});
    Buttons(B::V, B::V);
    // The director is destroyed before the page opens, with a frame in between for the destruction
    // to take effect.
    engine().Destroy(lm->gameObject());
    StepFrames(1);
    Open();
    EXPECT_TRUE(page->m_playerList->m_nodes.empty());
    // The three holders are created active and nothing has hidden any of them, so Holder() counts
    // three.
    EXPECT_EQ(Holder(), "many") << "the holders are left as they were";
}

// The page over the scriptable ad network with the game manager, and a fake review service.
class PagesResultServices : public ResultFixture<AdsFixture> {
protected:
    void SetUp() override {
        ResultFixture<AdsFixture>::SetUp();
        engine().CreateObject("GameManager")->AddComponent<PBGameManager>();
        auto f = std::make_unique<FakeReview>();
        // The plain pointer has to be taken before the move, which leaves `f` empty. It is good
        // for as long as the review service keeps the fake.
        review = f.get();
        InAppReview::Set(std::move(f));
        StepFrames(1);
    }
    FakeReview* review = nullptr;
};

TEST_F(PagesResultServices, AVideoButtonWobblesWithoutAVideoAndPlaysOneWhenLoaded) {
    Gets({2});
    Buttons(B::V, B::V);
    Open();
    // No video is available at this point, so the click has to switch on the wobble and must not
    // reach the ad network.
    Click(double_);
    EXPECT_TRUE(page->m_doubleButtonBehavior->enabled()) << "no video: the button refuses";
    EXPECT_EQ(sdk->Count("ShowRewardedVideo"), 0);

    sdk->SetVideoAvailable(true);
    Click(double_);
    ASSERT_EQ(sdk->Count("ShowRewardedVideo"), 1);
    // The reward event comes before the close. A close without a reward changes nothing, as the
    // next test shows.
    sdk->Emit(AdEventType::RewardedVideoRewarded);
    sdk->Emit(AdEventType::RewardedVideoClosed);
    StepFrames(30);
    EXPECT_EQ(page->m_playerList->GetNode(2)->m_qty, 2) << "the reward doubled the row";
    EXPECT_EQ(Holder(), "Canceled");
}

TEST_F(PagesResultServices, TheCancelVideoUndoesTheTradeWhenItPays) {
    // Giving 300 for 100 is a bad trade, which shows the holder that has the cancel button.
    Gives({1}, 300);
    Gets({2}, 100);
    Buttons(B::V, B::V);
    Open();
    ASSERT_EQ(Holder(), "Lose");
    Click(cancel);
    EXPECT_TRUE(page->m_cancelButtonBehavior->enabled());
    sdk->SetVideoAvailable(true);
    Click(cancel);
    sdk->Emit(AdEventType::RewardedVideoClosed);  // closed without the reward
    StepFrames(30);
    EXPECT_EQ(Holder(), "Lose");
    // The unpaid video must not use up the button: a second click has to play another one, and
    // this time the reward arrives.
    Click(cancel);
    sdk->Emit(AdEventType::RewardedVideoRewarded);
    sdk->Emit(AdEventType::RewardedVideoClosed);
    StepFrames(30);
    EXPECT_EQ(Verdict(), "Canceled");
    EXPECT_EQ(Holder(), "Canceled");
}

TEST_F(PagesResultServices, LeavingAGoodTradeAsksForTheReviewOnceThenForInterstitials) {
    Seconds(31);  // past the first-ad delay
    sdk->FillInterstitial();
    Gets({2}, 300);
    Gives({1}, 100);
    Buttons(B::V, B::V);
    Open();
    // Interstitials may have been requested before this point, so the test compares with this
    // count instead of with zero.
    const int loads = sdk->Count("LoadInterstitial");
    // The Ref turns empty when the director is destroyed, which is how the test sees the scene
    // change. The plain pointer `lm` would not show it.
    Ref<LevelManager> director(lm);
    Click(noThanks);
    EXPECT_EQ(Holder(), "") << "the controls go at once";
    StepFrames(2);
    EXPECT_EQ(review->requests, 1);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);
    EXPECT_EQ(sdk->Count("LoadInterstitial"), loads) << "no interstitial asked for";
    // This stack has no leaderboard: the way on is the next trade.
    ASSERT_TRUE(StepUntil([&director] { return !director; }, 60));

    // The game is rated now: the next good trade goes through the interstitial.
    Gets({2}, 300);
    Gives({1}, 100);
    Buttons(B::V, B::V);
    // The scene has been built again by now, so `page`, `player` and `opp` name the new objects,
    // and the new round has to be filled before this showing.
    Open();
    Click(noThanks);
    StepFrames(30);
    EXPECT_EQ(review->requests, 1);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
}

TEST_F(PagesResultServices, LeavingABadTradeShowsTheInterstitialEvenUnrated) {
    Seconds(31);
    sdk->FillInterstitial();
    Gives({1}, 300);
    Gets({2}, 100);
    Buttons(B::V, B::V);
    Open();
    Click(noThanks);
    StepFrames(30);
    // Nothing has been rated in this test, yet the review is not asked for: it is tied to a good
    // trade, while the interstitial is shown here all the same.
    EXPECT_EQ(review->requests, 0);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
}

TEST_F(PagesResultServices, LeavingACancelledTradeReloadsTheGameScene) {
    Gives({1});
    Gets({2});
    // The player's own X cancels the trade, which shows the holder with the next button.
    Buttons(B::X, B::V);
    Open();
    Ref<LevelManager> old(lm);
    Click(next);
    ASSERT_TRUE(StepUntil([&old] { return !old; }, 60));
    EXPECT_NE(LevelManager::I(), nullptr) << "the scene was built again";
}

}  // namespace
