#include <cmath>
#include <initializer_list>

#include "content/trading/IngameUiFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/trading/TradeMeter.h"
#include "game/ui/ZevMovOnEnable.h"

namespace {

class TradingMeter : public IngameUiFixture {
protected:
    void Start() {
        UseCatalogue({Toy(0, 100), Toy(1, 200)});
        Own({0, 1});
        LoadUiRound();
        meter = lm->m_tradeMeter;
    }
    // Only these prices on the desk.
    void Desk(std::initializer_list<int> mine, std::initializer_list<int> theirs) {
        player->m_sentOutObjs.clear();
        opp->m_sentOutObjs.clear();
        for (int p : mine) Priced(player, p);
        for (int p : theirs) Priced(opp, p);
    }
    float IndicatorY() const { return meter->m_indicator->anchoredPosition().y; }
    TradeMeter* meter = nullptr;
};

TEST_F(TradingMeter, TheIndicatorShowsThePlayersMoneyFactor) {
    Start();
    const float end = meter->m_bar->rect().height / 2.0f - TradeMeter::END_MARGIN;
    ASSERT_GT(end, 100.0f);
    struct Case {
        std::initializer_list<int> mine, theirs;
        float target;  // as a share of the way to the top end
    } cases[] = {
        {{}, {}, 0.0f},         // nothing of value either side: factor 1, the middle
        {{100}, {100}, 0.0f},   // even
        {{100}, {300}, 1.0f},   // three times what is given: the top end
        {{100}, {1000}, 1.0f},  // more still stays there
        {{300}, {100}, -1.0f},  // a third: the bottom end
        {{100}, {200}, 0.5f},   // twice
        {{200}, {100}, -0.5f},  // half
        {{100}, {}, -1.0f},     // given for nothing
        {{}, {100}, 1.0f},      // received for nothing (factor 100)
    };
    for (const Case& c : cases) {
        Desk(c.mine, c.theirs);
        const float target = c.target * end;
        // It moves at most 300 units a second, and gets there.
        float last = IndicatorY();
        int frames = 0;
        while (std::fabs(IndicatorY() - target) > 1e-3f && frames < 240) {
            StepFrames(1);
            ++frames;
            EXPECT_LE(std::fabs(IndicatorY() - last), TradeMeter::INDICATOR_SPEED / 60.0f + 1e-3f);
            last = IndicatorY();
        }
        EXPECT_NEAR(IndicatorY(), target, 1e-3f) << c.target;
        StepFrames(3);
        EXPECT_NEAR(IndicatorY(), target, 1e-3f) << "and stays";
    }
}

TEST_F(TradingMeter, ItSlidesInWithTheRoundAndOutAtItsEnd) {
    Start();
    ZevMovOnEnable* mov = meter->m_movHelper;
    EXPECT_FALSE(mov->gameObject()->activeSelf()) << "hidden before the round starts";
    lm->OnGameStart();
    EXPECT_TRUE(mov->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([mov] { return mov->IsFinished(); }, 180));
    meter->SetOut();
    ASSERT_TRUE(StepUntil([mov] { return mov->m_factor < 0.01f; }, 180));
    EXPECT_NEAR(mov->transform()->localPosition().x, mov->m_orgPos.x + mov->m_offsetOut.x, 5.0f);
}

}  // namespace
