#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CombineEffect;

/// Pops its object in with a wobble each time it is enabled, at a fixed pace per frame that
/// the time scale does not touch (it runs under a paused game); an effect may play as it starts.
class ZevScaleOnEnableIgnoreTimeScale : public Component {
    DW_COMPONENT(ZevScaleOnEnableIgnoreTimeScale, Component)
public:
    /// Wobble amplitude.
    float m_scaleAmp = 0.4f;
    /// Start delay in seconds.
    float m_delayTimer = 0.0f;
    /// Played once when the pop begins, or none.
    Ref<CombineEffect> m_effect;
    /// Seconds since the pop began (negative during the delay).
    float m_timer = 0.0f;
    /// The resting local scale.
    Vector3 m_orgScale{1.0f};

    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;
};
