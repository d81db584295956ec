#pragma once
#include "engine/core/Component.h"

/// Flips its object in about the x axis each time it is enabled, after a start delay.
class ZevRotateOnEnable : public Component {
    DW_COMPONENT(ZevRotateOnEnable, Component)
public:
    /// Start delay, in timer units.
    float m_delayTimer = 0.0f;
    /// Counts up from -m_delayTimer.
    float m_timer = 0.0f;
    /// Speeds the flip up.
    float m_speedFactor = 1.0f;

    void OnEnable() override;
    void OnFrame() override;
};
