#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/PageButtons.h"
#include "app/sim/Strategy.h"
#include "engine/core/Math.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/LevelManager.h"

class Engine;
class FidgetNode;
class UIPage;

/// A built-in player for headless runs and windows: after every frame it looks at the screens
/// and the round and acts only through injected input, as a person would. Round the whole
/// loop: on the home page it visits the shop every fourth trade (buys a toy when the stars
/// allow, sells a duplicate, goes back), declines the VIP offer (with watchVideos it takes it),
/// then plays the trade: it picks a card it sees in the strip, presses on it, drags up out of the
/// strip onto a point well inside its own half of the desk and lets go (the toy lands by physics),
/// swiping the strip sideways when no card in view has a toy left, and touches the trade buttons at
/// their screen points, by a simple strategy on its own seeded random source. Then it leaves the
/// result page, waits on the leaderboard until the stars have landed and taps Next. Ad pages and
/// the review dialog are closed with taps too. With watchVideos it also presses the video buttons
/// (the special toy, the double collect, free stars, the shop's unlock spin and the VIP trader) and
/// watches the videos to the end; without, it never takes a video. The strategy decides how it
/// trades (see sim::Strategy); fair is the player described here, the shopper goes to the shop
/// before every trade and buys while its stars last.
class AutoPlayer {
public:
    /// One finished trade.
    struct TradeResult {
        int trade = 0;
        std::string outcome;   // win, draw, loss or cancel
        int gave = 0;          // dollars of toys given
        int got = 0;           // dollars of toys received
        int64_t earned = 0;    // the director's earned cash
        int stars = 0;         // what `earned` gives, before any doubled reward
        int paid = 0;          // stars the trade credited, a doubled reward's extra included
        bool doubled = false;  // the doubled reward was granted
        int level = 0;         // the stored level after the trade
        bool vip = false;
        int rank = 0;     // the stored leaderboard rank once the trade is over
        int balance = 0;  // the star balance once its stars have landed
    };

    /// A player for an engine whose rounds it plays; its choices follow the seed.
    AutoPlayer(Engine& engine, uint32_t seed, bool watchVideos = false,
               sim::Strategy strategy = sim::Strategy::Fair);

    /// One step, run after every frame.
    void OnFrameEnd();
    /// Called once for every finished trade.
    std::function<void(const TradeResult&)> onTradeFinished;
    /// A round has run far longer than any trade should (the bot then gives up on the run).
    bool IsStuck() const { return m_stuck; }
    /// Toys carried out of the strip and let go over the desk so far.
    int drops() const { return m_drops; }
    /// The line printed for a trade.
    static std::string FormatLine(const TradeResult& r);
    /// Shop visits so far, and unlock spins taken.
    int shopVisits() const { return m_shopVisits; }
    int spins() const { return m_spins; }

private:
    // Where a shop visit stands.
    enum class ShopStep { Buy, PressBuy, Sell, PressSell, FreeStars, Unlock, Back, Done };

    // A move at the desk once a toy is on it.
    enum class Move { Cancel, More, Accept, Offer };

    void NewRound(LevelManager* lm);
    void Decide(LevelManager* lm, CharacterEntity* player, CharacterEntity* opp);
    /// The strategy's move for the desk as it stands.
    Move Choose(CharacterEntity* player, CharacterEntity* opp, bool canOffer);
    void StartDrag(LevelManager* lm, CharacterEntity* player);
    void StepDrag(CharacterEntity* player);
    /// A finger swipe from one screen point to another over a few frames, resting `hold`
    /// frames at its end before it lifts.
    void StartSwipe(Vector2 from, Vector2 to, int hold = 0);
    void StepSwipe();
    /// The screen rectangle in which the shop's cards can be touched.
    Rect ShopWindow(UIPage* shop) const;
    void TouchButton(CharacterEntity* player, CharacterEntity::Button b);
    /// Notes the finished trade's outcome, once, when its closing sequence is done.
    void Capture(LevelManager* lm);
    /// Hands the noted trade on with the stored rank and the star balance, once.
    void Emit();
    /// Acts on the page in charge; true while a page keeps the player from the desk.
    bool HandlePages(LevelManager* lm);
    void OnVipOffer(UIPage* page);
    void OnShop(UIPage* page);
    void OnUnlockSpin(UIPage* page);
    void OnResult(UIPage* page);
    void OnLeaderboard(UIPage* page);
    /// Deals with an ad card, the review dialog or a video in progress; true while one is up.
    bool HandleOverlays();
    /// Taps the special toy's video button when its offer is up and a video is loaded.
    bool TakeVideoOffer();
    /// Swipes the shop's grid down by about half its window.
    void SwipeShop(UIPage* shop);
    /// Taps a shop card with a toy in view that passes `want`; false when none does.
    bool TapShopCard(UIPage* shop, const std::function<bool(const FidgetNode&)>& want);
    /// Taps the usable button of that name shown on the page; false when there is none.
    bool TapButtonNamed(UIPage* page, const std::string& name);
    /// Presses at a screen point now; the finger lifts the next frame.
    void TapAt(Vector2 p);
    /// Whether a rewarded video is loaded.
    static bool VideoLoaded();

    Engine& m_engine;
    RandomSource m_rng;
    PageButtons m_buttons;  // the buttons it looks for, by page and name
    Ref<LevelManager> m_round;
    int m_trade = 0;
    bool m_captured = false;
    bool m_emitted = true;  // no trade is waiting to be handed on at the start
    TradeResult m_result;
    bool m_stuck = false;
    bool m_watchVideos = false;
    sim::Strategy m_strategy = sim::Strategy::Fair;
    bool m_videoTaken = false;
    int m_actions = 0;
    int m_quietFrames = 0;
    int m_roundFrames = 0;
    // The toy drag in progress: frame counter, and its screen points: the card pressed, just
    // above the strip, and the drop point on the desk.
    int m_dragFrame = -1;
    bool m_swiping = false;  // a swipe of the strip or the shop's grid, to bring cards into view
    int m_swipeHold = 0;
    int m_drops = 0;
    Vector2 m_dragFrom{0.0f}, m_dragLift{0.0f}, m_dragTo{0.0f};
    // A finger resting on a button, lifted after one frame.
    bool m_tapHeld = false;
    Vector2 m_tapAt{0.0f};
    // Frames a page has waited for something (a video to load, a result panel to settle).
    int m_pageWait = 0;
    // This round's screens: the VIP choice made, the shop visited, the double video tried.
    bool m_vipChosen = false;
    bool m_vipVideo = false;
    bool m_shopDue = false;
    ShopStep m_shopStep = ShopStep::Done;
    bool m_spinTapped = false;
    bool m_doubleTried = false;
    int m_shopSwipes = 0;
    int m_shopBuys = 0;  // toys bought in this visit
    int m_shopVisits = 0;
    int m_spins = 0;
};
