#pragma once
#include <string>

#include "game/ui/EffectRules.h"

/// A moment in an effect piece that starts or ends another piece by name, and that is reported
/// to the effect's owner when it carries an id.
struct EffectTrigger {
    EffectRules::TRIGGER m_nTriggerType = EffectRules::TRIGGER::Time;
    /// Seconds for Time, flight progress for Move.
    float m_val = 0.0f;
    /// Id reported to the owner; negative: not reported.
    int m_effectID = -1;
    /// The piece to trigger.
    std::string m_effectName;
    /// The triggered piece takes this piece's start and end markers.
    bool m_inheritMovement = false;
    /// The trigger ends its target instead of starting it.
    bool m_stopEffect = false;
    bool m_startEffect = true;
    bool m_triggered = false, m_effectTriggered = false;

    /// Readies the record for a run: a stop trigger does not start; End triggers are never
    /// reported.
    void SetUp();
    /// Forgets that it fired.
    void ResetTrigger();
};
