/*
 * Runs the local ad network inside a headless engine, from load to display to closing tap, and
 * checks the events it delivers. The fixture installs a network as the current mediation service
 * and records the type of each event in order. Loads finish after a delay counted in engine time,
 * and events come out while the engine steps, so the tests step frames between a call and its
 * check. Closing goes through injected taps on the real button, which is why the fixture adds an
 * event system.
 */
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "support/EngineHarness.h"

namespace {

using Card = LocalAdNetwork::Card;

// The local network in a headless engine with an event system, recording what it delivers.
class SdkLocalAds : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        SceneObject* es = engine().scenes().persistent().CreateObject("EventSystem");
        es->AddComponent<EventSystem>();
        // Fill rate 1, a load delay of 0.5 s (30 frames) and seed 9.
        Use(LocalAdNetwork::Settings{1.0f, 0.5f, 9});
    }
    void Use(LocalAdNetwork::Settings settings) {
        auto network = std::make_unique<LocalAdNetwork>(settings);
        // AdMediation owns the network after Set, so this pointer is borrowed and has to be taken
        // before the move.
        ads = network.get();
        AdMediation::Set(std::move(network));
        events.clear();
        // Subscribing comes before Init so that nothing sent from then on is missed.
        ads->Subscribe([this](const AdEvent& e) { events.push_back(e.type); });
        ads->Init("7bd2f05ce");
    }
    bool Saw(AdEventType t) const {
        for (AdEventType e : events)
            if (e == t) return true;
        return false;
    }
    // A missing button ends this helper but not the test that called it. The tap steps two frames,
    // which also gives the closing event time to arrive.
    void TapClose() {
        ASSERT_NE(ads->closeButton(), nullptr);
        Tap(ads->closeButton()->GetComponent<Graphic>()->screenRect().center());
    }

    LocalAdNetwork* ads = nullptr;
    std::vector<AdEventType> events;
};

TEST_F(SdkLocalAds, LoadsCompleteAfterTheDelayAsTheFillRateSays) {
    ads->LoadInterstitial();
    // 20 frames are 0.33 s, short of the 0.5 s delay; the 15 after them make 0.58 s. The rewarded
    // video loads by itself, without a call.
    StepFrames(20);
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    StepFrames(15);
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    EXPECT_TRUE(Saw(AdEventType::InterstitialReady));

    Use(LocalAdNetwork::Settings{0.0f, 0.0f, 9});
    ads->LoadInterstitial();
    StepFrames(5);
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_TRUE(Saw(AdEventType::InterstitialFailedToLoad));
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());

    // Half the loads fill, on the network's own seeded stream.
    Use(LocalAdNetwork::Settings{0.5f, 0.0f, 9});
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        ads->LoadInterstitial();
        StepFrames(1);
        filled += ads->IsInterstitialReady();
        // A filled ad has to be shown and closed, or it would still be ready in the next round and
        // be counted as another fill. The close button takes 3 s to appear, hence 181 frames.
        if (ads->IsInterstitialReady()) {
            ads->ShowInterstitial("");
            StepFrames(60 * 3 + 1);
            TapClose();
        }
    }
    // Of 200 loads about 100 should fill, with a standard deviation near 7, so these bounds lie
    // about four deviations out.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(SdkLocalAds, EventsArriveOnTheNextStepNeverInsideACall) {
    ads->ShowRewardedVideo("");  // nothing loaded yet
    EXPECT_TRUE(events.empty());
    StepFrames(1);
    // One frame is too short for the 0.5 s load to finish, so the failure is the sole event.
    EXPECT_EQ(events, std::vector<AdEventType>{AdEventType::RewardedVideoFailedToShow});
}

TEST_F(SdkLocalAds, AWatchedVideoRewardsThenCloses) {
    ASSERT_TRUE(StepUntil([this] { return ads->IsRewardedVideoAvailable(); }, 60));
    // Drops what was recorded during the load, because the list at the end is compared whole.
    events.clear();
    ads->ShowRewardedVideo("");
    StepFrames(1);
    EXPECT_EQ(ads->card(), Card::RewardedVideo);
    EXPECT_EQ(ads->countdownLabel()->text, "Reward in 5");
    EXPECT_NE(ads->closeButton(), nullptr) << "a video may be closed at any time";
    // With the frame already run this passes the 5 s countdown. The video is then watched, but the
    // card stays up until it is closed.
    StepFrames(60 * 5);
    EXPECT_TRUE(ads->videoWatched());
    EXPECT_FALSE(Saw(AdEventType::RewardedVideoClosed));
    TapClose();
    EXPECT_EQ(ads->card(), Card::None);
    const std::vector<AdEventType> expected{AdEventType::RewardedVideoAvailabilityChanged,
                                            AdEventType::RewardedVideoOpened,
                                            AdEventType::RewardedVideoStarted,
                                            AdEventType::RewardedVideoEnded,
                                            AdEventType::RewardedVideoRewarded,
                                            AdEventType::RewardedVideoClosed};
    EXPECT_EQ(events, expected);
    // The network has the next one ready after its delay.
    EXPECT_TRUE(StepUntil([this] { return ads->IsRewardedVideoAvailable(); }, 40));
}

TEST_F(SdkLocalAds, AnEarlyCloseSendsNoReward) {
    ASSERT_TRUE(StepUntil([this] { return ads->IsRewardedVideoAvailable(); }, 60));
    ads->ShowRewardedVideo("");
    StepFrames(60 * 2);
    TapClose();
    // Long enough for the full countdown to have run out, so a reward still pending after the
    // close would show up here.
    StepFrames(60 * 5);
    EXPECT_TRUE(Saw(AdEventType::RewardedVideoClosed));
    EXPECT_FALSE(Saw(AdEventType::RewardedVideoRewarded));
}

TEST_F(SdkLocalAds, AnInterstitialCanBeClosedAfterThreeSeconds) {
    ads->LoadInterstitial();
    ASSERT_TRUE(StepUntil([this] { return ads->IsInterstitialReady(); }, 60));
    ads->ShowInterstitial("");
    // 178 frames are just under 3 s, so there is no button yet; three more make 181 and bring it
    // up.
    StepFrames(60 * 3 - 2);
    EXPECT_EQ(ads->card(), Card::Interstitial);
    EXPECT_EQ(ads->closeButton(), nullptr);
    StepFrames(3);
    TapClose();
    EXPECT_EQ(ads->card(), Card::None);
    EXPECT_TRUE(Saw(AdEventType::InterstitialOpened));
    EXPECT_TRUE(Saw(AdEventType::InterstitialClosed));
    EXPECT_FALSE(ads->IsInterstitialReady()) << "a shown interstitial is used up";
}

TEST_F(SdkLocalAds, TheDisplayedBannerReservesTheBottomOfTheScreen) {
    ads->LoadBanner(BannerSize::Banner, BannerPosition::Bottom, "DefaultBanner");
    // Asking for the banner before it has loaded is allowed: the request is kept, and the banner
    // appears when the load completes after 30 frames.
    ads->DisplayBanner();
    EXPECT_EQ(Canvas::BottomInset(), 0) << "not loaded yet";
    StepFrames(31);
    EXPECT_TRUE(ads->bannerVisible());
    EXPECT_EQ(Canvas::BottomInset(), 144);  // 7.5 % of 1920
    ads->HideBanner();
    StepFrames(1);
    EXPECT_EQ(Canvas::BottomInset(), 0);
}

}  // namespace
