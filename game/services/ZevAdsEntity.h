#pragma once
#include <functional>

/// Base of one ad adapter: the ad scheduler forwards requests, shows and queries to its list
/// of these, and each one turns them into calls of its ad network. A plain object; the adapter
/// reports rewarded-video outcomes through the result callback the scheduler installs.
class ZevAdsEntity {
public:
    /// The ad network kind an adapter serves. No adapter uses 0, the preferred types' start value.
    enum class Ads : int {
        Invalid = -1,
        Kind0 = 0,
        Kind1 = 1,
        Kind2 = 2,
        Mediation = 3,
        Kind4 = 4,
        Kind5 = 5
    };
    /// A rewarded video's outcome: paid its reward, and has finished (closed or failed).
    using VideoResult = std::function<void(bool success, bool finished)>;

    virtual ~ZevAdsEntity() = default;

    virtual void RequestInterstitial() = 0;
    virtual bool RequestRewardBasedVideo() = 0;
    /// True when an interstitial was shown.
    virtual bool ShowInterstitial(bool bRequestNew) = 0;
    /// True when a video was shown.
    virtual bool ShowRewardBasedVideo(bool bRequestNew) = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual bool IsInterstitialShowing() = 0;
    /// An interstitial or a rewarded video covers the game, from the moment it is shown until
    /// it closes.
    virtual bool IsFullScreenAdUp() { return IsInterstitialShowing(); }
    virtual bool IsRewardedVideoLoaded() = 0;
    /// The app went to the background (true) or came back (false).
    virtual void OnPause(bool isPaused) = 0;
    /// True when this adapter took the banner.
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Starts the adapter's ad network; the scheduler calls it once.
    virtual void Start() = 0;

    /// An interstitial closed: the scheduler's interstitial clock restarts.
    void OnInterstitialEnd();

    /// The kind this adapter serves.
    Ads m_adsType = Ads::Invalid;
    /// The scheduler's outcome handler; may be empty.
    VideoResult m_OnVideoResult;
};
