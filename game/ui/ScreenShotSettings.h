#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

/// Holds the scene's fog steady for screenshots: on creation it turns fog on, asks for 60 frames
/// a second and remembers its own values; every frame it writes linear fog from its distances
/// (shifted by this engine's fog offset) and keeps "_AmbientColor" white.
class ScreenShotSettings : public Component {
    DW_COMPONENT(ScreenShotSettings, Component)
public:
    float m_near = 0.0f;
    float m_far = 300.0f;
    FogMode m_fogMode = FogMode::Linear;
    Color m_fogCol = Color::White();
    Color m_ambientColor = Color::White();
    float m_fogDensity = 0.01f;

    float m_farOrg = 0.0f;
    float m_nearOrg = 0.0f;
    Color m_fogColOrg;
    Color m_ambientColorOrg;
    Color m_currAmbientColor;
    static constexpr float m_speed = 4.0f;

    /// This engine's offset added to both fog distances; a second engine keeps its own.
    static float& fogOffset();

    void OnCreate() override;
    void OnFrame() override;
};
