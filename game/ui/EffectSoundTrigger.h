#pragma once
#include <string>

#include "game/ui/EffectRules.h"

/// A moment in an effect piece at which a sound belongs. The effect only marks the moment;
/// m_soundEvent and m_loop are there for a sound layer to read.
struct EffectSoundTrigger {
    EffectRules::TRIGGER m_nTriggerType = EffectRules::TRIGGER::Time;
    float m_val = 0.0f;
    bool m_loop = false;
    bool m_startEffect = false;
    /// The sound's name.
    std::string m_soundEvent;
    bool m_triggered = false, m_bSoundTriggered = false;

    /// Readies the record for a run.
    void SetUp() { m_startEffect = true; }
    /// The moment came; answers true.
    bool OnTrigger() { return true; }
    /// The piece ended; nothing to do.
    void OnEnd() {}
    /// Forgets that it was marked.
    void ResetTrigger() {
        m_triggered = false;
        m_bSoundTriggered = false;
    }
};
