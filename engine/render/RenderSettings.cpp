#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Linear;
Color RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
float RenderSettings::fogDensity = 0.01f;
Color RenderSettings::ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
}

namespace {
// Each engine starts with the default look, like a fresh process.
const bool g_resetRegistered = (Engine::AddStaticReset(&RenderSettings::Reset), true);
}  // namespace
