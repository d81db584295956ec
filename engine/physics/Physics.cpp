#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletPhysicsWorld.h"

namespace {
BulletPhysicsWorld* World() {
    return BulletPhysicsWorld::Of(Engine::Get());
}
}  // namespace

Vector3 Physics::gravity() {
    BulletPhysicsWorld* w = World();
    return w ? w->gravity() : BulletPhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(const Vector3& g) {
    if (BulletPhysicsWorld* w = World()) w->SetGravity(g);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, int layerMask) {
    BulletPhysicsWorld* w = World();
    return w && w->Raycast(ray, maxDistance, hit, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    BulletPhysicsWorld* w = World();
    return w ? w->RaycastAll(ray, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

void InstallBulletPhysics(Engine& engine) {
    auto world = std::make_unique<BulletPhysicsWorld>();
    // Whatever is already built joins the new world, so the call order at start-up can't lose it.
    for (Rigidbody* rb : engine.FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled()) world->AddBody(*rb);
    for (Collider* c : engine.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) world->AddCollider(*c);
    engine.SetPhysics(std::move(world));
}
