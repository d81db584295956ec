/*
 * Recomputes the camera's field of view on a resize.
 */
#include "game/ui/CameraSizeHelper.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

float CameraSizeHelper::FieldOfView(float aspect, float baseSize, float factor) {
    if (aspect > BASE_ASPECT) return baseSize;
    // With a base of 60 and a factor of 10, an aspect of 0.5 gives 0.0625 / 0.1004 = 0.62 of the
    // factor, about 66.2.
    return baseSize + factor * std::clamp((BASE_ASPECT - aspect) / ASPECT_RANGE, 0.0f, 1.0f);
}

void CameraSizeHelper::OnResize() {
    OnScreenResize::OnResize();
    if (!m_camera || m_lastHeight <= 0) return;
    const float aspect = static_cast<float>(m_lastWidth) / static_cast<float>(m_lastHeight);
    m_camera->fieldOfView = FieldOfView(aspect, m_baseSize, m_factor);
}
