#pragma once
#include <functional>
#include <vector>

#include "game/trading/CharacterEntity.h"

/// The opponent's answer to a request, as a pure function of what it sees and a source of
/// uniform draws in [0, 1]: no scene, no components. CharacterEntity gathers the situation and
/// acts the answer out (presses through its hand, emotes through its emote handler, gives
/// through its give sequence), so the rules can be checked row by row without a round.
namespace OpponentBrain {

using Button = CharacterEntity::Button;
using Thresholds = CharacterEntity::OppBrain;

/// The VIP trader takes nearly anything.
inline constexpr Thresholds kVip{0.001f, 0.01f};

/// The constants the thresholds are made of. A balancing run may override them by name to see
/// what a change does; the defaults are the game's own. Each engine holds its own
/// (Engine::Service<Tuning>), so one engine's run never changes another's opponents.
struct Tuning {
    float refuseBase = 0.05f;      // the refusal threshold at brain factor 0
    float refusePerBrain = 0.15f;  // what each unit of brain factor adds to it
    float acceptBase = 0.25f;      // the acceptance threshold at brain factor 0
    float acceptPerBrain = 0.25f;  // what each unit of brain factor adds to it
    float vipRefuse = kVip.NoAcceptFactor;
    float vipAccept = kVip.CanAcceptFactor;
};

/// One tuning constant as a named setting ("brain_accept_base").
struct TuningKey {
    const char* name;
    float Tuning::*field;
    const char* meaning;  // for the simulator's list of settings
};
/// Every named tuning constant.
const std::vector<TuningKey>& TuningKeys();
/// The current engine's tuning: the defaults unless a run overrode some.
const Tuning& CurrentTuning();

/// The thresholds of a normal opponent for a brain factor in [0.1, 1].
Thresholds ForBrainFactor(float brainFactor, const Tuning& tuning = {});
/// The VIP trader's thresholds.
Thresholds ForVip(const Tuning& tuning = {});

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
