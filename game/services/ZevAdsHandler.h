#pragma once
#include <vector>

#include "game/base/Singleton.h"
#include "game/services/ZevAdsEntity.h"

/// The process-wide ad scheduler: the game asks it to request, show or hide ads, and it
/// forwards each call to its list of ad adapters. It keeps the interstitial clock and the flags
/// of the rewarded video in progress, which the game manager polls.
class ZevAdsHandler : public Singleton<ZevAdsHandler> {
    DW_COMPONENT(ZevAdsHandler, Singleton<ZevAdsHandler>)
public:
    /// Outcome of the rewarded video in progress.
    enum class VIDEO_AD_STATUS : int { INVALID = -1, WAITTING = 0, FAILED = 1, SUCCESS = 2 };

    /// Interstitials are neither requested, reported loaded nor shown.
    bool NoInterstitial = false;
    /// Rewarded videos are neither requested nor reported loaded.
    bool NoVideo = false;
    /// The banner is neither shown nor hidden through the scheduler.
    bool NoBanner = false;
    /// The next ShowInterstitial call is skipped (and clears this).
    bool IgnoreInterstitial = false;
    /// Preferred adapter kinds for interstitials and rewarded videos (kept per scheduler, so a
    /// second engine starts from 0 too).
    ZevAdsEntity::Ads SHOW_I_TYPE = ZevAdsEntity::Ads::Kind0;
    ZevAdsEntity::Ads SHOW_RV_TYPE = ZevAdsEntity::Ads::Kind0;

    /// The adapters, in the order they were added. They live as long as the engine (the
    /// mediation adapter is the engine's), so the list only points at them.
    std::vector<ZevAdsEntity*> m_adsList;

    /// Reference point of the interstitial clock, whole seconds of game time.
    int m_lastAdsTime = 0;
    /// An interstitial was shown through the scheduler in this process.
    bool m_firstAdShown = false;
    /// No round has started yet in this process.
    bool m_isFirstPlay = true;
    /// Outcome of the rewarded video in progress.
    VIDEO_AD_STATUS m_videoResult = VIDEO_AD_STATUS::INVALID;
    /// A rewarded video was started through the scheduler.
    bool m_showingVideoAdd = false;
    /// The adapter reported that video finished.
    bool m_showVideoAddFinished = false;

    void OnCreate() override;
    void OnStart() override;
    /// Game time stops while any full-screen ad covers the game, and runs again as it closes.
    void OnFrame() override;
    /// Some adapter's interstitial or rewarded video covers the game.
    bool IsFullScreenAdUp() const;
    /// App pause and resume go to every adapter, in list order.
    void OnPause(bool isPaused) override;

    /// The first adapter of a kind, or nullptr.
    ZevAdsEntity* GetAds(ZevAdsEntity::Ads adsType) const;
    /// The adapter to show an interstitial: the preferred kind when it has one loaded, else the
    /// first that has; nullptr when none has.
    ZevAdsEntity* GetIAvailable() const;
    /// The same for rewarded videos.
    ZevAdsEntity* GetRVAvailable() const;

    /// Fills the adapter list once per process.
    void InitAd();
    /// Asks the adapters for an interstitial.
    void RequestInterstitial();
    /// Shows an interstitial when the clock allows it (or mustShow) and one is loaded.
    bool ShowInterstitial(bool bRequestNew, bool mustShow);
    /// Whether enough time has passed since the clock restarted.
    bool ShouldShowInsterstitial() const;
    /// The clock allows it and one is loaded.
    bool CanShowInterstitial() const;
    /// Whether an adapter has an interstitial loaded.
    bool IsInterstitialLoaded() const;
    /// Whether an adapter shows an interstitial now.
    bool IsInterstitialShowing() const;
    /// Restarts the interstitial clock now plus extraDelay seconds.
    void ResetTimer(int extraDelay);
    /// The bookkeeping of a shown interstitial, without showing one.
    void OnShowAd();
    /// The first round of the process started: the first-ad delay counts from now.
    void OnFirstPlay();

    /// Asks the adapters for a rewarded video.
    void RequestRewaredVideo();
    /// Starts a loaded rewarded video.
    void ShowRewardBasedVideo(bool bRequestNew);
    /// Whether a rewarded video is ready.
    bool IsRewardBasedVideoLoaded() const;
    /// The video in progress paid its reward.
    bool IsRewaredVideoShown() const { return m_videoResult == VIDEO_AD_STATUS::SUCCESS; }
    /// The video in progress finished.
    bool IsRewaredVideoFinished() const { return m_showingVideoAdd && m_showVideoAddFinished; }
    /// Back to no video in progress.
    void ResetRewardedVideoFlags();
    /// An adapter reports the video's outcome; a success is never downgraded.
    void OnZevVideoResult(bool success, bool finished);

    /// Shows the banner.
    void ShowBanner();
    /// Hides the banner.
    void HideBanner();

private:
    // Game time stopped under an ad, and the scale to put back when it closes.
    bool m_timeStopped = false;
    float m_scaleBefore = 1.0f;
    // The preferred adapter when it has an ad loaded, else the first that has.
    ZevAdsEntity* Available(ZevAdsEntity::Ads preferred, bool (ZevAdsEntity::*loaded)()) const;
};
