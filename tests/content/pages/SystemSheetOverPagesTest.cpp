#include <memory>

#include "content/ScreenStackTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/services/ZevInAppReview.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIZevRatePopup.h"
#include "sdk/review/LocalReview.h"
#include "support/EngineHarness.h"

namespace {

class PagesSystemSheet : public EngineHarness {};

// Leaving a good trade raises the review sheet while the leaderboard, a modal page, opens under
// it: the sheet stands for the system's own and must take the taps, not the page beneath.
TEST_F(PagesSystemSheet, TheReviewSheetTakesTheTapOverAModalPage) {
    LoadScene("Stack", [](Scene& s) { ScreenStackTemplate::Build(s); });
    auto local = std::make_unique<LocalReview>();
    LocalReview* review = local.get();
    InAppReview::Set(std::move(local));
    ASSERT_TRUE(UIZevRatePopup::ShowRatePopup());
    ASSERT_TRUE(UIHandler::I()->HaveModalNode());
    ZevInAppReview::Instance()->ShowReview();
    ASSERT_TRUE(StepUntil([review] { return review->IsShowing(); }, 30));
    StepFrames(2);
    Button* notNow = nullptr;
    for (Button* b : review->dialog()->gameObject()->GetComponentsInChildren<Button>())
        if (b->gameObject()->name() == "NotNowButton") notNow = b;
    ASSERT_TRUE(notNow);
    Tap(notNow->GetComponent<Graphic>()->screenRect().center());
    StepFrames(1);
    EXPECT_FALSE(review->IsShowing());
    EXPECT_TRUE(UIZevRatePopup::IsShowing()) << "the page under the sheet took no tap";
}

}  // namespace
