#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CanvasGroup;

/// Slides its object in from an offset each time it is enabled, after a start delay.
class ZevMovOnEnable : public Component {
    DW_COMPONENT(ZevMovOnEnable, Component)
public:
    /// Start delay (in timer units: it lasts m_delayTimer / (2.5 x m_speedFactor) seconds).
    float m_delayTimer = 0.0f;
    /// Counts up from -m_delayTimer.
    float m_timer = 0.0f;
    /// Speeds the timer up; also the smoothing time of the slide.
    float m_speedFactor = 1.0f;
    /// The resting position has not been taken yet.
    bool m_firstTime = true;
    /// The resting local position, taken at the first enabling.
    Vector3 m_orgPos{0.0f};
    /// Where the slide starts, relative to the resting position.
    Vector3 m_offsetOut{0.0f};
    /// When set, its alpha follows the slide: the object fades in as it arrives (and out as it
    /// leaves), so a slide inside a mask never shows a part cut at the mask's edge.
    Ref<CanvasGroup> m_fade;
    /// Progress 0 (at the offset) to 1 (at rest), its smoothing velocity and its target.
    float m_factor = 0.0f, m_factorVel = 0.0f, m_desiredFactor = 0.0f;

    void OnEnable() override;
    void OnFrame() override;
    /// Slides back out to the offset.
    void SetOut() { m_desiredFactor = 0.0f; }
    /// The slide in is (nearly) done.
    bool IsFinished() const { return m_factor >= 0.99f; }
};
