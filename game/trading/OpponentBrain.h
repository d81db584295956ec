#pragma once
#include <functional>

#include "game/trading/CharacterEntity.h"

/// The opponent's answer to a request, as a pure function of what it sees and a source of
/// uniform draws in [0, 1]: no scene, no components. CharacterEntity gathers the situation and
/// acts the answer out (presses through its hand, emotes through its emote handler, gives
/// through its give sequence), so the rules can be checked row by row without a round.
namespace OpponentBrain {

using Button = CharacterEntity::Button;
using Thresholds = CharacterEntity::OppBrain;

/// The thresholds of a normal opponent for a brain factor in [0.1, 1].
Thresholds ForBrainFactor(float brainFactor);
/// The VIP trader takes nearly anything.
inline constexpr Thresholds kVip{0.001f, 0.01f};

/// What the brain decides from.
struct Situation {
    /// Value received per value given (CharacterEntity::GetMoneyFactor).
    float moneyFactor = 1.0f;
    /// CharacterEntity::GetBrainFactor.
    float brainFactor = 0.1f;
    Thresholds thresholds;
    /// The opponent has nothing left to give.
    bool stockEmpty = false;
    /// The opponent has put no toy on the desk yet.
    bool nothingOnDesk = false;
    bool vip = false;
    /// The requester's current button.
    Button requested = Button::NONE;
    /// The opponent's own current button.
    Button own = Button::NONE;
    /// The opponent has emotes to show; without them no draw is spent on choosing one.
    bool canEmote = true;
};

/// What the opponent does.
struct Answer {
    enum class Act { Nothing, Give, Press };
    enum class Emote { None, More, Angry, Cry };
    Act act = Act::Nothing;
    /// The button pressed when act is Press.
    Button button = Button::NONE;
    Emote emote = Emote::None;
    bool operator==(const Answer&) const = default;
};

/// The answer, drawing from `draw` in the order the rules read.
Answer Decide(const Situation& s, const std::function<float()>& draw);

}  // namespace OpponentBrain
