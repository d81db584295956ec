#pragma once
#include "engine/core/Component.h"

/// Rocks its object about z, 35 degrees either way, one swing per 1 / `m_speedFactor` seconds
/// of game time.
class RotateEffect : public Component {
    DW_COMPONENT(RotateEffect, Component)
public:
    float m_speedFactor = 1.0f;

    /// The z angle in degrees at a game time.
    static float AngleAt(float time, float speedFactor);

    void OnFrame() override;
};
