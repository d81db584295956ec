/*
 * Sends requests for rewarded videos through the game manager and checks which caller's callback
 * gets which outcome, and when. A test asks for a video with a recording callback, emits the
 * network's events by hand, then steps frames, because the manager delivers the outcome from a
 * later frame and not from the event itself. The recorded outcomes are compared as a whole list,
 * so a missing, doubled or misdirected call fails. One request is held at a time, and a newer one
 * takes over its callback.
 */
#include <vector>

#include "AdsFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/trading/PBGameManager.h"

namespace {

// The game manager of a game scene over the scheduler and the scriptable network, a video
// available.
class ServicesGameManager : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        SceneObject* obj = engine().CreateObject("GameManager");
        gm = obj->AddComponent<PBGameManager>();
        sdk->SetVideoAvailable(true);
    }
    // A callback that records its outcomes under a name.
    ZevGameManager::OnRewaredCallBack Record(int who) {
        // The callback writes into the fixture through this, so it must not outlive the test; who
        // is copied, so each callback keeps its own number.
        return [this, who](bool success) { outcomes.push_back({who, success}); };
    }
    struct Outcome {
        int who;
        bool success;
        // EXPECT_EQ needs this to compare whole lists of outcomes.
        bool operator==(const Outcome&) const = default;
    };

    PBGameManager* gm = nullptr;
    std::vector<Outcome> outcomes;
};

TEST_F(ServicesGameManager, TheOrderOfRewardAndCloseDecidesTheOutcome) {
    // Each row: events, frames between them, the outcome delivered.
    const struct {
        const char* name;
        std::vector<AdEventType> events;
        // Stepped after each event, the last one included. At 60 frames a second, 3 frames are
        // 0.05 s, inside the tenth of a second the manager waits after a close; 30 frames are 0.5
        // s, well past it.
        int framesBetween;
        bool success;
    } rows[] = {
        {"reward before close",
         {AdEventType::RewardedVideoRewarded, AdEventType::RewardedVideoClosed},
         1,
         true},
        {"reward just after close",
         {AdEventType::RewardedVideoClosed, AdEventType::RewardedVideoRewarded},
         3,
         true},
        {"reward too late",
         {AdEventType::RewardedVideoClosed, AdEventType::RewardedVideoRewarded},
         30,
         false},
        {"close without reward", {AdEventType::RewardedVideoClosed}, 0, false},
        {"failed to show", {AdEventType::RewardedVideoFailedToShow}, 0, false},
    };
    // Counts up with each row, so a callback left over from an earlier row would show up under the
    // wrong number.
    int who = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        outcomes.clear();
        ASSERT_TRUE(gm->ShowVideoAds(static_cast<int>(PBGameManager::VideoPlace::FreeSpecialFidget),
                                     -1, Record(++who)));
        EXPECT_TRUE(gm->IsShowingAds());
        // The place is kept as its plain number, 7 for FreeSpecialFidget, while the request is
        // open, and goes back to -1 once the outcome is delivered.
        EXPECT_EQ(gm->m_videoAdsPosition, 7);
        for (AdEventType e : row.events) {
            sdk->Emit(e);
            StepFrames(row.framesBetween);
        }
        StepFrames(30);
        // Exactly one entry: a reward that arrives too late must not add a second outcome to the
        // failure already delivered.
        EXPECT_EQ(outcomes, (std::vector<Outcome>{{who, row.success}}));
        EXPECT_FALSE(gm->IsShowingAds());
        EXPECT_EQ(gm->m_videoAdsPosition, -1);
        EXPECT_FALSE(gm->m_rewaredCallBack) << "cleared once called";
        EXPECT_FALSE(ads->m_showingVideoAdd);
    }
}

TEST_F(ServicesGameManager, TheOutcomeWaitsForATenthOfASecondAfterTheClose) {
    gm->ShowVideoAds(4, -1, Record(1));
    StepFrames(10);
    sdk->Emit(AdEventType::RewardedVideoClosed);
    StepFrames(5);  // 5/60 s of the finished state
    EXPECT_TRUE(outcomes.empty());
    // 5 + 3 = 8 frames, about 0.13 s, which is past the tenth of a second.
    StepFrames(3);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{1, false}}));
}

TEST_F(ServicesGameManager, ACompletedRequestRestartsTheClockAndAsksForANewVideo) {
    gm->ShowVideoAds(4, -1, Record(1));
    Seconds(7);
    sdk->Emit(AdEventType::RewardedVideoClosed);
    StepFrames(10);
    // The clock restarts at the current game time in whole seconds. Only the few frames around the
    // video count, a fraction of a second that becomes 0; had the seven seconds counted, this
    // would be 7.
    EXPECT_EQ(ads->m_lastAdsTime, 0) << "the seven seconds under the video were no game time";
    EXPECT_FALSE(ads->m_showingVideoAdd);
}

// Place, extra data and callback are all replaced together, so the single video that ends is
// credited to the second caller.
TEST_F(ServicesGameManager, ASecondRequestTakesOverTheFirstOnesCallback) {
    gm->ShowVideoAds(4, 11, Record(1));
    gm->ShowVideoAds(5, 22, Record(2));
    EXPECT_EQ(gm->m_videoAdsPosition, 5);
    EXPECT_EQ(gm->m_videoAdsExtraData, 22);
    sdk->Emit(AdEventType::RewardedVideoRewarded);
    sdk->Emit(AdEventType::RewardedVideoClosed);
    StepFrames(30);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{2, true}})) << "the first requester is never called";
}

TEST_F(ServicesGameManager, ARequestWithoutAVideoStillTakesOverAWaitingOne) {
    gm->ShowVideoAds(4, -1, Record(1));
    // From here a request is refused, but the video of the first request is still open.
    sdk->videoAvailable = false;
    EXPECT_FALSE(gm->ShowVideoAds(6, -1, Record(2)));
    EXPECT_TRUE(gm->IsShowingAds()) << "the earlier request still waits";
    EXPECT_EQ(gm->m_videoAdsPosition, -1);
    sdk->Emit(AdEventType::RewardedVideoClosed);
    StepFrames(30);
    // The refused call had already put its callback in place, so caller 2 hears of the first
    // video's end although it was told false, and caller 1 hears nothing.
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{2, false}}));
}

TEST_F(ServicesGameManager, AShowTheNetworkNeverAnswersLeavesTheManagerWaiting) {
    EXPECT_TRUE(gm->ShowVideoAds(8, -1, Record(1)));
    // There is no time limit on the wait: only an event from the network, not the passing of time,
    // ends a request.
    Seconds(60);
    EXPECT_TRUE(gm->IsShowingAds());
    EXPECT_TRUE(outcomes.empty());
    // The next request replaces the callback; its outcome goes there.
    EXPECT_TRUE(gm->ShowVideoAds(8, -1, Record(2)));
    sdk->Emit(AdEventType::RewardedVideoClosed);
    StepFrames(30);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{2, false}}));
}

// Two separate reasons to refuse: the scheduler's own switch, and a network with nothing to show.
// In both the caller has to go by the return value, since with no video open the callback is not
// called later either.
TEST_F(ServicesGameManager, NoVideoOrTheVideoSwitchOffRefusesTheRequest) {
    ads->NoVideo = true;
    EXPECT_FALSE(gm->ShowVideoAds(3, -1, Record(1)));
    ads->NoVideo = false;
    sdk->videoAvailable = false;
    EXPECT_FALSE(gm->ShowVideoAds(3, -1, Record(1)));
    EXPECT_FALSE(gm->IsShowingAds());
    EXPECT_EQ(sdk->Count("ShowRewardedVideo"), 0);
    StepFrames(30);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(ServicesGameManager, TheLiveManagerIsFoundUntilItGoes) {
    EXPECT_EQ(PBGameManager::I().get(), gm);
    EXPECT_EQ(ZevGameManager::I().get(), gm);
    engine().Destroy(gm->gameObject());
    // The lookup is checked after a frame, once the destruction has gone through; gm points to a
    // dead component from then on.
    StepFrames(1);
    EXPECT_FALSE(ZevGameManager::I());
}

}  // namespace
