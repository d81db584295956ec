#pragma once
#include <string>

/// What an ad network reports. The demand-only kinds come from networks that serve one ad
/// instance by id; the local network never sends them, but the game handles them.
enum class AdEventType : int {
    BannerLoaded,
    BannerFailedToLoad,
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
    InterstitialReady,
    InterstitialFailedToLoad,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialOpened,
    InterstitialClosed,
    InterstitialClicked,
    DemandOnlyInterstitialReady,
    DemandOnlyInterstitialFailedToLoad,
    DemandOnlyInterstitialFailedToShow,
    DemandOnlyInterstitialClicked,
    DemandOnlyInterstitialOpened,
    DemandOnlyInterstitialClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoOpened,
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,
    RewardedVideoClosed,
    RewardedVideoFailedToShow,
    RewardedVideoClicked,
    DemandOnlyRewardedVideoOpened,
    DemandOnlyRewardedVideoClosed,
};

/// One event of the ad network with whatever arguments its kind carries.
struct AdEvent {
    AdEventType type = AdEventType::BannerLoaded;
    /// Failures: the network's error code and description.
    int errorCode = 0;
    std::string errorDescription;
    /// Rewarded and clicked videos: the placement (its reward name).
    std::string placement;
    /// Demand-only events: the ad instance.
    std::string instanceId;
    /// Availability changes: whether a rewarded video is available now.
    bool available = false;

    /// The event kind's name, for logs ("RewardedVideoClosed").
    static const char* Name(AdEventType type);
    /// The name with the arguments the kind carries, for logs.
    std::string Describe() const;
};
