#include "game/ui/NoseZoneTexAnim.h"

#include "engine/core/Clock.h"
#include "engine/render/MeshRenderer.h"

void NoseZoneTexAnim::OnFrame() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    // Its own material: a shared one would scroll every mesh that uses it.
    renderer->material()->mainTextureOffset.y += m_speed * Time::deltaTime();
}
