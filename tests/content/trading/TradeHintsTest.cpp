#include <memory>
#include <string>

#include "content/trading/IngameUiFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/meta/UserData.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/RoundScreens.h"
#include "game/trading/TradeHints.h"
#include "game/trading/TradeMeter.h"
#include "game/trading/TradingDesk.h"

namespace {

using Button = CharacterEntity::Button;

class TradeHintsRound : public IngameUiFixture {
protected:
    void Start(int trade) {
        UseCatalogue({Toy(0, 100), Toy(1, 250), Toy(2, 400)});
        Own({0, 1});
        UserData::SetTrade(trade);
        LoadUiRound();
        hints = lm->m_tradeMeter->transform()->parent()->GetComponentInChildren<TradeHints>();
        ASSERT_TRUE(hints);
        StepFrames(1);
    }
    // The hint on screen, or empty when none shows.
    std::string Shown() const {
        return hints->m_hintHolder->activeInHierarchy() ? hints->m_hintText->text : std::string();
    }
    bool CountersShown() const { return hints->m_deskCounters->activeInHierarchy(); }

    TradeHints* hints = nullptr;
};

TEST_F(TradeHintsRound, AFirstTradeSaysWhatToDoNextUntilTheRoundCloses) {
    Prefs::SetInt(TradeHints::METER_HINT_SHOWN, 1);  // the meter was explained before
    Start(1);
    EXPECT_EQ(Shown(), TradeHints::DRAG_HINT);
    EXPECT_FALSE(CountersShown()) << "nothing to count on an empty desk";

    lm->OnGameStart();
    Put({0}, {});
    StepFrames(1);
    EXPECT_EQ(Shown(), TradeHints::ACCEPT_HINT);
    EXPECT_TRUE(CountersShown());

    // Once the player has accepted, the next move is the opponent's.
    player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(Button::V);
    StepFrames(1);
    EXPECT_EQ(Shown(), "");

    Put({}, {2});
    TakeButtons(Button::V, Button::V);
    ASSERT_TRUE(lm->IsGameFinished());
    StepFrames(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(CountersShown()) << "the toys are leaving for the bins";
}

TEST_F(TradeHintsRound, LaterTradesShowNoHintButKeepTheCounters) {
    Prefs::SetInt(TradeHints::METER_HINT_SHOWN, 1);  // the meter was explained before
    Start(5);
    EXPECT_EQ(Shown(), "");
    lm->OnGameStart();
    Put({0}, {2});
    StepFrames(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(CountersShown());
}

// A page over the desk, as far as the round can tell.
class PageUp : public RoundScreens {
public:
    explicit PageUp(const bool* up) : m_up(up) {}
    bool HaveModalNode() const override { return *m_up; }

private:
    const bool* m_up;
};

// The meter is explained the first time toys lie on the desk, for a few seconds of the player's
// attention (not under a page), and never again, not even in a later round.
TEST_F(TradeHintsRound, TheMeterIsExplainedOnceThePlayerSeesItMatter) {
    Start(5);
    bool pageUp = false;
    RoundScreens::Set(std::make_unique<PageUp>(&pageUp));
    lm->OnGameStart();
    StepFrames(1);
    EXPECT_EQ(Shown(), "") << "nothing on the desk: the meter says nothing yet";
    Put({0}, {});
    StepFrames(1);
    EXPECT_EQ(Shown(), TradeHints::METER_HINT);
    EXPECT_EQ(Prefs::GetInt(TradeHints::METER_HINT_SHOWN, 0), 1);

    // Under a page it hides, and the time there does not count.
    StepFrames(60);
    pageUp = true;
    StepFrames(60 * 5);
    EXPECT_EQ(Shown(), "");
    pageUp = false;
    StepFrames(1);
    EXPECT_EQ(Shown(), TradeHints::METER_HINT);
    StepFrames(static_cast<int>(60 * (TradeHints::METER_HINT_TIME - 1.0f)) - 10);
    EXPECT_EQ(Shown(), TradeHints::METER_HINT);
    StepFrames(20);
    EXPECT_EQ(Shown(), "");

    // The next round (the scene built again) keeps it to itself.
    LoadUiRound();
    hints = lm->m_tradeMeter->transform()->parent()->GetComponentInChildren<TradeHints>();
    lm->OnGameStart();
    Put({0}, {});
    StepFrames(30);
    EXPECT_EQ(Shown(), "");
}

// On a first trade the meter's hint comes between the two steps: once the toy is down it
// explains the meter, then says what to press.
TEST_F(TradeHintsRound, OnAFirstTradeTheMeterHintComesBeforeThePress) {
    Start(1);
    EXPECT_EQ(Shown(), TradeHints::DRAG_HINT);
    lm->OnGameStart();
    Put({0}, {});
    StepFrames(1);
    EXPECT_EQ(Shown(), TradeHints::METER_HINT);
    StepFrames(static_cast<int>(60 * TradeHints::METER_HINT_TIME) + 2);
    EXPECT_EQ(Shown(), TradeHints::ACCEPT_HINT);
}

TEST_F(TradeHintsRound, WhileTheOpponentWantsMoreABubbleAndTheHintSaySoOnEveryTrade) {
    const struct {
        const char* name;
        int trade;
        bool meterSeen;
    } rows[] = {
        {"a first trade, over its accept hint", 1, true},
        {"a first trade, over the meter hint", 1, false},
        {"a later trade without other hints", 5, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Prefs::SetInt(TradeHints::METER_HINT_SHOWN, row.meterSeen ? 1 : 0);
        Start(row.trade);
        SceneObject* bubble = hints->m_wantMoreBubble;
        ASSERT_TRUE(bubble);
        lm->OnGameStart();
        Put({0}, {});
        StepFrames(1);
        EXPECT_FALSE(bubble->activeInHierarchy());
        EXPECT_NE(Shown(), TradeHints::WANT_MORE_HINT);

        opp->m_buttonHandler->m_currButton = opp->m_buttonHandler->GetButton(Button::PLUS);
        StepFrames(1);
        EXPECT_TRUE(bubble->activeInHierarchy());
        EXPECT_EQ(Shown(), TradeHints::WANT_MORE_HINT);
        StepFrames(300);
        EXPECT_TRUE(bubble->activeInHierarchy()) << "it holds as long as the choice stands";
        EXPECT_EQ(Shown(), TradeHints::WANT_MORE_HINT);

        opp->m_buttonHandler->m_currButton = opp->m_buttonHandler->GetButton(Button::V);
        StepFrames(1);
        EXPECT_FALSE(bubble->activeInHierarchy());
        EXPECT_NE(Shown(), TradeHints::WANT_MORE_HINT);

        opp->m_buttonHandler->m_currButton = opp->m_buttonHandler->GetButton(Button::PLUS);
        Put({}, {2});
        TakeButtons(Button::V, Button::V);
        ASSERT_TRUE(lm->IsGameFinished());
        StepFrames(1);
        EXPECT_FALSE(bubble->activeInHierarchy()) << "a closed round wants nothing";
    }
}

}  // namespace
