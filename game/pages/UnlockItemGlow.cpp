/*
 * Each activation restarts a timer whose eased value drives both scale and alpha.
 */
#include "game/pages/UnlockItemGlow.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void UnlockItemGlow::OnCreate() {
    if (!m_image) m_image = GetComponent<Image>();
}

void UnlockItemGlow::OnEnable() {
    m_timer = 0.0f;
}

void UnlockItemGlow::OnFrame() {
    m_timer += 1.75f * Time::deltaTime();
    // Eased in, so the burst starts slowly and rushes outward as it fades.
    const float p = std::pow(Mathf::Clamp01(m_timer), 2.5f);
    transform()->SetLocalScale(Vector3(1.0f + 3.5f * p));
    // Alpha holds at 1 until p passes 0.45, then drops to 0.45 at p = 1, where the object switches
    // off.
    if (m_image) m_image->color.a = Mathf::Clamp01(1.45f - p);
    if (p >= 1.0f) gameObject()->SetActive(false);
}
