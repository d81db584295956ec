/*
 * Forwards static calls to whichever world the engine currently holds, and swaps that world while
 * carrying over gravity and the enabled bodies and colliders.
 */
#include "engine/physics/Physics.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

Vector3 Physics::gravity() {
    return Engine::Get().physics().gravity();
}

void Physics::SetGravity(const Vector3& g) {
    Engine::Get().physics().SetGravity(g);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, int layerMask) {
    return Engine::Get().physics().Raycast(ray, maxDistance, hit, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return Engine::Get().physics().RaycastAll(ray, maxDistance, layerMask);
}

void InstallPhysics(Engine& engine, std::unique_ptr<PhysicsWorld> world) {
    // Read from the outgoing world, so this has to come before SetPhysics.
    world->SetGravity(engine.physics().gravity());
    // Disabled ones are skipped, since their OnEnable joins them to whichever world is current
    // then.
    for (Rigidbody* rb : engine.FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled()) world->AddBody(*rb);
    for (Collider* c : engine.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) world->AddCollider(*c);
    engine.SetPhysics(std::move(world));
}
