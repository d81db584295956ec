/*
 * Simulates an ad network inside the game with timed loads, a full-screen card and a banner strip.
 * Load calls start countdowns, Tick runs them down and decides by fill rate whether each succeeds,
 * and the show calls use up what was loaded and open the card. Outcomes are queued with Post and
 * go out at the end of Tick. Refresh derives the visible pages from the state, so code that
 * changes the card or the banner wish calls it afterwards.
 */
#include "sdk/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/LocalAdPages.h"
#include "sdk/overlay/LocalOverlay.h"

namespace {
const Color kCardBack(0.07f, 0.08f, 0.12f, 1.0f);
const Color kScreen(0.20f, 0.42f, 0.78f, 1.0f);
const Color kBarBack(0.30f, 0.31f, 0.36f, 1.0f);
const Color kBarFill(0.98f, 0.78f, 0.18f, 1.0f);
const Color kClose(0.85f, 0.25f, 0.25f, 1.0f);
const Color kBanner(0.98f, 0.86f, 0.30f, 1.0f);
const Color kInk(0.12f, 0.12f, 0.16f, 1.0f);
// Left and right ends of the progress bar, as anchors.
constexpr float kBarLeft = 0.1f, kBarRight = 0.9f;
// Sent as the error code both for a load that found no ad and for a show that was refused.
constexpr int kNoFill = 509;
}  // namespace

LocalAdNetwork::LocalAdNetwork(Settings settings) : m_settings(settings), m_random(settings.seed) {
    // Out-of-range settings are pulled in, not rejected: a fill rate of 1.5 acts as 1 and a
    // negative delay as 0.
    m_settings.fillRate = std::clamp(m_settings.fillRate, 0.0f, 1.0f);
    m_settings.loadDelay = std::max(0.0f, m_settings.loadDelay);
    BuildPages();
}

LocalAdNetwork::~LocalAdNetwork() {
    // Replaced within a run: its pages go with it (at the end of a run they are gone already).
    if (m_driver) {
        // The inset belongs to Canvas and not to these pages, so it would outlive the banner and
        // keep its space reserved.
        Canvas::SetBottomInset(0);
        Engine::Get().Destroy(m_driver.get());
        if (m_bannerCanvas) Engine::Get().Destroy(m_bannerCanvas->gameObject());
    }
}

void LocalAdNetwork::Init(const std::string& /*appKey*/) {
    if (m_initialized) return;
    m_initialized = true;
    // The network keeps one rewarded video loaded from now on.
    Start(m_videoLoad);
}

void LocalAdNetwork::LoadBanner(BannerSize, BannerPosition, const std::string&) {
    // Size, position and placement are ignored. A request while a banner is loaded or loading does
    // nothing, so repeated calls can't restart the countdown.
    if (!m_bannerLoaded && !m_bannerLoad.pending) Start(m_bannerLoad);
}

void LocalAdNetwork::DisplayBanner() {
    m_bannerWanted = true;
    Refresh();
}

void LocalAdNetwork::HideBanner() {
    m_bannerWanted = false;
    Refresh();
}

void LocalAdNetwork::LoadInterstitial() {
    // Unlike the banner and the video, an interstitial is not retried after a failure or reloaded
    // after closing; the caller has to ask again.
    if (!m_interstitialReady && !m_interstitialLoad.pending) Start(m_interstitialLoad);
}

void LocalAdNetwork::ShowInterstitial(const std::string& /*placement*/) {
    // One card serves both ad kinds, so a show is also refused while the other kind is up. A
    // refusal leaves the loaded ad in place for a later try.
    if (!m_interstitialReady || m_card != Card::None) {
        Post(AdEvent{AdEventType::InterstitialShowFailed, kNoFill, "No ads to show"});
        return;
    }
    m_interstitialReady = false;
    OpenCard(Card::Interstitial);
    Post(AdEvent{AdEventType::InterstitialOpened});
    Post(AdEvent{AdEventType::InterstitialShowSucceeded});
}

void LocalAdNetwork::ShowRewardedVideo(const std::string& placement) {
    if (!m_videoAvailable || m_card != Card::None) {
        Post(AdEvent{AdEventType::RewardedVideoFailedToShow, kNoFill, "No ads to show"});
        return;
    }
    m_videoAvailable = false;
    // Kept until the reward is posted, which happens in a later Tick.
    m_rewardPlacement = placement.empty() ? kDefaultRewardPlacement : placement;
    OpenCard(Card::RewardedVideo);
    AdEvent gone{AdEventType::RewardedVideoAvailabilityChanged};
    gone.available = false;
    Post(gone);
    Post(AdEvent{AdEventType::RewardedVideoOpened});
    Post(AdEvent{AdEventType::RewardedVideoStarted});
}

bool LocalAdNetwork::Fills() {
    const float fill = m_settings.fillRate;
    // Rates of 0 and 1 are settled without drawing a number, so they are certain and leave the
    // random sequence where it was. At 0.25, a draw of 0.2 fills and 0.25 does not.
    return fill >= 1.0f || (fill > 0.0f && m_random.Value() < fill);
}

void LocalAdNetwork::Advance(Load& load, float dt, void (LocalAdNetwork::*done)(bool filled)) {
    if (!load.pending) return;
    load.left -= dt;
    if (load.left > 0.0f) return;
    // Cleared before the handler runs, because the handler may start the same load again; clearing
    // it afterwards would cancel that retry.
    load.pending = false;
    (this->*done)(Fills());
}

void LocalAdNetwork::OnBannerLoaded(bool filled) {
    if (filled) {
        m_bannerLoaded = true;
        Post(AdEvent{AdEventType::BannerLoaded});
        return;
    }
    Post(AdEvent{AdEventType::BannerFailedToLoad, kNoFill, "No ads to show"});
    Start(m_bannerLoad);  // a banner keeps trying, as banner networks do
}

void LocalAdNetwork::OnInterstitialLoaded(bool filled) {
    if (filled) {
        m_interstitialReady = true;
        Post(AdEvent{AdEventType::InterstitialReady});
    } else {
        Post(AdEvent{AdEventType::InterstitialFailedToLoad, kNoFill, "No ads to show"});
    }
}

void LocalAdNetwork::OnVideoLoaded(bool filled) {
    // The event goes out for a failed load too, so listeners can hear "unavailable" several times
    // in a row. After a fill, the next load waits until the video is closed.
    m_videoAvailable = filled;
    AdEvent e{AdEventType::RewardedVideoAvailabilityChanged};
    e.available = filled;
    Post(e);
    if (!filled) Start(m_videoLoad);
}

void LocalAdNetwork::Tick(float dt) {
    // A pause freezes the loads and the card's clock, while drawing and event delivery go on.
    if (!m_paused) {
        Advance(m_bannerLoad, dt, &LocalAdNetwork::OnBannerLoaded);
        Advance(m_interstitialLoad, dt, &LocalAdNetwork::OnInterstitialLoaded);
        Advance(m_videoLoad, dt, &LocalAdNetwork::OnVideoLoaded);
        if (m_card != Card::None) m_cardTime += dt;
        // m_rewarded makes the payment happen once per card, although the clock keeps running past
        // the end. A video closed earlier posts its closing without a reward.
        if (m_card == Card::RewardedVideo && !m_rewarded && m_cardTime >= kVideoSeconds) {
            m_rewarded = true;
            Post(AdEvent{AdEventType::RewardedVideoEnded});
            AdEvent paid{AdEventType::RewardedVideoRewarded};
            paid.placement = m_rewardPlacement;
            Post(paid);
        }
    }
    Refresh();
    DeliverEvents();
}

void LocalAdNetwork::BuildPages() {
    Engine& engine = Engine::Get();
    using LocalOverlay::AddBox;
    using LocalOverlay::AddText;
    Canvas* card = LocalOverlay::MakeCanvas(engine, "LocalAdCard");
    m_cardCanvas = card;
    Transform* root = card->transform();
    AddBox(root, "Backdrop", Vector2(0.0f), Vector2(1.0f), kCardBack);
    m_title = AddText(root, "Title", "", Vector2(0.05f, 0.84f), Vector2(0.75f, 0.92f), 64.0f,
                      Color::White());
    Image* screen = AddBox(root, "Screen", Vector2(0.08f, 0.36f), Vector2(0.92f, 0.80f), kScreen);
    AddText(screen->transform(), "Slogan", "LOCAL AD NETWORK\nYour ad here", Vector2(0.0f),
            Vector2(1.0f), 72.0f, Color::White());
    m_countdown = AddText(root, "Countdown", "", Vector2(0.05f, 0.24f), Vector2(0.95f, 0.32f),
                          64.0f, Color::White());
    m_barBack =
        AddBox(root, "ProgressBack", Vector2(kBarLeft, 0.18f), Vector2(kBarRight, 0.21f), kBarBack);
    // Starts with no width, both side anchors at kBarLeft; Refresh moves the right one.
    m_barFill =
        AddBox(root, "ProgressFill", Vector2(kBarLeft, 0.18f), Vector2(kBarLeft, 0.21f), kBarFill);
    // The callback holds this network, as the driver component below does, so the pages must not
    // outlive it; the destructor sees to that.
    m_close = LocalOverlay::AddButton(root, "CloseButton", "CLOSE", Vector2(0.76f, 0.85f),
                                      Vector2(0.96f, 0.91f), kClose, [this] { OnClosePressed(); });
    m_driver = card->gameObject();
    m_driver->AddComponent<LocalAdPages>()->network = this;
    // The driver must run while no card is up: it lives on the card's object, so that object
    // stays active and only the card's parts come and go.
    m_driver->SetActive(true);

    Canvas* banner = LocalOverlay::MakeCanvas(engine, "LocalAdBanner");
    banner->SetSortingOrder(LocalOverlay::kTopOrder - 1);
    m_bannerCanvas = banner;
    // Refresh reserves screen space from the same kBannerShare, so the strip's height should
    // change only through that constant.
    Image* strip =
        AddBox(banner->transform(), "Banner", Vector2(0.0f), Vector2(1.0f, kBannerShare), kBanner);
    AddText(strip->transform(), "Text", "LOCAL AD NETWORK  -  banner", Vector2(0.0f), Vector2(1.0f),
            48.0f, kInk);
    Refresh();
}

void LocalAdNetwork::OpenCard(Card card) {
    m_card = card;
    // Both are reset before Refresh reads them. A leftover m_rewarded would leave the next video
    // unpaid, and a leftover time would end it early.
    m_cardTime = 0.0f;
    m_rewarded = false;
    Refresh();
}

void LocalAdNetwork::OnClosePressed() {
    // Asks again whether closing is allowed, so a press during an interstitial's opening seconds
    // has no effect.
    if (!closeButton()) return;
    const Card was = m_card;
    m_card = Card::None;
    if (was == Card::RewardedVideo) {
        Post(AdEvent{AdEventType::RewardedVideoClosed});
        Start(m_videoLoad);
    } else {
        Post(AdEvent{AdEventType::InterstitialClosed});
    }
    Refresh();
}

Button* LocalAdNetwork::closeButton() const {
    if (m_card == Card::None) return nullptr;
    // Only the interstitial makes the player wait; a video can be closed from its first moment.
    if (m_card == Card::Interstitial && m_cardTime < kInterstitialCloseDelay) return nullptr;
    return m_close.get();
}

void LocalAdNetwork::Refresh() {
    if (!m_cardCanvas) return;
    const bool up = m_card != Card::None;
    // The canvas's own object carries the driver; the card shows through its children.
    for (size_t i = 0; i < m_cardCanvas->gameObject()->ChildCount(); ++i)
        m_cardCanvas->gameObject()->Child(i)->SetActive(up);
    if (up) {
        const bool video = m_card == Card::RewardedVideo;
        m_title->text = video ? "REWARDED VIDEO" : "ADVERTISEMENT";
        const float left = (video ? kVideoSeconds : kInterstitialCloseDelay) - m_cardTime;
        // Rounds up, so 2.1 seconds left reads 3, and 0 appears only when the time is really over.
        // For an interstitial that is the moment the close button shows.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0f, left)));
        if (video)
            m_countdown->text =
                m_rewarded ? "Reward earned!" : "Reward in " + std::to_string(seconds);
        else
            m_countdown->text = seconds > 0 ? "Close in " + std::to_string(seconds) : "";
        m_barBack->gameObject()->SetActive(video);
        m_barFill->gameObject()->SetActive(video);
        const float done = std::clamp(m_cardTime / kVideoSeconds, 0.0f, 1.0f);
        auto* fill = static_cast<RectTransform*>(m_barFill->transform());
        // Halfway through, the right end is 0.1 + 0.8 * 0.5 = 0.5. The 0.21 repeats the bar's top
        // edge from BuildPages.
        fill->SetAnchorMax(Vector2(kBarLeft + (kBarRight - kBarLeft) * done, 0.21f));
        m_close->gameObject()->SetActive(closeButton() != nullptr);
    }
    if (m_bannerCanvas) {
        const bool banner = bannerVisible();
        if (m_bannerCanvas->gameObject()->activeSelf() != banner)
            m_bannerCanvas->gameObject()->SetActive(banner);
        const int h = Engine::Get().screenHeight();
        // Rounded up so that a strip of 153.6 pixels reserves 154 and no part of it overlaps the
        // space left to the game.
        const int inset = banner ? static_cast<int>(std::ceil(h * kBannerShare)) : 0;
        // Refresh runs on every Tick, so the inset is set only when it differs.
        if (Canvas::BottomInset() != inset) Canvas::SetBottomInset(inset);
    }
}
