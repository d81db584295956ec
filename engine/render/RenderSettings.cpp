/*
 * Hands out mutable references into a Look held by the current engine, so reading and writing a
 * setting use the same accessor.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace {
// One engine's look; a new engine starts from these defaults.
struct Look {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    Color ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
};
// Looked up on every call, because the current engine can change. A reference kept from an earlier
// call still points into the engine that was current then.
Look& Current() {
    return Engine::Get().Service<Look>();
}
}  // namespace

bool& RenderSettings::fog() {
    return Current().fog;
}
FogMode& RenderSettings::fogMode() {
    return Current().fogMode;
}
Color& RenderSettings::fogColor() {
    return Current().fogColor;
}
float& RenderSettings::fogStartDistance() {
    return Current().fogStartDistance;
}
float& RenderSettings::fogEndDistance() {
    return Current().fogEndDistance;
}
float& RenderSettings::fogDensity() {
    return Current().fogDensity;
}
Color& RenderSettings::ambientLight() {
    return Current().ambientLight;
}
