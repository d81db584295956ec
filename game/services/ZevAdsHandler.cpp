/*
 * Decides when ads may be requested and shown, and passes the calls on to the adapters in
 * m_adsList. InitAd must fill that list before anything else works, since requests and shows stop
 * while bInitializedData is false. Interstitials are held back by a clock in whole seconds of game
 * time that restarts after each one shown. A rewarded video runs through flags instead: showing
 * sets them to waiting, the adapter's callback records the outcome, and they stay until they are
 * reset. OnFrame freezes game time while an ad covers the screen.
 */
#include "game/services/ZevAdsHandler.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/services/ZevMediationAdsHandler.h"
#include "game/services/ZevRemoteCfgs.h"

void ZevAdsHandler::OnCreate() {
    InitAd();
    // The stored setting may have come in before this scheduler existed.
    ZevGARemoteCfgs::ApplyAdOn(*this);
}

void ZevAdsHandler::OnStart() {
    RequestInterstitial();
    RequestRewaredVideo();
    // The wait for the first interstitial counts from here.
    ResetTimer(0);
    // The requests above reach the adapters before their networks start, as on a device.
    for (ZevAdsEntity* ads : m_adsList) ads->Start();
}

void ZevAdsHandler::OnPause(bool isPaused) {
    for (ZevAdsEntity* ads : m_adsList) ads->OnPause(isPaused);
}

void ZevAdsHandler::InitAd() {
    if (bInitializedData()) return;
    m_isFirstPlay = true;
    if (ZevAdsEntity* mediation = ZevMediationAdsHandler::Instance()) {
        Debug::Log("ZevAdsHandler: mediation adapter added");
        // The callback holds a bare `this`, so it may be called only while the scheduler lives.
        mediation->m_OnVideoResult = [this](bool success, bool finished) {
            OnZevVideoResult(success, finished);
        };
        m_adsList.push_back(mediation);
    }
    // Set even when there was no adapter to add; the list then stays empty and is not filled
    // later.
    bInitializedData() = true;
}

ZevAdsEntity* ZevAdsHandler::GetAds(ZevAdsEntity::Ads adsType) const {
    for (ZevAdsEntity* ads : m_adsList)
        if (ads->m_adsType == adsType) return ads;
    return nullptr;
}

// The member pointer lets one search serve both ad types. A preferred adapter with nothing loaded
// gives way to list order.
ZevAdsEntity* ZevAdsHandler::Available(ZevAdsEntity::Ads preferred,
                                       bool (ZevAdsEntity::*loaded)()) const {
    if (ZevAdsEntity* ads = GetAds(preferred); ads && (ads->*loaded)()) return ads;
    for (ZevAdsEntity* ads : m_adsList)
        if ((ads->*loaded)()) return ads;
    return nullptr;
}

ZevAdsEntity* ZevAdsHandler::GetIAvailable() const {
    return Available(SHOW_I_TYPE, &ZevAdsEntity::IsInterstitialLoaded);
}

ZevAdsEntity* ZevAdsHandler::GetRVAvailable() const {
    return Available(SHOW_RV_TYPE, &ZevAdsEntity::IsRewardedVideoLoaded);
}

void ZevAdsHandler::RequestInterstitial() {
    if (!bInitializedData() || NoInterstitial) return;
    for (ZevAdsEntity* ads : m_adsList)
        if (!ads->IsInterstitialLoaded()) ads->RequestInterstitial();
}

bool ZevAdsHandler::ShowInterstitial(bool bRequestNew, bool mustShow) {
    // Tested first, so the skip is used up even when the clock would have refused, and it beats
    // mustShow.
    if (IgnoreInterstitial) {
        IgnoreInterstitial = false;
        return false;
    }
    // mustShow overrides only the clock: NoInterstitial still blocks the ad through
    // IsInterstitialLoaded below.
    if (!ShouldShowInsterstitial() && !mustShow) return false;
    if (IsInterstitialLoaded()) {
        if (ZevAdsEntity* ads = GetIAvailable()) {
            if (!ads->ShowInterstitial(bRequestNew)) return false;
            OnShowAd();
            return true;
        }
    }
    if (bRequestNew) RequestInterstitial();
    return false;
}

bool ZevAdsHandler::ShouldShowInsterstitial() const {
    if (!bInitializedData() || NoInterstitial) return false;
    const int limit =
        m_firstAdShown ? ZevRemoteCfgs::GetAdFequencySeconds() : ZevRemoteCfgs::GetFirstAdSeconds();
    // Time is cut to whole seconds: with the clock at 100 and a limit of 30, 129.9 gives 29 and is
    // refused, while 130.0 passes.
    return static_cast<int>(Time::time()) - m_lastAdsTime >= limit;
}

bool ZevAdsHandler::CanShowInterstitial() const {
    return ShouldShowInsterstitial() && IsInterstitialLoaded();
}

bool ZevAdsHandler::IsInterstitialLoaded() const {
    return bInitializedData() && !NoInterstitial && GetIAvailable();
}

bool ZevAdsHandler::IsFullScreenAdUp() const {
    for (ZevAdsEntity* ads : m_adsList)
        if (ads->IsFullScreenAdUp()) return true;
    return false;
}

void ZevAdsHandler::OnFrame() {
    // Nothing of the game moves while an ad covers it: no count-up, no flight, no clock.
    const bool up = IsFullScreenAdUp();
    // The scale is saved only on the frame the ad appears; saving it again a frame later would
    // store 0 and leave the game frozen after the ad.
    if (up && !m_timeStopped) {
        m_scaleBefore = Time::timeScale();
        Time::SetTimeScale(0.0f);
    } else if (!up && m_timeStopped) {
        Time::SetTimeScale(m_scaleBefore);
    }
    m_timeStopped = up;
}

bool ZevAdsHandler::IsInterstitialShowing() const {
    for (ZevAdsEntity* ads : m_adsList)
        if (ads->IsInterstitialShowing()) return true;
    return false;
}

void ZevAdsHandler::ResetTimer(int extraDelay) {
    // A delay moves the reference point into the future: at 100 seconds with 20 extra it becomes
    // 120, so a limit of 30 is reached at 150.
    m_lastAdsTime = static_cast<int>(Time::time()) + extraDelay;
    Debug::Log("ResetICount " + std::to_string(ZevRemoteCfgs::GetAdFequencySeconds()) + " " +
               std::to_string(extraDelay));
}

void ZevAdsHandler::OnShowAd() {
    m_firstAdShown = true;
    ResetTimer(0);
}

void ZevAdsHandler::OnFirstPlay() {
    if (!m_isFirstPlay) return;
    m_isFirstPlay = false;
    ResetTimer(0);
}

void ZevAdsHandler::RequestRewaredVideo() {
    if (!bInitializedData() || NoVideo) return;
    for (ZevAdsEntity* ads : m_adsList)
        if (!ads->IsRewardedVideoLoaded()) ads->RequestRewardBasedVideo();
}

void ZevAdsHandler::ShowRewardBasedVideo(bool bRequestNew) {
    if (!bInitializedData()) return;
    ZevAdsEntity* ads = GetRVAvailable();
    if (!ads || !ads->ShowRewardBasedVideo(bRequestNew)) return;
    // Set only once the adapter has taken the video. Going back to waiting matters because a
    // SUCCESS left from an earlier video would hide this one's failure.
    m_videoResult = VIDEO_AD_STATUS::WAITTING;
    m_showVideoAddFinished = false;
    m_showingVideoAdd = true;
}

bool ZevAdsHandler::IsRewardBasedVideoLoaded() const {
    return bInitializedData() && !NoVideo && GetRVAvailable();
}

void ZevAdsHandler::ResetRewardedVideoFlags() {
    m_videoResult = VIDEO_AD_STATUS::INVALID;
    m_showingVideoAdd = false;
    m_showVideoAddFinished = false;
}

void ZevAdsHandler::OnZevVideoResult(bool success, bool finished) {
    // Both values latch, so reports may come in parts: (true, false) followed by (false, true)
    // ends as a finished success.
    if (m_videoResult != VIDEO_AD_STATUS::SUCCESS)
        m_videoResult = success ? VIDEO_AD_STATUS::SUCCESS : VIDEO_AD_STATUS::FAILED;
    if (!m_showVideoAddFinished) m_showVideoAddFinished = finished;
}

void ZevAdsHandler::ShowBanner() {
    if (!bInitializedData() || NoBanner) return;
    for (ZevAdsEntity* ads : m_adsList)
        if (ads->ShowBanner()) return;
}

void ZevAdsHandler::HideBanner() {
    if (!bInitializedData() || NoBanner) return;
    // Every adapter is told, since which one took the banner is not recorded.
    for (ZevAdsEntity* ads : m_adsList) ads->HideBanner();
}
