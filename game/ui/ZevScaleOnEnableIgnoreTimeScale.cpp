#include "game/ui/ZevScaleOnEnableIgnoreTimeScale.h"

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/ui/CombineEffect.h"
#include "game/ui/ZevMath.h"

void ZevScaleOnEnableIgnoreTimeScale::OnCreate() {
    m_orgScale = transform()->localScale();
}

void ZevScaleOnEnableIgnoreTimeScale::OnEnable() {
    m_timer = -m_delayTimer;
    transform()->SetLocalScale(Vector3(0.0f));
}

void ZevScaleOnEnableIgnoreTimeScale::OnLateFrame() {
    transform()->SetLocalScale(m_orgScale *
                               Zev::Math::ScaleHandler2(true, 2.0f, m_timer, m_scaleAmp));
    const float before = m_timer;
    // The fixed step is the same every frame whatever the time scale, so a paused game still pops.
    m_timer += Time::fixedDeltaTime();
    if (before <= Mathf::Epsilon && m_timer > Mathf::Epsilon && m_effect) m_effect->Play();
}
