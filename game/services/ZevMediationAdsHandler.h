#pragma once
#include <string>

#include "game/services/ZevAdsEntity.h"

struct AdEvent;

/// The game's one ad adapter: turns the scheduler's requests into calls of the ad-mediation
/// network and the network's events into statuses and rewarded-video outcomes. One per engine,
/// made on first use; the scheduler holds it in its list.
class ZevMediationAdsHandler final : public ZevAdsEntity {
public:
    /// Where an ad stands, as the network's events drive it.
    enum class AdStatus : int {
        Invalid = -1,
        Requesting = 0,
        Loaded = 1,
        FailedToLoad = 2,
        Opened = 3,
        Started = 4,
        Closed = 5,
        Shown = 6,
        LeavingApplication = 7
    };
    /// What the adapter tells the network; set before the scheduler starts it.
    struct Settings {
        std::string appKey = "7bd2f05ce";  // 9 lower-case hexadecimal characters
        std::string bannerPlacement = "DefaultBanner";
        std::string interstitialPlacement = "DefaultInterstitial";
    };

    /// The engine's adapter, made on first use.
    static ZevMediationAdsHandler* Instance();

    ZevMediationAdsHandler();

    void RequestInterstitial() override;
    bool RequestRewardBasedVideo() override { return true; }
    bool ShowInterstitial(bool bRequestNew) override;
    bool ShowRewardBasedVideo(bool bRequestNew) override;
    bool IsInterstitialLoaded() override;
    /// From the show request until the network says it closed (or could not show it).
    bool IsInterstitialShowing() override { return m_interstitialUp; }
    bool IsFullScreenAdUp() override { return m_interstitialUp || m_videoUp; }
    bool IsRewardedVideoLoaded() override;
    void OnPause(bool isPaused) override;
    bool ShowBanner() override;
    void HideBanner() override;
    /// Initialises the network, subscribes to its events and loads the banner.
    void Start() override;

    /// Whether a new load should be asked for from this status.
    bool ShouldGetNewAd(AdStatus nStatus) const;
    /// A status's name, for logs.
    static const char* StatusName(AdStatus status);
    /// One network event (the subscription calls it).
    void OnAdEvent(const AdEvent& e);

    Settings m_settings;
    AdStatus m_interstitialStatus = AdStatus::Invalid;
    AdStatus m_videoStatus = AdStatus::Invalid;
    /// The interstitial, the rewarded video, is on the screen (asked for and not yet closed).
    bool m_interstitialUp = false, m_videoUp = false;

private:
    void Report(bool success, bool finished) {
        if (m_OnVideoResult) m_OnVideoResult(success, finished);
    }
};
