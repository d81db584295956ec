#include <string>

#include "content/pages/ResultScreenFixture.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "game/meta/UserData.h"
#include "game/pages/FakeRSManager.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/pages/UIHome.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/MCounter.h"

namespace {

using B = CharacterEntity::Button;

// What a trade leaves in the store.
struct Stored {
    std::string collection;
    int trade = 0, level = 0, stars = 0, rank = 0;
    bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stored& s) {
    return os << "trade " << s.trade << ", level " << s.level << ", stars " << s.stars << ", rank "
              << s.rank << ", " << s.collection;
}

class WrapUp : public ResultScreenFixture {
protected:
    struct Run {
        int frames = 0;
        Stored stored;
    };

    // A good trade from the last press to the next trade's home page. The player presses each
    // page's way on as soon as it is shown; an impatient one also taps the middle of the screen
    // once the closing has begun, while the result's lists count and while the leaderboard
    // climbs.
    Run PlayTrade(bool impatient) {
        Start();
        Put({0}, {3, 4});  // give 100, get 250 + 300
        const int from = Time::frameCount();
        TakeButtons(B::V, B::V);
        EXPECT_TRUE(lm->IsGameFinished());
        Ref<LevelManager> round(lm);
        UIHandler* ui = UIHandler::I();
        const Vector2 middle(540.0f, 960.0f);
        const bool reached = StepUntil(
            [&] {
                if (!round && LevelManager::I() && ui->IsCurrMenu<UIHome>()) return true;
                UIPage* top = ui->GetCurrMenu();
                if (round && !round->IsClosingDone()) {
                    if (impatient && Time::frameCount() > from + 1) Tap(middle);
                } else if (ui->IsCurrMenu<UIResult2>() && top->TakesClicks()) {
                    bool counting = false;
                    for (MCounter* c : top->GetComponentsInChildren<MCounter>())
                        counting = counting || c->IsCounting();
                    if (counting && impatient)
                        Tap(middle);
                    else if (!counting)
                        Press(top, "NoThanksButton");
                } else if (ui->IsCurrMenu<UIFakeLeaderboard>() && top->TakesClicks()) {
                    if (top->IsPlayingOut() && impatient)
                        Tap(middle);
                    else if (!top->IsPlayingOut())
                        Press(top, "NextButton");
                }
                return false;
            },
            60 * 60);
        EXPECT_TRUE(reached) << "the next home page comes";
        EXPECT_EQ(Time::timeScale(), 1.0f) << "the next trade runs at its own pace";
        Run run;
        run.frames = Time::frameCount() - from;
        run.stored = {CharacterEntity::SaveData::Load().ToJson().dump(),
                      UserData::GetCurrentTrade(), UserData::GetLastLevel(),
                      UserData::GetTotalStar(), FakeRSManager::GetRank()};
        return run;
    }

    // Presses the shown button of that name, as a finger would.
    void Press(UIPage* page, const std::string& name) {
        for (Button* b : page->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy() &&
                b->IsInteractable()) {
                Tap(b->GetComponent<Graphic>()->screenRect().center());
                return;
            }
    }
};

TEST_F(WrapUp, TapsHurryATradeToTheNextHomePageWithTheSameOutcomeStored) {
    const Run watched = PlayTrade(false);
    // The same trade again in a fresh engine, tapped through.
    TearDown();
    SetUp();
    const Run tapped = PlayTrade(true);
    std::printf("from the last press to the next home page: %d frames watched, %d tapped\n",
                watched.frames, tapped.frames);
    EXPECT_EQ(tapped.stored, watched.stored);
    EXPECT_LT(tapped.frames * 3, watched.frames);
    // Untouched, the closing and the leaderboard keep their pace.
    EXPECT_GT(watched.frames, 60 * 12);
}

}  // namespace
