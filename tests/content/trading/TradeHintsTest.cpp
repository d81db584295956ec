#include <string>

#include "content/trading/IngameUiFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/meta/UserData.h"
#include "game/trading/ButtonHandler.h"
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
    Start(5);
    EXPECT_EQ(Shown(), "");
    lm->OnGameStart();
    Put({0}, {2});
    StepFrames(1);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(CountersShown());
}

}  // namespace
