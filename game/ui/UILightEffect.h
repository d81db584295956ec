#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// A light sweep across a button: every 4 seconds of game time the shine eases from
/// `m_range`.x to `m_range`.y (anchored x offsets) in 2 seconds, rests there 2 seconds and
/// jumps back. `m_delayTimer` shifts the cycle so neighbouring buttons do not shine together.
class UILightEffect : public Component {
    DW_COMPONENT(UILightEffect, Component)
public:
    Vector2 m_range{0.0f};
    float m_delayTimer = 0.0f;

    /// The anchored x offset from the creation x at a game time.
    static float OffsetAt(float time, float delay, Vector2 range);

    void OnCreate() override;
    void OnFrame() override;

private:
    void Place(float offset);

    Vector2 m_base{0.0f};
};
