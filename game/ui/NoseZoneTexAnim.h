#pragma once
#include "engine/core/Component.h"

/// Scrolls its mesh's texture upwards, `m_speed` texture heights per second of game time (a
/// stream running over a surface).
class NoseZoneTexAnim : public Component {
    DW_COMPONENT(NoseZoneTexAnim, Component)
public:
    float m_speed = 1.0f;

    void OnFrame() override;
};
