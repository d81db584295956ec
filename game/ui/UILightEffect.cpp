/*
 * Slides the object sideways by an offset worked out from the game clock alone, so no progress is
 * stored between frames.
 */
#include "game/ui/UILightEffect.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ZevMath.h"

float UILightEffect::OffsetAt(float time, float delay, Vector2 range) {
    // p runs 0..2: the first half sweeps, the second rests at the far end (SmoothStep clamps).
    float p = std::fmod((time + delay) * 0.5f, 2.0f);
    // fmod keeps the sign: time plus delay of -1 gives -0.5, which becomes 1.5, in the resting
    // half.
    if (p < 0.0f) p += 2.0f;
    return range.x + (range.y - range.x) * Zev::Math::SmoothStep(p);
}

void UILightEffect::OnCreate() {
    if (auto* rt = Component::As<RectTransform>(transform())) m_base = rt->anchoredPosition();
    Place(m_range.x);
}

void UILightEffect::OnFrame() {
    Place(OffsetAt(Time::time(), m_delayTimer, m_range));
}

// Only x is driven; y stays as it is now.
void UILightEffect::Place(float offset) {
    if (auto* rt = Component::As<RectTransform>(transform()))
        rt->SetAnchoredPosition(Vector2(m_base.x + offset, rt->anchoredPosition().y));
}
