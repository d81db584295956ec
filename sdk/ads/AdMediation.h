#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/AdEvent.h"

/// Banner sizes an ad network serves.
enum class BannerSize { Banner, Large, Rectangle, Smart };
/// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom };

/// The ad-mediation service the game's ad adapter talks to: banner, interstitials and rewarded
/// videos, with its events queued on one list and handed to the subscribers on the main thread
/// (never from inside a call, so a caller finishes its own bookkeeping before it hears the
/// outcome). One is current per engine; none set gives the null network, which never fills.
class AdMediation {
public:
    /// Receives each delivered event.
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~AdMediation() = default;

    /// The device's advertiser id.
    virtual std::string GetAdvertiserId() const = 0;
    /// Starts the network for an application key.
    virtual void Init(const std::string& appKey) = 0;
    /// The version string of the network's engine plug-in.
    virtual std::string EngineVersion() const = 0;

    /// Loads a banner (it stays hidden until displayed).
    virtual void LoadBanner(BannerSize size, BannerPosition position,
                            const std::string& placement) = 0;
    /// Shows the loaded banner.
    virtual void DisplayBanner() = 0;
    /// Hides the banner.
    virtual void HideBanner() = 0;

    /// Loads an interstitial.
    virtual void LoadInterstitial() = 0;
    /// Whether an interstitial is loaded.
    virtual bool IsInterstitialReady() const = 0;
    /// Whether a placement has reached its cap.
    virtual bool IsInterstitialPlacementCapped(const std::string& placement) const = 0;
    /// Shows the loaded interstitial ("" = no placement).
    virtual void ShowInterstitial(const std::string& placement = "") = 0;

    /// Whether a rewarded video can be shown; the network keeps one loaded by itself.
    virtual bool IsRewardedVideoAvailable() const = 0;
    /// Shows a rewarded video ("" = no placement).
    virtual void ShowRewardedVideo(const std::string& placement = "") = 0;

    /// The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool isPaused) = 0;

    /// Adds a subscriber to the event list.
    void Subscribe(Listener listener) { m_listeners.push_back(std::move(listener)); }
    /// Hands the queued events to the subscribers, oldest first (also those queued meanwhile).
    void DeliverEvents();
    /// Events queued and not delivered yet.
    size_t PendingEvents() const { return m_pending.size(); }

    /// The current network of the engine: the one set, or the null network.
    static AdMediation& Get();
    /// Replaces the current network; nullptr goes back to the null network.
    static void Set(std::unique_ptr<AdMediation> network);

protected:
    /// Queues an event for the next delivery.
    void Post(AdEvent event) { m_pending.push_back(std::move(event)); }

private:
    std::vector<Listener> m_listeners;
    std::vector<AdEvent> m_pending;
};

/// The network of a build without ads: nothing ever loads, shows or reports.
class NullAdMediation final : public AdMediation {
public:
    std::string GetAdvertiserId() const override { return ""; }
    void Init(const std::string&) override {}
    std::string EngineVersion() const override { return "none"; }
    void LoadBanner(BannerSize, BannerPosition, const std::string&) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return false; }
    bool IsInterstitialPlacementCapped(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(const std::string&) override {}
    void OnApplicationPause(bool) override {}
};
