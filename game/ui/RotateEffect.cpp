/*
 * Computes the angle afresh from game time, so no error builds up; at factor 1, 0.5 s gives 35
 * degrees and 1.5 s gives -35.
 */
#include "game/ui/RotateEffect.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

float RotateEffect::AngleAt(float time, float speedFactor) {
    return 35.0f * std::sin(time * 3.14159265f * speedFactor);
}

void RotateEffect::OnFrame() {
    transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, AngleAt(Time::time(), m_speedFactor)));
}
