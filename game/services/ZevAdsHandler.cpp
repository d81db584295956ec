#include "game/services/ZevAdsHandler.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "game/services/ZevRemoteCfgs.h"

void ZevAdsHandler::OnCreate() {
    InitAd();
}

void ZevAdsHandler::OnStart() {
    RequestInterstitial();
    RequestRewaredVideo();
    ResetTimer(0);
}

void ZevAdsHandler::InitAd() {
    if (bInitializedData()) return;
    m_isFirstPlay = true;
    bInitializedData() = true;
}

void ZevAdsHandler::RequestInterstitial() {
    if (!bInitializedData() || NoInterstitial) return;
    // Each adapter without a loaded interstitial would be asked here.
}

bool ZevAdsHandler::ShowInterstitial(bool bRequestNew, bool mustShow) {
    if (IgnoreInterstitial) {
        IgnoreInterstitial = false;
        return false;
    }
    if (!ShouldShowInsterstitial() && !mustShow) return false;
    if (bRequestNew) RequestInterstitial();
    return false;  // nothing is ever loaded without an adapter
}

bool ZevAdsHandler::ShouldShowInsterstitial() const {
    if (!bInitializedData() || NoInterstitial) return false;
    const int limit =
        m_firstAdShown ? ZevRemoteCfgs::GetAdFequencySeconds() : ZevRemoteCfgs::GetFirstAdSeconds();
    return static_cast<int>(Time::time()) - m_lastAdsTime >= limit;
}

bool ZevAdsHandler::CanShowInterstitial() const {
    return ShouldShowInsterstitial() && IsInterstitialLoaded();
}

bool ZevAdsHandler::IsInterstitialLoaded() const {
    return false;
}

bool ZevAdsHandler::IsInterstitialShowing() const {
    return false;
}

void ZevAdsHandler::ResetTimer(int extraDelay) {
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
    // Each adapter without a loaded video would be asked here.
}

void ZevAdsHandler::ShowRewardBasedVideo(bool /*bRequestNew*/) {
    // No adapter can have a video loaded, so nothing starts and the flags stay as they are.
}

bool ZevAdsHandler::IsRewardBasedVideoLoaded() const {
    return false;
}

void ZevAdsHandler::ResetRewardedVideoFlags() {
    m_videoResult = VIDEO_AD_STATUS::INVALID;
    m_showingVideoAdd = false;
    m_showVideoAddFinished = false;
}

void ZevAdsHandler::OnZevVideoResult(bool success, bool finished) {
    if (m_videoResult != VIDEO_AD_STATUS::SUCCESS)
        m_videoResult = success ? VIDEO_AD_STATUS::SUCCESS : VIDEO_AD_STATUS::FAILED;
    if (!m_showVideoAddFinished) m_showVideoAddFinished = finished;
}

void ZevAdsHandler::ShowBanner() {
    if (!bInitializedData() || NoBanner) return;
    // The adapters would be offered the banner here, in order, until one takes it.
}

void ZevAdsHandler::HideBanner() {
    if (!bInitializedData() || NoBanner) return;
}
