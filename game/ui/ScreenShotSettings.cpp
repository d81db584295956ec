/*
 * Rewrites the global fog settings every frame, so a change made to them elsewhere lasts only
 * until the next OnFrame, while edits to the near, far, density and colour members show up there.
 */
#include "game/ui/ScreenShotSettings.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/Shader.h"

namespace {
struct FogOffset {
    float value = 0.0f;
};
}  // namespace

float& ScreenShotSettings::fogOffset() {
    return Engine::Get().Service<FogOffset>().value;
}

void ScreenShotSettings::OnCreate() {
    RenderSettings::fog() = true;
    Time::SetTargetFrameRate(60);
    // Copies from creation time; later edits to the working values leave them as they are.
    m_farOrg = m_far;
    m_nearOrg = m_near;
    m_fogColOrg = m_fogCol;
    m_ambientColorOrg = m_ambientColor;
    m_currAmbientColor = m_ambientColor;
    Shader::SetGlobalColor("_AmbientColor", Color::White());
}

void ScreenShotSettings::OnFrame() {
    RenderSettings::fogMode() = FogMode::Linear;
    RenderSettings::fog() = true;
    RenderSettings::fogDensity() = m_fogDensity;
    // One offset on both ends slides the fog band without changing its width: 0 to 300 with offset
    // 50 becomes 50 to 350.
    RenderSettings::fogStartDistance() = m_near + fogOffset();
    RenderSettings::fogEndDistance() = m_far + fogOffset();
    RenderSettings::fogColor() = m_fogCol;
    Shader::SetGlobalColor("_AmbientColor", Color::White());
}
