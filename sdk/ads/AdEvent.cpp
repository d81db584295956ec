/*
 * Turns an ad event into one line of log text. Describe starts from the name of the kind, adds the
 * arguments that belong to that kind, and finishes with the ad instance when there is one. Neither
 * method changes the event or queues anything.
 */
#include "sdk/ads/AdEvent.h"

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. The
// switch has no default on purpose of coverage: a compiler that checks enum switches can then
// point out a new kind that has no name yet.
const char* AdEvent::Name(AdEventType type) {
    switch (type) {
        case AdEventType::BannerLoaded:
            return "BannerLoaded";
        case AdEventType::BannerFailedToLoad:
            return "BannerFailedToLoad";
        case AdEventType::BannerClicked:
            return "BannerClicked";
        case AdEventType::BannerScreenPresented:
            return "BannerScreenPresented";
        case AdEventType::BannerScreenDismissed:
            return "BannerScreenDismissed";
        case AdEventType::BannerLeftApplication:
            return "BannerLeftApplication";
        case AdEventType::InterstitialReady:
            return "InterstitialReady";
        case AdEventType::InterstitialFailedToLoad:
            return "InterstitialFailedToLoad";
        case AdEventType::InterstitialShowSucceeded:
            return "InterstitialShowSucceeded";
        case AdEventType::InterstitialShowFailed:
            return "InterstitialShowFailed";
        case AdEventType::InterstitialOpened:
            return "InterstitialOpened";
        case AdEventType::InterstitialClosed:
            return "InterstitialClosed";
        case AdEventType::InterstitialClicked:
            return "InterstitialClicked";
        case AdEventType::DemandOnlyInterstitialReady:
            return "DemandOnlyInterstitialReady";
        case AdEventType::DemandOnlyInterstitialFailedToLoad:
            return "DemandOnlyInterstitialFailedToLoad";
        case AdEventType::DemandOnlyInterstitialFailedToShow:
            return "DemandOnlyInterstitialFailedToShow";
        case AdEventType::DemandOnlyInterstitialClicked:
            return "DemandOnlyInterstitialClicked";
        case AdEventType::DemandOnlyInterstitialOpened:
            return "DemandOnlyInterstitialOpened";
        case AdEventType::DemandOnlyInterstitialClosed:
            return "DemandOnlyInterstitialClosed";
        case AdEventType::RewardedVideoAvailabilityChanged:
            return "RewardedVideoAvailabilityChanged";
        case AdEventType::RewardedVideoOpened:
            return "RewardedVideoOpened";
        case AdEventType::RewardedVideoStarted:
            return "RewardedVideoStarted";
        case AdEventType::RewardedVideoEnded:
            return "RewardedVideoEnded";
        case AdEventType::RewardedVideoRewarded:
            return "RewardedVideoRewarded";
        case AdEventType::RewardedVideoClosed:
            return "RewardedVideoClosed";
        case AdEventType::RewardedVideoFailedToShow:
            return "RewardedVideoFailedToShow";
        case AdEventType::RewardedVideoClicked:
            return "RewardedVideoClicked";
        case AdEventType::DemandOnlyRewardedVideoOpened:
            return "DemandOnlyRewardedVideoOpened";
        case AdEventType::DemandOnlyRewardedVideoClosed:
            return "DemandOnlyRewardedVideoClosed";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to the type;
    // callers therefore get a printable name and not a null pointer.
    return "Unknown";
}

std::string AdEvent::Describe() const {
    std::string s = Name(type);
    // A new kind that carries arguments needs a case here as well as in Name, or its log line
    // shows the name alone.
    switch (type) {
        case AdEventType::BannerFailedToLoad:
        case AdEventType::InterstitialFailedToLoad:
        case AdEventType::InterstitialShowFailed:
        case AdEventType::RewardedVideoFailedToShow:
        case AdEventType::DemandOnlyInterstitialFailedToLoad:
        case AdEventType::DemandOnlyInterstitialFailedToShow:
            // With code 509 and the text "No ads to show", a refused interstitial reads
            // "InterstitialShowFailed code: 509, description: No ads to show".
            s += " code: " + std::to_string(errorCode) + ", description: " + errorDescription;
            break;
        case AdEventType::RewardedVideoRewarded:
        case AdEventType::RewardedVideoClicked:
            // The label is written even when the placement is empty.
            s += " placement: " + placement;
            break;
        case AdEventType::RewardedVideoAvailabilityChanged:
            s += available ? " available" : " unavailable";
            break;
        default:
            break;
    }
    // Chosen by content and not by kind, so a demand-only failure shows its error first and its
    // instance after it.
    if (!instanceId.empty()) s += " instance: " + instanceId;
    return s;
}
