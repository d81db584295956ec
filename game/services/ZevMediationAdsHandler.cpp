/*
 * Sits between the ad scheduler and the mediation network. Calls go straight to the network, while
 * its events come back through OnAdEvent, which updates a status and an on-screen flag for each
 * kind of ad and reports rewarded-video outcomes through the result callback. The interstitial
 * status decides only whether a new load is requested; whether an ad can be shown is asked of the
 * network each time. Start has to run before events can arrive, since it makes the subscription.
 */
#include "game/services/ZevMediationAdsHandler.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "sdk/ads/AdMediation.h"

// The engine owns its adapter: a new engine gets a new one.
ZevMediationAdsHandler* ZevMediationAdsHandler::Instance() {
    return &Engine::Get().Service<ZevMediationAdsHandler>();
}

ZevMediationAdsHandler::ZevMediationAdsHandler() {
    m_adsType = Ads::Mediation;
}

void ZevMediationAdsHandler::Start() {
    AdMediation& sdk = AdMediation::Get();
    Debug::Log("ads: advertiser id " + sdk.GetAdvertiserId());
    Debug::Log("ads: initialising the mediation network");
    Debug::Log("ads: engine version " + sdk.EngineVersion());
    // The key and the banner placement are read here, so changing m_settings later does not affect
    // this initialisation or banner load.
    sdk.Init(m_settings.appKey);
    // The callback holds a plain pointer to this adapter, so the adapter must live as long as
    // events can be delivered.
    sdk.Subscribe([this](const AdEvent& e) { OnAdEvent(e); });
    sdk.LoadBanner(BannerSize::Banner, BannerPosition::Bottom, m_settings.bannerPlacement);
}

void ZevMediationAdsHandler::RequestInterstitial() {
    Debug::Log("IRRequestInterstitial1");
    // Repeated calls do not pile up loads: after the first one the status is Requesting, and
    // further calls return here until an event such as a failure or a close moves it on.
    if (!ShouldGetNewAd(m_interstitialStatus)) return;
    Debug::Log("IRRequestInterstitial2");
    AdMediation::Get().LoadInterstitial();
    m_interstitialStatus = AdStatus::Requesting;
}

bool ZevMediationAdsHandler::ShowInterstitial(bool /*bRequestNew*/) {
    if (!IsInterstitialLoaded()) return false;
    // Up from now on: a network that fails to show it says so, which takes it down again.
    m_interstitialUp = true;
    AdMediation& sdk = AdMediation::Get();
    if (sdk.IsInterstitialPlacementCapped(m_settings.interstitialPlacement))
        sdk.ShowInterstitial(m_settings.interstitialPlacement);
    else
        sdk.ShowInterstitial();
    return true;
}

// Asks the network rather than m_interstitialStatus, so the answer does not depend on which events
// have arrived.
bool ZevMediationAdsHandler::IsInterstitialLoaded() {
    const AdMediation& sdk = AdMediation::Get();
    return sdk.IsInterstitialReady() ||
           sdk.IsInterstitialPlacementCapped(m_settings.interstitialPlacement);
}

bool ZevMediationAdsHandler::ShowRewardBasedVideo(bool /*bRequestNew*/) {
    if (!IsRewardedVideoLoaded()) return false;
    // Set before the show call, so that a close or failure reported during that call can still
    // clear it; set afterwards, the flag would stay up with no video on screen.
    m_videoUp = true;
    AdMediation::Get().ShowRewardedVideo();
    return true;
}

bool ZevMediationAdsHandler::IsRewardedVideoLoaded() {
    return AdMediation::Get().IsRewardedVideoAvailable();
}

void ZevMediationAdsHandler::OnPause(bool isPaused) {
    Debug::Log(std::string("ads: app pause ") + (isPaused ? "true" : "false"));
    AdMediation::Get().OnApplicationPause(isPaused);
}

bool ZevMediationAdsHandler::ShowBanner() {
    AdMediation::Get().DisplayBanner();
    return true;
}

void ZevMediationAdsHandler::HideBanner() {
    AdMediation::Get().HideBanner();
}

// Allows a load only when none is pending, ready or in use. Invalid is the starting status, so the
// first request passes; Requesting, Loaded, Opened, Started and Shown fall to the default and are
// refused.
bool ZevMediationAdsHandler::ShouldGetNewAd(AdStatus nStatus) const {
    Debug::Log(std::string("ShouldGetNewAd ") + StatusName(nStatus));
    switch (nStatus) {
        case AdStatus::Invalid:
        case AdStatus::FailedToLoad:
        case AdStatus::Closed:
        case AdStatus::LeavingApplication:
            return true;
        default:
            return false;
    }
}

const char* ZevMediationAdsHandler::StatusName(AdStatus status) {
    switch (status) {
        case AdStatus::Invalid:
            return "Invalid";
        case AdStatus::Requesting:
            return "Requesting";
        case AdStatus::Loaded:
            return "Loaded";
        case AdStatus::FailedToLoad:
            return "FailedToLoad";
        case AdStatus::Opened:
            return "Opened";
        case AdStatus::Started:
            return "Started";
        case AdStatus::Closed:
            return "Closed";
        case AdStatus::Shown:
            return "Shown";
        case AdStatus::LeavingApplication:
            return "LeavingApplication";
    }
    // Reached only by a number outside the enum, such as 9 cast to AdStatus.
    return "Unknown";
}

void ZevMediationAdsHandler::OnAdEvent(const AdEvent& e) {
    using T = AdEventType;
    switch (e.type) {
        case T::InterstitialReady:
            m_interstitialStatus = AdStatus::Loaded;
            break;
        case T::InterstitialFailedToLoad:
        case T::InterstitialShowFailed:
            Debug::Log(e.Describe());
            m_interstitialStatus = AdStatus::FailedToLoad;
            // Only a failed show takes the ad down; a failed load says nothing about what is on
            // the screen.
            if (e.type == T::InterstitialShowFailed) m_interstitialUp = false;
            break;
        case T::InterstitialShowSucceeded:
            m_interstitialStatus = AdStatus::Closed;
            break;
        case T::InterstitialOpened:
            m_interstitialStatus = AdStatus::Opened;
            break;
        case T::InterstitialClosed:
            m_interstitialStatus = AdStatus::Closed;
            m_interstitialUp = false;
            // Called last, so code run from here already sees the ad as down and a status that
            // permits the next load.
            OnInterstitialEnd();
            break;
        case T::RewardedVideoAvailabilityChanged:
            m_videoStatus = e.available ? AdStatus::Loaded : AdStatus::FailedToLoad;
            break;
        case T::RewardedVideoOpened:
        case T::DemandOnlyRewardedVideoOpened:
            m_videoStatus = AdStatus::Opened;
            break;
        case T::RewardedVideoStarted:
            m_videoStatus = AdStatus::Started;
            break;
        case T::RewardedVideoEnded:
            // The end of playback neither lowers m_videoUp nor reports anything; the close event
            // does both.
            m_videoStatus = AdStatus::Closed;
            break;
        case T::RewardedVideoRewarded:
            m_videoStatus = AdStatus::Shown;
            // Reports the reward without the finish, because the video may still be on the screen.
            Report(true, false);
            break;
        case T::RewardedVideoClosed:
        case T::DemandOnlyRewardedVideoClosed:
            m_videoStatus = AdStatus::Closed;
            m_videoUp = false;
            // Reports the finish alone. A video that pays and then closes gives (true, false)
            // followed by (false, true), so the receiver must remember the earlier success and not
            // read this false as a lost reward.
            Report(false, true);
            break;
        case T::RewardedVideoFailedToShow:
            Debug::Log(e.Describe());
            m_videoStatus = AdStatus::Closed;
            m_videoUp = false;
            // A video that could not be shown also counts as finished; otherwise whoever waits for
            // its outcome would get no report.
            Report(false, true);
            break;
        default:  // banner events, clicks and demand-only interstitials are only logged
            Debug::Log(e.Describe());
            break;
    }
}
