#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelManager;
class SceneObject;
class Text;

/// The round's readouts that only mean something while the trade is open. On the first trades
/// (the ones that show the tutorial hand) a one-line hint says what to do next: drag a toy onto
/// your side, then press ✓ once your toys lie on the desk. The first time toys lie on the desk
/// and the meter moves, a hint says which way it reads; a player sees it once, ever. The desk
/// counters show once a toy lies on the desk and hide when the round closes, as the toys leave
/// for the bins. Whenever the opponent stands on + a bubble by its side says it wants more, and
/// the hint says what the player can do about it, on every trade. No hint shows under a page
/// over the desk.
class TradeHints : public Component {
    DW_COMPONENT(TradeHints, Component)
public:
    static constexpr const char* DRAG_HINT = "Drag a toy onto your side";
    static constexpr const char* ACCEPT_HINT = "Press \u2713 when you like the deal";
    static constexpr const char* METER_HINT = "Meter up: the deal is good for you";
    static constexpr const char* WANT_MORE_HINT =
        "They want more: add a toy, or press \u2713 anyway";
    /// Seconds the meter hint stays up (time under a page does not count).
    static constexpr float METER_HINT_TIME = 4.0f;
    /// The preference set once the meter hint has shown.
    static constexpr const char* METER_HINT_SHOWN = "METER_HINT_SHOWN";

    /// The hint's panel, shown while a hint applies, and its label.
    Ref<SceneObject> m_hintHolder;
    Ref<Text> m_hintText;
    /// The parent of the desk's two counters.
    Ref<SceneObject> m_deskCounters;
    /// The opponent's "I want more!" bubble, up while it stands on + in an open round.
    Ref<SceneObject> m_wantMoreBubble;
    /// Seconds of the meter hint left to show; below 0 while it has not started this round.
    float m_meterHintLeft = -1.0f;

    /// The first trades' hint the round's state calls for, or empty when none applies.
    static std::string HintFor(const LevelManager& lm);
    /// Whether the opponent's standing choice is + in a started, open round with no page over
    /// the desk: it wants more before it accepts.
    static bool OpponentWantsMore(const LevelManager& lm);
    /// Whether the desk counters mean something: toys lie on the desk of an open round.
    static bool CountersMeanSomething(const LevelManager& lm);
    /// Whether the meter means something the player can see now: toys lie on the desk of a
    /// started, open round and no page covers it.
    static bool MeterMatters(const LevelManager& lm);

    void OnFrame() override;

private:
    std::string MeterHint(const LevelManager& lm);
};
