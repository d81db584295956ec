#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletPhysicsWorld.h"

Rigidbody* Collider::attachedRigidbody() const {
    // An inactive parent can't hold this collider's body: the whole branch would be inactive.
    for (SceneObject* o = gameObject(); o; o = o->Parent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (BulletPhysicsWorld* w = BulletPhysicsWorld::Of(engine())) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (BulletPhysicsWorld* w = BulletPhysicsWorld::Of(engine())) w->RemoveCollider(*this);
}
