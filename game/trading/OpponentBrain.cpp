/*
 * Turns a trading situation into one answer: give a toy, press a button with or without an emote,
 * or do nothing. Decide settles an empty stock first, then lets NoOrAccept close the cases outside
 * the two thresholds, and handles what lies between by the requested button. The thresholds come
 * in with the situation; ForBrainFactor and ForVip build them from a Tuning. Draws are taken only
 * on the branches that need them, so reordering the tests changes the outcome for a given draw
 * sequence.
 */
#include "game/trading/OpponentBrain.h"

#include "engine/core/Engine.h"

namespace OpponentBrain {

namespace {

using Act = Answer::Act;
using Emote = Answer::Emote;

Answer Press(Button b, Emote e = Emote::None) {
    return {Act::Press, b, e};
}

Answer Give() {
    return {Act::Give, Button::NONE, Emote::None};
}

// The rules that close the answer whatever the button; none when mf lies between the thresholds.
bool NoOrAccept(const Situation& s, const std::function<float()>& draw, Answer& out) {
    const float mf = s.moneyFactor;
    const Button b = s.requested;
    // Comes before the thresholds, so even a very poor or very good money factor leads to a first
    // toy, without a draw.
    if (s.nothingOnDesk) {
        out = Give();
        return true;
    }
    if (mf >= s.thresholds.CanAcceptFactor) {
        if (b == Button::V) {
            out = Press(Button::V);
            return true;
        }
        if (b == Button::X) {
            out = {};
            return true;
        }
        if (b == Button::PLUS && s.own == Button::PLUS) {
            Emote e = Emote::None;
            if (s.canEmote) e = draw() < 0.5f ? Emote::Angry : Emote::Cry;
            out = Press(Button::PLUS, e);
            return true;
        }
        // At brain factor 0.2 and money factor 0.4, p is 0.28 + 0.18 = 0.46, or 0.92 for the VIP.
        // A large money factor can push p past 1, which simply makes giving certain.
        float p = 0.35f * (1.0f - s.brainFactor) + 0.45f * mf;
        if (s.vip) p *= 2.0f;
        if (draw() < p)
            out = Give();
        else
            out = Press(draw() < 0.35f ? Button::PLUS : Button::V);
        return true;
    }
    if (mf < s.thresholds.NoAcceptFactor) {
        out = Press(Button::PLUS, b == Button::PLUS ? Emote::Angry : Emote::Cry);
        return true;
    }
    return false;
}

}  // namespace

// The entries hold member pointers, not values, so this one shared table can address the fields of
// any engine's Tuning.
const std::vector<TuningKey>& TuningKeys() {
    static const std::vector<TuningKey> keys = {
        {"brain_refuse_base", &Tuning::refuseBase,
         "below this money factor (value received per value given) the opponent asks for more, "
         "at brain factor 0"},
        {"brain_refuse_per_factor", &Tuning::refusePerBrain,
         "what each unit of brain factor adds to the asking-for-more threshold"},
        {"brain_accept_base", &Tuning::acceptBase,
         "from this money factor on the opponent may accept, at brain factor 0"},
        {"brain_accept_per_factor", &Tuning::acceptPerBrain,
         "what each unit of brain factor adds to the acceptance threshold"},
        {"vip_refuse", &Tuning::vipRefuse, "the VIP trader's asking-for-more threshold"},
        {"vip_accept", &Tuning::vipAccept, "the VIP trader's acceptance threshold"},
    };
    return keys;
}

const Tuning& CurrentTuning() {
    return Engine::Get().Service<Tuning>();
}

// With the defaults, brain factor 0.4 gives 0.11 and 0.35: a smarter opponent refuses more and
// accepts later.
Thresholds ForBrainFactor(float brainFactor, const Tuning& tuning) {
    return {tuning.refuseBase + tuning.refusePerBrain * brainFactor,
            tuning.acceptBase + tuning.acceptPerBrain * brainFactor};
}

Thresholds ForVip(const Tuning& tuning) {
    return {tuning.vipRefuse, tuning.vipAccept};
}

Answer Decide(const Situation& s, const std::function<float()>& draw) {
    const float mf = s.moneyFactor;
    const float bf = s.brainFactor;
    const Button b = s.requested;
    // Must stay ahead of NoOrAccept, which can answer Give when there is nothing left to give.
    if (s.stockEmpty) {
        if (mf <= s.thresholds.CanAcceptFactor && draw() < 0.65f * bf)
            return Press(Button::PLUS, Emote::More);
        if (b == Button::V) return Press(Button::V);
        return Press(draw() < 0.5f ? Button::X : Button::PLUS);
    }
    Answer out;
    if (NoOrAccept(s, draw, out)) return out;
    // Here the offer is middling, so V is met with PLUS and X with no action.
    switch (b) {
        case Button::PLUS:
        case Button::NONE:
            // Near nothing offered, it only asks for more; otherwise it may give first.
            if (mf > 0.1f && draw() < 0.35f * bf + 0.35f * mf) return Give();
            return Press(Button::PLUS);
        case Button::V:
            return Press(Button::PLUS);
        default:
            return {};
    }
}

}  // namespace OpponentBrain
