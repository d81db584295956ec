// Scratch: the autoplay bot over the canvas (deleted before hand-over).
#include "app/AutoPlayer.h"
#include "game/trading/IngameUiFixture.h"

namespace {
class ZzStripScratch : public IngameUiFixture {};

TEST_F(ZzStripScratch, Autoplay) {
    Own({0, 1, 2, 3, 4, 5});
    LoadUiRound();
    AutoPlayer bot(engine(), 7);
    int trades = 0;
    bot.onTradeFinished = [&](const AutoPlayer::TradeResult& r) {
        ++trades;
        std::printf("%s\n", AutoPlayer::FormatLine(r).c_str());
    };
    int extra = 0;
    for (int f = 0; f < 60 * 60 * 5 && trades < 5; ++f) {
        StepFrames(1);
        bot.OnFrameEnd();
        if (LevelManager::I && LevelManager::I->m_lvlEntity) {
            auto* p = LevelManager::I->m_lvlEntity->m_player.get();
            // count toys of the player that are alive but not landed and not carried
            (void)p;
        }
    }
    (void)extra;
    EXPECT_EQ(trades, 5);
    EXPECT_FALSE(bot.IsStuck());
}
}  // namespace
