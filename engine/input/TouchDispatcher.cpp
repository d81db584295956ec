/*
 * Follows one touch from start to end. The ray cast at Began fixes the listeners and the later
 * phases reuse that list, so a drag that leaves the collider still reaches it.
 * InputSystem::BeginFrame must have run for the frame first.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/core/Component.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

void TouchDispatcher::Dispatch(const InputSystem& input, PhysicsWorld& world) {
    if (input.touchCount() == 0) {
        // With no touch the list is dropped silently; OnTouchUp is sent only from an end phase.
        m_held = false;
        m_targets.clear();
        return;
    }
    const Touch t = input.GetTouch(0);
    switch (t.phase) {
        case TouchPhase::Began: {
            m_held = true;
            m_targets.clear();
            Camera* cam = Camera::main();
            RaycastHit hit;
            // Without a camera or a hit the list stays empty, so this touch tells nobody, even if
            // it later slides onto a collider.
            if (cam &&
                world.Raycast(cam->ScreenPointToRay(t.position), cam->farClipPlane, &hit, -1) &&
                hit.collider)
                m_targets = hit.collider->Listeners();
            Collider::Tell(m_targets, [](Component& c) { c.OnTouchDown(); });
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (m_held) Collider::Tell(m_targets, [](Component& c) { c.OnTouchDrag(); });
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (m_held) Collider::Tell(m_targets, [](Component& c) { c.OnTouchUp(); });
            m_held = false;
            m_targets.clear();
            break;
    }
}
