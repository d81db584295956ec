#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class Collider;
class Component;
class Rigidbody;
class SceneObject;
struct Ray;

/// The physics seam of the engine: everything outside the backend's own folder reaches the
/// simulation through these calls. Colliders and bodies join while enabled and leave when
/// disabled or destroyed; the world is stepped at a fixed step inside the frame, and the contacts
/// a step found are delivered to components after it, never from inside it.
class PhysicsWorld {
public:
    /// Gravity of a new world.
    static inline const Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    virtual ~PhysicsWorld() = default;

    /// Advances the simulation by one fixed step.
    virtual void Step(float dt) = 0;
    /// Sends OnCollisionEnter / OnCollisionExit for the contacts that began or ended in the
    /// last step.
    virtual void DispatchContacts() = 0;

    /// A collider became enabled and active (joining twice does nothing).
    virtual void AddCollider(Collider& c) = 0;
    /// A collider was disabled, deactivated or destroyed; its contacts end.
    virtual void RemoveCollider(Collider& c) = 0;
    /// A body became enabled and active (joining twice does nothing).
    virtual void AddBody(Rigidbody& rb) = 0;
    /// A body was disabled, deactivated or destroyed.
    virtual void RemoveBody(Rigidbody& rb) = 0;

    /// Every enabled collider along the ray within maxDistance on a layer of the mask, nearest
    /// first.
    virtual std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                               int layerMask) = 0;
    /// The nearest of those, into hit when given; false when the ray hits nothing.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, int layerMask) {
        std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
        if (hits.empty()) return false;
        if (hit) *hit = hits.front();
        return true;
    }

    /// Gravity in world units per second squared.
    virtual Vector3 gravity() const = 0;
    /// Changes gravity for every body with useGravity, from the next step.
    virtual void SetGravity(const Vector3& g) = 0;

    /// One thing the world holds, for the validating build's checks: a component that joined
    /// (`joined`), or a body built for one. Either pointer is null once its object is gone.
    struct BodyRecord {
        const Component* target = nullptr;   // the Rigidbody or Collider
        const SceneObject* owner = nullptr;  // whose transform a built body follows
        bool joined = false;
    };
    /// What the world holds, read only (the null world holds nothing).
    virtual std::vector<BodyRecord> BodyRecords() const { return {}; }
};

/// A world without bodies, for runs that need no physics: nothing moves, rays hit nothing, and
/// gravity is only remembered.
class NullPhysicsWorld : public PhysicsWorld {
public:
    void Step(float) override {}
    void DispatchContacts() override {}
    void AddCollider(Collider&) override {}
    void RemoveCollider(Collider&) override {}
    void AddBody(Rigidbody&) override {}
    void RemoveBody(Rigidbody&) override {}
    std::vector<RaycastHit> RaycastAll(const Ray&, float, int) override { return {}; }
    Vector3 gravity() const override { return m_gravity; }
    void SetGravity(const Vector3& g) override { m_gravity = g; }

private:
    Vector3 m_gravity = kDefaultGravity;
};
