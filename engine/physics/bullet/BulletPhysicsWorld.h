#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

class Collider;
class Engine;
class Rigidbody;
struct BulletWorldState;
struct Ray;

/// The engine's physics world on Bullet. Colliders and bodies join it while enabled; before each
/// step the game's transforms and body fields are copied in, after it the dynamic bodies' poses
/// and velocities are written back and the contacts read from the finished step are kept for
/// DispatchContacts. No Bullet type appears outside this folder.
class BulletPhysicsWorld final : public PhysicsWorld {
public:
    /// Gravity of a new world.
    static inline const Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    BulletPhysicsWorld();
    ~BulletPhysicsWorld() override;

    /// The engine's world when it is a Bullet one, else nullptr (the null world: do nothing).
    static BulletPhysicsWorld* Of(Engine& engine);

    /// Copies the game's state in, advances the simulation by dt and writes the results back.
    void Step(float dt) override;
    /// Sends OnCollisionEnter / OnCollisionExit for the contacts that began or ended in the step.
    void DispatchContacts() override;
    /// Sends OnTouchDown / OnTouchDrag / OnTouchUp to the object whose collider a touch began on.
    void DispatchTouches() override;

    /// Current gravity.
    Vector3 gravity() const;
    /// Changes gravity for every body with useGravity.
    void SetGravity(const Vector3& g);
    /// The nearest hit along the ray within maxDistance on a layer of the mask.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, int layerMask);
    /// Every hit along the ray within maxDistance on a layer of the mask, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask);

    /// A collider became enabled and active (joining twice does nothing).
    void AddCollider(Collider& c);
    /// A collider was disabled, deactivated or destroyed.
    void RemoveCollider(Collider& c);
    /// A body became enabled and active.
    void AddBody(Rigidbody& rb);
    /// A body was disabled, deactivated or destroyed.
    void RemoveBody(Rigidbody& rb);

private:
    std::unique_ptr<BulletWorldState> m_state;
};
