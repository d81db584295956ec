/*
 * Checks that the review service is asked at most once per installation. ShowReview stores the
 * rated flag first and then waits over several frames for the request and the launch, which the
 * fake answers only when told to.
 */
#include <memory>

#include "engine/prefs/Prefs.h"
#include "game/services/ZevInAppReview.h"
#include "support/EngineHarness.h"
#include "support/FakeReview.h"

namespace {

class ServicesInAppReview : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        auto f = std::make_unique<FakeReview>();
        // Taken before the move, because InAppReview owns the fake afterwards.
        fake = f.get();
        InAppReview::Set(std::move(f));
        review = ZevInAppReview::Instance();
    }
    FakeReview* fake = nullptr;
    ZevInAppReview* review = nullptr;
};

TEST_F(ServicesInAppReview, TheFlagIsStoredBeforeTheRequestAndAnErrorNeverAsksAgain) {
    fake->requestError = "store unavailable";
    EXPECT_FALSE(ZevInAppReview::IsRated());
    review->ShowReview();
    EXPECT_TRUE(ZevInAppReview::IsRated()) << "stored before the service answered";
    EXPECT_EQ(fake->requests, 1);
    StepFrames(3);
    fake->AnswerRequest();
    StepFrames(3);
    EXPECT_EQ(fake->launches, 0) << "an error shows nothing";
    EXPECT_TRUE(ZevInAppReview::IsRated());
    // The stored flag stops this call before it reaches the service: neither a second request nor
    // a second client appears, even though the first attempt showed nothing.
    review->ShowReview();
    StepFrames(3);
    EXPECT_EQ(fake->requests, 1);
    EXPECT_EQ(fake->clients, 1);
}

TEST_F(ServicesInAppReview, AFlowIsLaunchedOnceItsRequestAnswers) {
    review->ShowReview();
    StepFrames(2);
    EXPECT_EQ(fake->launches, 0) << "waits for the answer";
    fake->AnswerRequest();
    StepFrames(2);
    EXPECT_EQ(fake->launches, 1);
    fake->FinishLaunch();
    StepFrames(2);
    review->ShowReview();
    EXPECT_EQ(fake->requests, 1) << "once per installation";
    EXPECT_EQ(Prefs::GetInt(ZevInAppReview::RATED_KEY, 0), 1);
}

}  // namespace
