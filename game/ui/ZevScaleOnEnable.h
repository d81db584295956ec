#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Pops its object in with a wobble each time it is enabled, after a start delay.
class ZevScaleOnEnable : public Component {
    DW_COMPONENT(ZevScaleOnEnable, Component)
public:
    /// Wobble amplitude.
    float m_scaleAmp = 0.4f;
    /// Start delay in seconds; a negative one starts at once.
    float m_delayTimer = 0.0f;
    /// Seconds since the pop began (negative during the delay).
    float m_timer = 0.0f;
    /// The resting local scale.
    Vector3 m_orgScale{1.0f};
    /// An extra multiplier of the scale.
    float m_factor = 1.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    /// Seconds since the pop began.
    float GetTimer() const { return m_timer; }
    void SetTimer(float timer) { m_timer = timer; }
    /// The pop has run a second.
    bool IsFnished() const { return m_timer >= 1.0f; }
    /// Changes the resting scale.
    void SetOrg(const Vector3& orgS) { m_orgScale = orgS; }
    Vector3 GetOrg() const { return m_orgScale; }
};
