/*
 * Plays the review flow as a game would: create a client, request a flow, launch it, then tap a
 * choice in the dialog. The request is answered inside the call, while the launch reports back
 * once the dialog is dismissed. An event system is set up first, because the choice is made with
 * an injected tap.
 */
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "sdk/review/LocalReview.h"
#include "support/EngineHarness.h"

namespace {

class SdkLocalReview : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        engine().scenes().persistent().CreateObject("EventSystem")->AddComponent<EventSystem>();
    }
    // Looks under the open dialog, so a review must be showing; gives null when no button has the
    // name.
    Button* Find(const std::string& name) {
        for (Button* b : review.dialog()->gameObject()->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    LocalReview review;
};

TEST_F(SdkLocalReview, TheDialogOffersFiveStarsAndNotNowAndAnyChoiceEndsTheFlow) {
    // Both rounds use the same review object, so the second also shows that the dialog can open
    // again after it was dismissed.
    for (const char* choice : {"NotNowButton", "Star4"}) {
        SCOPED_TRACE(choice);
        auto client = review.CreateClient();
        ReviewFlowResult flow;
        bool answered = false, done = false;
        client->RequestReviewFlow([&](const ReviewFlowResult& r) {
            flow = r;
            answered = true;
        });
        ASSERT_TRUE(answered);
        ASSERT_TRUE(flow.ok());
        client->LaunchReviewFlow(flow, [&] { done = true; });
        StepFrames(1);
        ASSERT_TRUE(review.IsShowing());
        for (int i = 1; i <= 5; ++i) EXPECT_NE(Find("Star" + std::to_string(i)), nullptr);
        Button* b = Find(choice);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(done);
        Tap(b->GetComponent<Graphic>()->screenRect().center());
        EXPECT_TRUE(done);
        EXPECT_FALSE(review.IsShowing());
    }
}

}  // namespace
