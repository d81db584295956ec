#include "content/look/RoomAtmosphere.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

void RoomAtmosphere::Apply() const {
    RenderSettings::fog() = true;
    RenderSettings::fogMode() = FogMode::Linear;
    RenderSettings::fogColor() = m_fogColor;
    RenderSettings::fogStartDistance() = m_fogStart;
    RenderSettings::fogEndDistance() = m_fogEnd;
    RenderSettings::ambientLight() = m_ambient;
    if (Camera* cam = Camera::main()) cam->backgroundColor = m_fogColor;
}

void RoomAtmosphere::OnEnable() {
    Apply();
}

void RoomAtmosphere::OnFrame() {
    // Again every frame: the camera may be made after the room, and only the shown look runs.
    Apply();
}
