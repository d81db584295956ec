#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Ref.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/LevelManager.h"

class Engine;

/// A built-in player for headless runs: after every frame it looks at the round and, when
/// nothing is moving, offers a toy from the strip, asks for more, accepts or cancels, by a
/// simple strategy on its own seeded random source. It acts only through injected input, as a
/// person would: it picks a card it sees in the strip, presses on it, drags up out of the strip
/// onto a point well inside its own half of the desk and lets go (the toy lands by physics),
/// swiping the strip sideways when no card in view has a toy left;
/// buttons are touched at their screen point, and the player's hand then travels to them. Ad
/// pages and the review dialog are closed with taps too; with watchVideos it also takes the
/// special toy's rewarded video once a round and watches it to the end, otherwise it never
/// takes a video.
class AutoPlayer {
public:
    /// One finished trade.
    struct TradeResult {
        int trade = 0;
        std::string outcome;  // win, draw, loss or cancel
        int gave = 0;         // dollars of toys given
        int got = 0;          // dollars of toys received
        int64_t earned = 0;   // the director's earned cash
        int stars = 0;
        int level = 0;  // the stored level after the trade
        bool vip = false;
    };

    /// A player for an engine whose rounds it plays; its choices follow the seed.
    AutoPlayer(Engine& engine, uint32_t seed, bool watchVideos = false);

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

private:
    void NewRound(LevelManager* lm);
    void Decide(LevelManager* lm, CharacterEntity* player, CharacterEntity* opp);
    void StartDrag(LevelManager* lm, CharacterEntity* player);
    void StepDrag(CharacterEntity* player);
    void TouchButton(CharacterEntity* player, CharacterEntity::Button b);
    void Report(LevelManager* lm);
    /// Presses the result page's Next button when the page is up.
    void TapNextOnResult();
    /// Deals with an ad card, the review dialog or a video in progress; true while one is up.
    bool HandleOverlays();
    /// Taps the special toy's video button when its offer is up and a video is loaded.
    bool TakeVideoOffer();
    /// Presses at a screen point now; the finger lifts the next frame.
    void TapAt(Vector2 p);

    Engine& m_engine;
    RandomSource m_rng;
    Ref<LevelManager> m_round;
    int m_trade = 0;
    bool m_reported = false;
    bool m_vipDecided = false;
    bool m_stuck = false;
    bool m_watchVideos = false;
    bool m_videoTaken = false;
    int m_actions = 0;
    int m_quietFrames = 0;
    int m_roundFrames = 0;
    // The toy drag in progress: frame counter, and its screen points: the card pressed, just
    // above the strip, and the drop point on the desk.
    int m_dragFrame = -1;
    bool m_swiping = false;  // a sideways swipe of the strip, to bring cards into view
    int m_drops = 0;
    Vector2 m_dragFrom{0.0f}, m_dragLift{0.0f}, m_dragTo{0.0f};
    // A finger resting on a button, lifted after one frame.
    bool m_tapHeld = false;
    Vector2 m_tapAt{0.0f};
};
