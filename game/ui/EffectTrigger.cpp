/*
 * Arms a trigger record before its first run and clears both fired marks between plays.
 */
#include "game/ui/EffectTrigger.h"

void EffectTrigger::SetUp() {
    m_triggered = false;
    m_startEffect = !m_stopEffect;
    if (m_nTriggerType == EffectRules::TRIGGER::End) {
        m_val = 0.0f;
        m_effectID = -1;
    }
}

void EffectTrigger::ResetTrigger() {
    m_triggered = false;
    m_effectTriggered = false;
}
