#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

class Collider;
class Rigidbody;
struct BulletWorldState;
struct Ray;

/// The engine's physics world on Bullet. Colliders and bodies join it while enabled; before each
/// step the game's transforms and body fields are copied in, after it the dynamic bodies' poses
/// and velocities are written back and the contacts read from the finished step are kept for
/// DispatchContacts. Bodies and contact pairs are keyed by the components' ids. No Bullet type
/// appears outside this folder, and nothing outside it names this class: the engine knows it as
/// a PhysicsWorld, made by InstallBulletPhysics.
class BulletPhysicsWorld final : public PhysicsWorld {
public:
    BulletPhysicsWorld();
    ~BulletPhysicsWorld() override;

    /// Copies the game's state in, advances the simulation by dt and writes the results back.
    void Step(float dt) override;
    void DispatchContacts() override;

    void AddCollider(Collider& c) override;
    void RemoveCollider(Collider& c) override;
    void AddBody(Rigidbody& rb) override;
    void RemoveBody(Rigidbody& rb) override;

    /// Brings the world up to date with the scene first, so a ray sees this frame's moves.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) override;

    Vector3 gravity() const override;
    void SetGravity(const Vector3& g) override;
    std::vector<BodyRecord> BodyRecords() const override;

private:
    std::unique_ptr<BulletWorldState> m_state;
};
