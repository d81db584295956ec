#pragma once
#include "game/base/Singleton.h"

/// The process-wide ad scheduler: the game asks it to request, show or hide ads, and it keeps
/// the interstitial clock and the flags of the rewarded video in progress. The ad network's
/// adapters plug in with the ad network; until then nothing is ever loaded, so requests and shows
/// do nothing and availability answers false.
class ZevAdsHandler : public Singleton<ZevAdsHandler> {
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
};
