#pragma once
#include <cstdint>
#include <string>

#include "engine/core/RandomSource.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdMediation.h"

class Button;
class Canvas;
class Image;
class SceneObject;
class Text;

/// The ad network a person can use on a desktop: every load completes after a set delay and
/// fills at a set rate (its own random stream from the run's seed, so ads never shift the
/// game's draws). Its pages lie over everything: an interstitial is a full-screen card whose
/// close button appears after 3 s; a rewarded video is a full-screen card with a 5 s countdown
/// and a progress bar, closable at any time, paying its reward only when watched to the end;
/// the banner is a strip along the bottom that the game's canvases keep clear of. It runs on
/// the engine's unscaled time, so a stopped game does not stop an ad. Without a window the
/// pages exist and take touches but nothing is drawn.
class LocalAdNetwork final : public AdMediation {
public:
    /// How the network behaves.
    struct Settings {
        float fillRate = 1.0f;   // chance that a load fills, 0 to 1
        float loadDelay = 1.0f;  // seconds from a load request to its outcome
        uint32_t seed = 1;       // the fill rolls' seed
    };
    /// What fills the screen.
    enum class Card { None, Interstitial, RewardedVideo };

    /// Seconds before an interstitial can be closed.
    static constexpr float kInterstitialCloseDelay = 3.0f;
    /// Seconds a rewarded video runs.
    static constexpr float kVideoSeconds = 5.0f;
    /// The banner's height as a share of the screen's.
    static constexpr float kBannerShare = 0.075f;
    /// The reward name a rewarded video pays under when shown without a placement.
    static constexpr const char* kDefaultRewardPlacement = "DefaultRewardedVideo";

    /// A network for the current engine (its pages go into the persistent scene).
    explicit LocalAdNetwork(Settings settings);
    ~LocalAdNetwork() override;

    std::string GetAdvertiserId() const override { return "local-advertiser-0000"; }
    void Init(const std::string& appKey) override;
    std::string EngineVersion() const override { return "local-ads-1.0"; }
    void LoadBanner(BannerSize size, BannerPosition position,
                    const std::string& placement) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return m_interstitialReady; }
    bool IsInterstitialPlacementCapped(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedVideoAvailable() const override { return m_videoAvailable; }
    void ShowRewardedVideo(const std::string& placement) override;
    void OnApplicationPause(bool isPaused) override { m_paused = isPaused; }

    /// One step of the network's time: loads complete, the card counts down, the banner
    /// follows the screen, and the queued events go out. Its pages call it every frame.
    void Tick(float dt);

    /// The card on screen.
    Card card() const { return m_card; }
    /// Seconds the card has been up.
    float cardTime() const { return m_cardTime; }
    /// The rewarded video on screen has run to its end.
    bool videoWatched() const { return m_card == Card::RewardedVideo && m_rewarded; }
    /// Whether the banner strip is on screen.
    bool bannerVisible() const { return m_bannerLoaded && m_bannerWanted; }
    /// The card's close button while it can be pressed, else nullptr.
    Button* closeButton() const;
    /// The card's countdown label (tests read it).
    Text* countdownLabel() const { return m_countdown.get(); }

private:
    struct Load {
        bool pending = false;
        float left = 0.0f;
    };
    void Start(Load& load) { load = Load{true, m_settings.loadDelay}; }
    bool Fills();
    void Advance(Load& load, float dt, void (LocalAdNetwork::*done)(bool filled));
    void OnBannerLoaded(bool filled);
    void OnInterstitialLoaded(bool filled);
    void OnVideoLoaded(bool filled);
    void BuildPages();
    void OpenCard(Card card);
    void OnClosePressed();
    void Refresh();

    Settings m_settings;
    RandomSource m_random;
    bool m_initialized = false;
    bool m_paused = false;
    Load m_bannerLoad, m_interstitialLoad, m_videoLoad;
    bool m_bannerLoaded = false, m_bannerWanted = false;
    bool m_interstitialReady = false, m_videoAvailable = false;
    Card m_card = Card::None;
    float m_cardTime = 0.0f;
    bool m_rewarded = false;
    std::string m_rewardPlacement;

    Ref<SceneObject> m_driver;
    Ref<Canvas> m_cardCanvas, m_bannerCanvas;
    Ref<Text> m_title, m_countdown;
    Ref<Image> m_barBack, m_barFill;
    Ref<Button> m_close;
};
