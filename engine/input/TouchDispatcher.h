#pragma once
#include <vector>

#include "engine/core/Ref.h"

class InputSystem;
class PhysicsWorld;
class SceneObject;

/// Sends the frame's touch to the collider it began on: OnTouchDown when it begins, OnTouchDrag
/// every frame it is held (moved or not, so carry code can steer each frame) and OnTouchUp when it
/// ends, to the collider's object and its body's. The collider is found by a ray from the main
/// camera through the physics world's interface, so it works with any world; the null world hits
/// nothing, so there no collider is touched.
class TouchDispatcher {
public:
    /// Called once a frame, after the physics steps, with the frame's input.
    void Dispatch(const InputSystem& input, PhysicsWorld& world);

private:
    std::vector<Ref<SceneObject>> m_targets;  // told of the held touch, chosen when it began
    bool m_held = false;
};
