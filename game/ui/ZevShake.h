#pragma once
#include "engine/core/Math.h"

/// A squash-and-stretch wobble of one second, owned and stepped by whatever shakes.
class ZevShake {
public:
    static constexpr float SHAKE_MAGNITUBE = 0.5f;
    static constexpr float SHAKE_MAGNITUBE_LOSS = 0.5f;
    static constexpr float SHAKE_PERIOD = 0.6f;
    static constexpr int AffectedNumber = 4;
    static constexpr float AffectedNumberFactor = 1.0f;

    /// Seconds since the shake began.
    float m_timer = 0.0f;
    /// What is left of the shake; it runs out in one second.
    float m_magnitube = 0.0f;
    /// Strength of this shake.
    float m_lvlFactor = 0.0f;
    /// A position kept for the owner's use.
    Vector3 m_orgPos{0.0f};

    /// Starts a shake of a strength.
    void Shake(float lvl);
    /// One frame of the shake: the scale to apply, (1, 1, 1) when still.
    Vector3 OnUpdate();
};
