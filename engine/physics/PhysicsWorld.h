#pragma once

/// The physics seam of the engine: stepped at a fixed step inside the frame; contacts and
/// touches on colliders are delivered to components after each step, never from inside it.
class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    /// Advances the simulation by one fixed step.
    virtual void Step(float dt) = 0;
    /// Delivers the contacts found by the last step to the components.
    virtual void DispatchContacts() = 0;
    /// Sends this frame's touches to the colliders they fall on.
    virtual void DispatchTouches() = 0;
};

/// A world without bodies, for runs that need no physics.
class NullPhysicsWorld final : public PhysicsWorld {
public:
    void Step(float) override {}
    void DispatchContacts() override {}
    void DispatchTouches() override {}
};
