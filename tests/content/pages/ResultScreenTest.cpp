/*
 * Plays rounds to their end and checks what the result page then shows: the verdict, the rows and
 * totals of both lists, the buttons on offer and what a tap on them leads to. A test calls Start
 * for the catalogue and the round, Put for the toys of the two sides, and then CloseToResult,
 * which sets `result`; the page can be read only after that. The layout suite at the end takes the
 * buttons itself instead, because CloseToResult would step past the slide-in it watches. Expected
 * amounts follow from the fixture's price rule, 100 + 50 * id.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "content/pages/ResultScreenFixture.h"
#include "content/pages/ScreenShapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/TradeValueBars.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/pages/UIRankList.h"
#include "game/pages/UIStaticsNode.h"
#include "game/trading/FidgetSpecialNode.h"
#include "game/trading/MCounter.h"

namespace {

using B = CharacterEntity::Button;

class PagesResultScreen : public ResultScreenFixture {
protected:
    // Turns a list into one string per row, toy id first, in the order of m_nodes, so that one
    // comparison covers ids, quantities and row order. Two toys of id 3 in one row read "3 x2".
    static std::vector<std::string> Rows(const UIRankList* list) {
        std::vector<std::string> out;
        for (const auto& n : list->m_nodes)
            out.push_back(std::to_string(n->GetIndex()) + " " + n->m_qtyText->text);
        return out;
    }
};

TEST_F(PagesResultScreen, AGoodTradeListsBothSidesAndLeavesThroughTheReview) {
    Start();
    Put({0}, {3, 3, 4});  // give 100, get 250 + 250 + 300
    CloseToResult(B::V, B::V);
    EXPECT_TRUE(Shown("TradeGood"));
    EXPECT_FALSE(Shown("TradeBad"));
    EXPECT_TRUE(Shown("DoubleButton"));
    EXPECT_FALSE(Shown("CancelButton"));
    EXPECT_EQ(result->m_playerList->m_totalText->text, "YOU GET:");
    EXPECT_EQ(result->m_oppList->m_totalText->text, "YOU GIVE:");
    // Toy 4 is expected above toy 3 although it was put down last and its row is worth 300 against
    // 500, so the rows follow neither the order of placing nor the row totals.
    EXPECT_EQ(Rows(result->m_playerList), (std::vector<std::string>{"4 x1", "3 x2"}));
    EXPECT_EQ(Rows(result->m_oppList), (std::vector<std::string>{"0 x1"}));
    StepFrames(30);
    EXPECT_EQ(result->m_playerList->m_moneyCounter->m_moneyText->text, "$800");
    EXPECT_EQ(result->m_playerList->GetNode(3)->m_moneyCounter->m_moneyText->text, "$500");
    // The totals stand on the value bars: what the player gets full, what it gives an eighth.
    const auto* bars = result->GetComponentInChildren<TradeValueBars>();
    ASSERT_TRUE(bars);
    // The larger side fills its bar and the other is in proportion to it: 800 got gives 1, and 100
    // / 800 gives 0.125 for the side given.
    EXPECT_FLOAT_EQ(bars->Shown().get, 1.0f);
    EXPECT_FLOAT_EQ(bars->Shown().give, 0.125f);
    // The same share is checked on the drawn fill, in pixels of the whole give bar, so that a
    // right number with a wrongly sized fill still fails.
    EXPECT_NEAR(bars->m_giveFill->screenRect().width, 0.125f * Shown("GiveBar")->screenRect().width,
                0.5f);
    EXPECT_TRUE(Shown("GetBar")->screenRect().Contains(
        result->m_playerList->m_moneyCounter->m_moneyText->screenRect().center()));

    // No video loaded: the button wobbles and nothing else happens.
    TapShown("DoubleButton");
    EXPECT_TRUE(result->m_doubleButtonBehavior->enabled());
    EXPECT_TRUE(Shown("DoubleButton"));

    // Taken before the tap, because leaving the page may end the round: the reference reads as
    // false once that level manager is gone, which is how the test tells a reload from a page
    // change.
    Ref<LevelManager> round(lm);
    TapShown("NoThanksButton");
    StepFrames(30);
    UIHandler* ui = UIHandler::I();
    EXPECT_FALSE(ui->IsMenuEnabled<UIResult2>());
    // What follows depends on whether the screen stack holds a leaderboard page. With one, the
    // round stays alive and the review waits; without one, the round must be gone by the end of
    // the test.
    if (ui->GetMenu(UIHandler::MenuType(typeid(UIFakeLeaderboard)))) {
        EXPECT_TRUE(ui->IsCurrMenu<UIFakeLeaderboard>()) << "the leaderboard comes next";
        EXPECT_TRUE(round) << "not a reload";
        // The review waits for the leaderboard's stars: it never covers them.
        EXPECT_EQ(review->requests, 0);
        const StarCollectHandler* stars = StarCollectHandler::I();
        bool flew = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Latched on each poll, and before the early return below, because by the time the
                // review is asked for the stars have landed and IsCollecting would no longer show
                // that they flew.
                flew = flew || (stars && stars->IsCollecting());
                if (review->requests == 0) return false;
                EXPECT_FALSE(stars && stars->IsCollecting()) << "asked with stars in the air";
                return true;
            },
            60 * 20));
        EXPECT_TRUE(flew) << "the trade's stars flew before the review";
    }
    // Holds on both paths: a good trade asks exactly once, whether or not a leaderboard came
    // between.
    EXPECT_EQ(review->requests, 1) << "a good trade in a game not yet rated asks for the review";
    if (!ui->GetMenu(UIHandler::MenuType(typeid(UIFakeLeaderboard)))) {
        EXPECT_FALSE(round) << "without a leaderboard the next trade comes";
    }
}

TEST_F(PagesResultScreen, AnEvenSwapReadsFairTradeNotGoodTrade) {
    Start();
    Put({1}, {1});  // 150 each way
    CloseToResult(B::V, B::V);
    EXPECT_TRUE(Shown("TradeFair"));
    EXPECT_FALSE(Shown("TradeGood"));
    EXPECT_FALSE(Shown("TradeBad"));
    EXPECT_TRUE(Shown("NoThanksButton")) << "still a trade the player kept";
}

TEST_F(PagesResultScreen, ACancelledTradeNamesTheOpponentAndItsNextReloads) {
    Start();
    Put({0, 1}, {3});
    // Both sides are worth 250 here, 100 + 150 against 250, so values alone would make this an
    // even swap; the opponent's X is what has to turn it into a cancelled trade.
    CloseToResult(B::PLUS, B::X);
    EXPECT_TRUE(Shown("TradeCanceled"));
    EXPECT_TRUE(Shown("NextButton"));
    EXPECT_FALSE(Shown("NoThanksButton"));
    EXPECT_EQ(result->m_playerList->m_totalText->text, "YOU:");
    const std::string name = result->m_oppList->m_totalText->text;
    // The opponent's heading is one of a list of names, so the test checks that it belongs to the
    // list instead of expecting a particular one.
    const auto& names = UIRankList::_USNames;
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // Each bin took its own toys back.
    EXPECT_EQ(Rows(result->m_playerList), (std::vector<std::string>{"1 x1", "0 x1"}));

    Ref<LevelManager> old(lm);
    TapShown("NextButton");
    // Both halves are needed: the old level manager must be gone and another must have taken its
    // place. Checking only I() could be satisfied by the old round.
    ASSERT_TRUE(StepUntil([&old] { return !old && LevelManager::I(); }, 60));
    EXPECT_EQ(review->requests, 0);
}

TEST_F(PagesResultScreen, TheToyAFreeVideoGaveIsListedWithWhatThePlayerGivesMarkedFree) {
    Start(5, true);
    Put({0}, {});
    lm->OnFidgetSendOut(OnDesk(opp, 3));  // the opponent's first toy opens the offer
    // The cast is checked only by the assertion after it, which also stops the test if the offer
    // has not been unlocked by the opponent's toy.
    auto* offer = static_cast<FidgetSpecialNode*>(strip->m_specialObj.get());
    ASSERT_TRUE(offer && offer->IsUnlocked());
    // The reward callback is called directly, so the test needs no video to play.
    offer->HandleOnRewaredCallBack(true);  // the video was watched to the end
    ASSERT_TRUE(StepUntil(
        [&] {
            // The toy counts as delivered when the drag is over and it is the last of two toys
            // sent out, after toy 0. The round is closed only then, so that the toy is on the desk
            // when the lists are made.
            return !player->IsDragging() && player->m_sentOutObjs.size() == 2 &&
                   player->m_sentOutObjs.back()->IsSpecialFidget();
        },
        60 * 10))
        << "the special toy is carried to the desk";
    CloseToResult(B::V, B::V);
    EXPECT_EQ(Rows(result->m_oppList), (std::vector<std::string>{"0 x1", "20 x1"}));
    // GetNode looks a row up by toy id, not by its position in the list: this list has two rows,
    // and the id asked for is 20.
    const UIStaticsNode* free = result->m_oppList->GetNode(kSpecialToy);
    ASSERT_TRUE(free);
    EXPECT_TRUE(free->m_freeIndicator->activeInHierarchy());
    EXPECT_FALSE(free->m_moneyCounter->gameObject()->activeInHierarchy());
    EXPECT_FALSE(result->m_oppList->GetNode(0)->m_freeIndicator->activeInHierarchy());
    EXPECT_EQ(result->m_oppList->m_moneyCounter->m_moneyText->text, "$100") << "worth nothing";
}

TEST_F(PagesResultScreen, ATradeOfManyKindsStillFitsItsList) {
    // Fourteen toys give the ids 0 to 13, and the opponent puts down 2 to 13 once each, hence the
    // twelve rows expected below.
    Start(14);
    Put({0}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    CloseToResult(B::V, B::V);
    const UIRankList* list = result->m_playerList;
    ASSERT_EQ(list->m_nodes.size(), 12u);
    // On an overlay canvas world points are screen points.
    const auto corners = static_cast<RectTransform*>(list->m_holder.get())->GetWorldCorners();
    // Corner 0 serves as the lower left and corner 2 as the upper right, with y growing upwards.
    const Rect area = Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    // Despite its name this holds the lower edge of the row before, which the next row's top may
    // pass by half a unit at most. It starts just above the list so that the first row passes.
    float lastTop = area.yMax() + 1.0f;
    for (const auto& node : list->m_nodes) {
        const Rect r = node->m_frameImage->screenRect();
        EXPECT_GE(r.yMin(), area.yMin() - 1.0f) << "inside the list";
        EXPECT_LE(r.yMax(), area.yMax() + 1.0f);
        EXPECT_LE(r.yMax(), lastTop + 0.5f) << "below the row before, not over it";
        lastTop = r.yMin();
    }
}

}  // namespace

// The result page at every screen shape, from the moment it opens until its rows rest: every
// row shows only inside its list's column, the column inside the lists' panel and the panel on
// the screen.
class PagesResultLayout : public ResultScreenFixture,
                          public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(PagesResultLayout, RowsShowOnlyInsideTheirPanelWhileTheySlideIn) {
    const ScreenShape shape = GetParam();
    // The size is set before Start, so the screen stack is built for the shape under test.
    engine().SetScreenSize(shape.width, shape.height);
    Start(8);
    Put({0, 1}, {2, 3, 3, 4, 5, 6, 7});
    TakeButtons(B::V, B::V);
    ASSERT_TRUE(StepUntil([] { return UIHandler::I()->IsCurrMenu<UIResult2>(); }, 60 * 30));
    result = UIHandler::I()->GetMenu<UIResult2>();
    const Rect screen(0.0f, 0.0f, static_cast<float>(shape.width),
                      static_cast<float>(shape.height));
    // Stops at the first failing frame, since the same fault would otherwise be reported again for
    // many frames and rows.
    for (int frame = 0; frame < 120 && !HasFailure(); ++frame) {
        StepFrames(1);
        SCOPED_TRACE("frame " + std::to_string(frame + 1) + " of the result page");
        const Rect panel =
            ScreenRects::Of(*static_cast<RectTransform*>(result->transform()->Find("Lists")));
        EXPECT_TRUE(ScreenRects::Inside(panel, screen)) << ScreenRects::Describe(panel);
        for (const UIRankList* list : {result->m_playerList.get(), result->m_oppList.get()}) {
            const Rect column =
                ScreenRects::Of(*static_cast<const RectTransform*>(list->transform()));
            EXPECT_TRUE(ScreenRects::Inside(column, panel));
            for (const Ref<UIStaticsNode>& row : list->m_nodes)
                for (const Graphic* g : row->GetComponentsInChildren<Graphic>()) {
                    // Only the part left by the masks counts, so a row may slide in from outside
                    // its column as long as it is cut there. A graphic without a mask is judged by
                    // its whole rectangle.
                    const auto clip = RectMask::ClipOf(g->gameObject());
                    const Rect shown = clip ? g->screenRect().Overlap(*clip) : g->screenRect();
                    // A graphic cut away entirely shows nothing, so where it stands does not
                    // matter.
                    if (shown.width <= 0.0f || shown.height <= 0.0f) continue;
                    EXPECT_TRUE(ScreenRects::Inside(shown, column))
                        << g->gameObject()->name() << " of a row of " << list->gameObject()->name()
                        << " shows at " << ScreenRects::Describe(shown);
                }
        }
    }
    // At rest every row stands whole in its column, and the value bars with their labels and
    // totals in the panel, below both columns.
    const Rect panel =
        ScreenRects::Of(*static_cast<RectTransform*>(result->transform()->Find("Lists")));
    const Rect lists =
        ScreenRects::Of(*static_cast<const RectTransform*>(result->m_playerList->transform()));
    for (const char* part : {"GetBar", "GetBarLabel", "GiveBar", "GiveBarLabel"}) {
        Graphic* g = Shown(part);
        ASSERT_TRUE(g) << part;
        EXPECT_TRUE(ScreenRects::Inside(g->screenRect(), panel))
            << part << " at " << ScreenRects::Describe(g->screenRect());
        EXPECT_LE(g->screenRect().yMax(), lists.yMin() + 0.5f) << part << " below the lists";
    }
    for (const UIRankList* list : {result->m_playerList.get(), result->m_oppList.get()}) {
        const Rect column = ScreenRects::Of(*static_cast<const RectTransform*>(list->transform()));
        // Without this an empty list would pass, as the loop below would have nothing to check.
        ASSERT_FALSE(list->m_nodes.empty());
        for (const Ref<UIStaticsNode>& row : list->m_nodes)
            EXPECT_TRUE(ScreenRects::Inside(
                ScreenRects::Of(*static_cast<const RectTransform*>(row->transform())), column));
    }
}

// Each shape becomes a test case of its own, with the shape's name at the end of the test name,
// such as Phone540x960, so a failure names its screen.
INSTANTIATE_TEST_SUITE_P(EveryShape, PagesResultLayout, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });
