/*
 * Checks the ad scheduler and its mediation adapter against a scripted network that records each
 * call it gets. Calls go from the scheduler through the adapter to the network, and events emitted
 * by the test come back the other way, changing the adapter's status, the scheduler's clock and
 * the result of a video. The tests therefore alternate between asking, emitting an event and
 * counting the recorded calls. Set-up has already made one interstitial request, so load counts
 * start at one and not at zero.
 */
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "engine/core/Clock.h"

namespace {

using Status = ZevMediationAdsHandler::AdStatus;

class ServicesMediationAds : public AdsFixture {};

TEST_F(ServicesMediationAds, StartUpInitialisesTheNetworkAfterTheFirstRequests) {
    ASSERT_EQ(ads->m_adsList.size(), 1u);
    EXPECT_EQ(ads->m_adsList.front(), adapter);
    EXPECT_EQ(adapter->m_adsType, ZevAdsEntity::Ads::Mediation);
    // The scheduler's first interstitial request reaches the network before its start-up.
    const std::vector<std::string> expected{"LoadInterstitial", "Init 7bd2f05ce",
                                            "LoadBanner DefaultBanner"};
    // The whole list is compared, so both the order and the absence of further calls at start-up
    // are checked.
    EXPECT_EQ(sdk->calls, expected);
    EXPECT_TRUE(sdk->bannerAtBottom);
    EXPECT_FALSE(sdk->bannerShown) << "loading does not display the banner";
    EXPECT_TRUE(Logged("ads: advertiser id fake-advertiser"));
    EXPECT_TRUE(Logged("fake-1.0"));
}

// A new ad is refused while a load is pending, while a loaded one is unused and while one is on
// screen. Every other status, a failure or an untouched start included, allows a request.
TEST_F(ServicesMediationAds, ShouldGetNewAdOnlyWhenNothingIsPendingOrOnScreen) {
    const struct {
        Status status;
        bool answer;
    } rows[] = {{Status::Invalid, true},
                {Status::Requesting, false},
                {Status::Loaded, false},
                {Status::FailedToLoad, true},
                {Status::Opened, false},
                {Status::Started, false},
                {Status::Closed, true},
                {Status::Shown, false},
                {Status::LeavingApplication, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(ZevMediationAdsHandler::StatusName(row.status));
        EXPECT_EQ(adapter->ShouldGetNewAd(row.status), row.answer);
        EXPECT_TRUE(Logged(std::string("ShouldGetNewAd ") +
                           ZevMediationAdsHandler::StatusName(row.status)));
    }
}

TEST_F(ServicesMediationAds, RepeatedRequestsReachTheNetworkOnlyWhenANewAdIsDue) {
    // This is the request made during start-up; the two calls below find it pending and add
    // nothing to the count.
    EXPECT_EQ(adapter->m_interstitialStatus, Status::Requesting);
    adapter->RequestInterstitial();
    ads->RequestInterstitial();
    EXPECT_EQ(sdk->Count("LoadInterstitial"), 1) << "a load is pending";
    sdk->Emit(AdEventType::InterstitialFailedToLoad);
    EXPECT_EQ(adapter->m_interstitialStatus, Status::FailedToLoad);
    adapter->RequestInterstitial();
    EXPECT_EQ(sdk->Count("LoadInterstitial"), 2) << "a failed load is asked for again";
    sdk->FillInterstitial();
    EXPECT_EQ(adapter->m_interstitialStatus, Status::Loaded);
    ads->RequestInterstitial();
    adapter->RequestInterstitial();
    EXPECT_EQ(sdk->Count("LoadInterstitial"), 2) << "one is loaded";
    sdk->Emit(AdEventType::InterstitialOpened);
    EXPECT_EQ(adapter->m_interstitialStatus, Status::Opened);
    // A successful show already moves the status to Closed, without waiting for the close event,
    // so the next request is due from here on.
    sdk->Emit(AdEventType::InterstitialShowSucceeded);
    EXPECT_EQ(adapter->m_interstitialStatus, Status::Closed);
    sdk->interstitialReady = false;
    adapter->RequestInterstitial();
    EXPECT_EQ(sdk->Count("LoadInterstitial"), 3);
}

TEST_F(ServicesMediationAds, AnAdThatIsUpCountsAsShowingAndStopsGameTimeUntilItCloses) {
    const struct {
        const char* what;
        bool video;
        AdEventType ends;
        bool interstitial;  // counts as a showing interstitial while up
    } rows[] = {
        {"an interstitial that closes", false, AdEventType::InterstitialClosed, true},
        {"an interstitial the network cannot show", false, AdEventType::InterstitialShowFailed,
         true},
        {"a rewarded video that closes", true, AdEventType::RewardedVideoClosed, false},
        {"a rewarded video that fails to show", true, AdEventType::RewardedVideoFailedToShow,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both kinds are filled again for each row, so no row depends on what the one before has
        // used up.
        sdk->FillInterstitial();
        sdk->SetVideoAvailable(true);
        ASSERT_TRUE(row.video ? adapter->ShowRewardBasedVideo(false)
                              : adapter->ShowInterstitial(false));
        EXPECT_EQ(ads->IsInterstitialShowing(), row.interstitial);
        EXPECT_TRUE(ads->IsFullScreenAdUp());
        // The network's own start events keep it up.
        sdk->Emit(row.video ? AdEventType::RewardedVideoStarted
                            : AdEventType::InterstitialShowSucceeded);
        StepFrames(1);  // the frame it was shown in still ran
        const float before = Time::time();
        StepFrames(30);
        EXPECT_EQ(Time::time(), before) << "game time stands still under the ad";
        // Whether an ad is up cannot be read from m_interstitialStatus: a successful show sets
        // that to Closed, as the test above checks, while the ad still covers the screen.
        EXPECT_TRUE(ads->IsFullScreenAdUp());
        sdk->Emit(row.ends);
        EXPECT_FALSE(ads->IsFullScreenAdUp());
        StepFrames(2);
        EXPECT_GT(Time::time(), before) << "and runs again once it is gone";
        // Back at exactly 1 after each row, so stopping and restarting the time does not add up
        // over several ads.
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

// The first interstitial has to wait 30 s, later ones 20 s. A refused call does not restart the
// clock: after the refusal at 29 s one more second is enough, and likewise after the refusal at 19
// s.
TEST_F(ServicesMediationAds, TheClockNeedsThirtySecondsFirstThenTheFrequency) {
    sdk->FillInterstitial();
    ads->ResetTimer(0);
    Seconds(29);
    EXPECT_FALSE(ads->ShowInterstitial(true, false));
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);
    Seconds(1);
    EXPECT_TRUE(ads->ShowInterstitial(true, false));
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 1);
    EXPECT_TRUE(ads->m_firstAdShown);
    // The close also restarts the clock, so the 19 + 1 seconds below are counted from here.
    sdk->Emit(AdEventType::InterstitialClosed);  // game time runs again
    Seconds(19);
    EXPECT_FALSE(ads->ShowInterstitial(true, false));
    Seconds(1);
    EXPECT_TRUE(ads->ShowInterstitial(true, false)) << "after the first, 20 s are enough";
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 2);
}

// The flag is used up by the show it blocks. With true as the second argument a show does not wait
// for the clock, which is why the last call succeeds with no seconds stepped.
TEST_F(ServicesMediationAds, IgnoreInterstitialSkipsExactlyTheNextShow) {
    sdk->FillInterstitial();
    ads->IgnoreInterstitial = true;
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    EXPECT_FALSE(ads->IgnoreInterstitial);
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);
    EXPECT_TRUE(ads->ShowInterstitial(true, true));
}

// The name of the placement is passed on only when it is capped; otherwise the recorded call ends
// after the space, with no name.
TEST_F(ServicesMediationAds, ACappedPlacementIsShownByName) {
    sdk->capped = true;  // counts as loaded
    EXPECT_TRUE(ads->ShowInterstitial(false, true));
    EXPECT_EQ(sdk->calls.back(), "ShowInterstitial DefaultInterstitial");
    sdk->capped = false;
    sdk->interstitialReady = true;
    EXPECT_TRUE(ads->ShowInterstitial(false, true));
    EXPECT_EQ(sdk->calls.back(), "ShowInterstitial ");
}

TEST_F(ServicesMediationAds, NothingLoadedMeansNoShowAndANewRequest) {
    sdk->Emit(AdEventType::InterstitialFailedToLoad);
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    EXPECT_EQ(sdk->Count("ShowInterstitial"), 0);
    // One load from start-up and one from the refused show, which was free to ask again because
    // the first load had failed.
    EXPECT_EQ(sdk->Count("LoadInterstitial"), 2);
}

TEST_F(ServicesMediationAds, AClosedInterstitialRestartsTheClock) {
    Seconds(12);
    sdk->Emit(AdEventType::InterstitialClosed);
    // The clock holds whole seconds, so the game time is cut down in the same way before
    // comparing.
    EXPECT_EQ(ads->m_lastAdsTime, static_cast<int>(Time::time()));
    EXPECT_EQ(adapter->m_interstitialStatus, Status::Closed);
}

TEST_F(ServicesMediationAds, AdOnZeroHidesTheBannerWhileVideosKeepWorking) {
    ads->ShowBanner();
    EXPECT_TRUE(sdk->bannerShown);
    // Takes effect at once on a banner that is already up, not just on the next attempt to show
    // one.
    ZevGARemoteCfgs::SetAdOn(false);
    EXPECT_FALSE(sdk->bannerShown);
    ads->ShowBanner();
    EXPECT_FALSE(sdk->bannerShown) << "the scheduler no longer shows it";
    sdk->FillInterstitial();
    // The network does hold a filled interstitial; the scheduler reports none because ads are
    // switched off.
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    EXPECT_FALSE(ads->ShowInterstitial(true, true));
    sdk->SetVideoAvailable(true);
    EXPECT_TRUE(ads->IsRewardBasedVideoLoaded());
    ads->ShowRewardBasedVideo(false);
    EXPECT_EQ(sdk->Count("ShowRewardedVideo"), 1);
    EXPECT_TRUE(ads->m_showingVideoAdd);
}

TEST_F(ServicesMediationAds, PauseAndResumeReachTheNetwork) {
    engine().SendPause(true);
    engine().SendPause(false);
    EXPECT_EQ(sdk->Count("OnApplicationPause true"), 1);
    EXPECT_EQ(sdk->Count("OnApplicationPause false"), 1);
}

// Each row ends as finished, and only a reward makes it a success. The reward may come after the
// close and still turn the result round; the short wait of the game manager after a close leaves
// room for exactly that.
TEST_F(ServicesMediationAds, VideoEventsEndAsSuccessOnlyWithAReward) {
    const struct {
        const char* name;
        std::vector<AdEventType> events;
        bool success;
    } rows[] = {
        {"rewarded then closed",
         {AdEventType::RewardedVideoRewarded, AdEventType::RewardedVideoClosed},
         true},
        {"closed then rewarded",
         {AdEventType::RewardedVideoClosed, AdEventType::RewardedVideoRewarded},
         true},
        {"closed alone", {AdEventType::RewardedVideoClosed}, false},
        {"failed to show", {AdEventType::RewardedVideoFailedToShow}, false},
        {"demand-only closed", {AdEventType::DemandOnlyRewardedVideoClosed}, false},
    };
    sdk->SetVideoAvailable(true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one scheduler, so the result of the row before has to be wiped first;
        // otherwise the request would not start out as waiting.
        ads->ResetRewardedVideoFlags();
        ads->ShowRewardBasedVideo(false);
        ASSERT_EQ(ads->m_videoResult, ZevAdsHandler::VIDEO_AD_STATUS::WAITTING);
        // No frame passes between the events, so the result has to change within the event
        // handling itself.
        for (AdEventType e : row.events) sdk->Emit(e);
        EXPECT_TRUE(ads->IsRewaredVideoFinished());
        EXPECT_EQ(ads->IsRewaredVideoShown(), row.success);
    }
}

}  // namespace
