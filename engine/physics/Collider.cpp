/*
 * Ties colliders to the physics world and delivers hooks to components. Enabling and disabling add
 * and remove the collider there; Listeners gathers the objects concerned, AnyListens tells whether
 * a contact call is worth making, and Tell makes the calls.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

// A disabled Rigidbody is passed over and the search goes on upwards.
Rigidbody* Collider::attachedRigidbody() const {
    // An inactive parent can't hold this collider's body: the whole branch would be inactive.
    for (SceneObject* o = gameObject(); o; o = o->Parent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

uint64_t Collider::TakeId() {
    m_id = engine().NewObjectId();
    return m_id;
}

std::vector<Ref<SceneObject>> Collider::Listeners() const {
    std::vector<Ref<SceneObject>> out;
    Listeners(out);
    return out;
}

void Collider::Listeners(std::vector<Ref<SceneObject>>& out) const {
    out.clear();
    out.emplace_back(gameObject());
    // A body on the collider's own object adds nothing, so that object is not told twice.
    if (Rigidbody* rb = attachedRigidbody(); rb && rb->gameObject() != gameObject())
        out.emplace_back(rb->gameObject());
}

bool Collider::AnyListens(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& o : objects) {
        if (!o) continue;
        for (const auto& c : o->Components())
            if (c->ListensToContacts() && c->isActiveAndEnabled()) return true;
    }
    return false;
}

void Collider::Tell(const std::vector<Ref<SceneObject>>& objects,
                    const std::function<void(Component&)>& hook,
                    std::vector<Ref<Component>>* snapshot) {
    std::vector<Ref<Component>> own;
    std::vector<Ref<Component>>& comps = snapshot ? *snapshot : own;
    for (const Ref<SceneObject>& o : objects) {
        if (!o) continue;
        comps.clear();
        for (const auto& c : o->Components()) comps.emplace_back(c.get());
        // Checked again just before each call, since an earlier hook may have disabled or
        // destroyed this component. Components a hook adds to this object are not called in this
        // round.
        for (const Ref<Component>& c : comps)
            if (c && c->isActiveAndEnabled()) hook(*c);
    }
}

void Collider::OnEnable() {
    engine().physics().AddCollider(*this);
}

void Collider::OnDisable() {
    engine().physics().RemoveCollider(*this);
}
