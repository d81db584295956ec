#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/AdMediation.h"

/// A scriptable ad network for tests: it records every call, answers the queries from fields
/// the test sets, and sends the events the test scripts, in the test's order. Queue() holds an
/// event back until Deliver(); Emit() sends one at once.
class FakeAdMediation final : public AdMediation {
public:
    std::string GetAdvertiserId() const override { return "fake-advertiser"; }
    void Init(const std::string& appKey) override {
        initKey = appKey;
        Record("Init " + appKey);
    }
    std::string EngineVersion() const override { return "fake-1.0"; }
    void LoadBanner(BannerSize, BannerPosition position, const std::string& placement) override {
        bannerAtBottom = position == BannerPosition::Bottom;
        Record("LoadBanner " + placement);
    }
    void DisplayBanner() override {
        bannerShown = true;
        Record("DisplayBanner");
    }
    void HideBanner() override {
        bannerShown = false;
        Record("HideBanner");
    }
    void LoadInterstitial() override { Record("LoadInterstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsInterstitialPlacementCapped(const std::string&) const override { return capped; }
    void ShowInterstitial(const std::string& placement) override {
        Record("ShowInterstitial " + placement);
    }
    bool IsRewardedVideoAvailable() const override { return videoAvailable; }
    void ShowRewardedVideo(const std::string& placement) override {
        Record("ShowRewardedVideo " + placement);
    }
    void OnApplicationPause(bool isPaused) override {
        Record(std::string("OnApplicationPause ") + (isPaused ? "true" : "false"));
    }

    /// Puts a fresh fake in as the current engine's network and answers it (the engine owns it).
    static FakeAdMediation* Install() {
        auto fake = std::make_unique<FakeAdMediation>();
        FakeAdMediation* out = fake.get();
        AdMediation::Set(std::move(fake));
        return out;
    }
    /// Holds an event back until Deliver().
    void Queue(AdEvent event) { Post(std::move(event)); }
    /// Holds an event of a kind back until Deliver().
    void Queue(AdEventType type) { Queue(AdEvent{type}); }
    /// Sends the held events.
    void Deliver() { DeliverEvents(); }
    /// Sends an event now (after any held ones).
    void Emit(AdEvent event) {
        Queue(std::move(event));
        Deliver();
    }
    /// Sends an event of a kind now.
    void Emit(AdEventType type) { Emit(AdEvent{type}); }

    /// An interstitial arrives: ready from now on, and the ready event is sent.
    void FillInterstitial() {
        interstitialReady = true;
        Emit(AdEventType::InterstitialReady);
    }
    /// A rewarded video becomes available (or not), with the availability event.
    void SetVideoAvailable(bool available) {
        videoAvailable = available;
        AdEvent e{AdEventType::RewardedVideoAvailabilityChanged};
        e.available = available;
        Emit(e);
    }
    /// How many recorded calls start with a text ("LoadInterstitial").
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    /// Answers of the queries.
    bool interstitialReady = false;
    bool capped = false;
    bool videoAvailable = false;
    /// What the calls left behind.
    std::string initKey;
    bool bannerShown = false;
    bool bannerAtBottom = false;
    /// Every call, in order, with its arguments.
    std::vector<std::string> calls;

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
};
