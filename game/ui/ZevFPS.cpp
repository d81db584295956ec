/*
 * OnFrame smooths the unscaled frame time, which keeps running at time scale 0, and writes its
 * reciprocal.
 */
#include "game/ui/ZevFPS.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void ZevFPS::OnCreate() {
    gameObject()->SetActive(false);
}

void ZevFPS::OnFrame() {
    // The average starts at 0, so the readout starts high: steady frames of 0.02 s give 0.002,
    // then 0.0038, and it falls from about 500 towards 50.
    m_deltaTime += (Time::unscaledDeltaTime() - m_deltaTime) * 0.1f;
    if (!fpsText || m_deltaTime <= 0.0f) return;
    fpsText->text = std::to_string(static_cast<int>(std::ceil(1.0f / m_deltaTime)));
}
