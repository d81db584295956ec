#include "engine/physics/bullet/BulletPhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace {

// Collision filter groups: dynamic bodies meet everything solid, static and kinematic ones only
// dynamic bodies, triggers nothing; rays see all three. A body without colliders is in no group.
constexpr int kDynamicGroup = 1, kStaticGroup = 2, kTriggerGroup = 4, kRayGroup = 8;
constexpr float kMaxRayLength = 1.0e5f;
// Bullet multiplies the two frictions of a contact: this gives 0.6 between two plain colliders.
constexpr float kFriction = 0.7745967f;

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 FromBt(const btVector3& v) {
    return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(static_cast<float>(q.w()), static_cast<float>(q.x()),
                      static_cast<float>(q.y()), static_cast<float>(q.z()));
}
btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}
bool IsIdentity(const btTransform& t) {
    return t.getOrigin() == btVector3(0, 0, 0) && t.getRotation() == btQuaternion::getIdentity();
}

// The pose the game gave a kinematic body: Bullet reads it at the step and derives the body's
// velocity from the move, which is what lets a kinematic body push dynamic ones.
struct GamePose final : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
};

// What one collider of an entry looks like relative to the entry's owner, as last built.
struct ChildDesc {
    Ref<Collider> collider;
    Collider::Shape shape;
    std::vector<Vector3> points;  // the hull points, copied when built (shape.points: live)
    Vector3 scale{1.0f};          // the collider object's world scale
    Vector3 position{0.0f};       // shape centre in the owner's frame (scaled)
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // What the description was read from: while the collider's settings, its shared data and
    // its transform (which moves on with its parents') read the same, so does the description.
    uint64_t fieldCount = 0, sharedVersion = 0, transformCount = 0;

    // Whether the description can't have changed since it was read (or last found the same).
    bool Unchanged(const Collider& c) const {
        return collider.get() == &c && c.changeCount() == fieldCount &&
               c.sharedDataVersion() == sharedVersion &&
               c.transform()->changeCount() == transformCount;
    }
    void Counted(const Collider& c) {
        fieldCount = c.changeCount();
        sharedVersion = c.sharedDataVersion();
        transformCount = c.transform()->changeCount();
    }

    // Whether this, described from the live collider c, matches o, what was built. The
    // collider is compared by address, so the check copies no handle.
    bool SameAs(const Collider* c, const ChildDesc& o) const {
        if (c != o.collider.get() || shape.kind != o.shape.kind || shape.center != o.shape.center ||
            scale != o.scale || position != o.position || rotation != o.rotation)
            return false;
        switch (shape.kind) {
            case Collider::Shape::Kind::Box:
                return shape.size == o.shape.size;
            case Collider::Shape::Kind::Sphere:
                return shape.radius == o.shape.radius;
            case Collider::Shape::Kind::Capsule:
                return shape.radius == o.shape.radius && shape.height == o.shape.height &&
                       shape.direction == o.shape.direction;
            case Collider::Shape::Kind::ConvexMesh: {
                static const std::vector<Vector3> none;
                return (shape.points ? *shape.points : none) == o.points;
            }
        }
        return false;
    }
};

// One Bullet body: a Rigidbody with every collider that moves with it, or one static or trigger
// collider of its own. Several colliders (or one off-centre) make a compound shape with one
// child per collider that has a shape; one centred collider is used as it is.
struct Entry {
    enum class Kind { Dynamic, Kinematic, Static, Trigger };

    Ref<Rigidbody> rb;       // set for a body entry
    Ref<Collider> solo;      // set for a static or trigger entry
    Ref<SceneObject> owner;  // whose transform is the body's frame
    uint64_t id = 0;         // the id of rb or solo, kept even after the target is gone
    bool mapped = true;      // whether the lookup still finds it by id
    bool trigger = false;
    std::vector<Ref<Collider>> colliders;  // assigned this step

    // What Bullet was built from.
    std::vector<ChildDesc> built;
    std::vector<Ref<Collider>> childColliders;  // compound child index -> collider
    Kind kind = Kind::Static;
    float builtMass = 0.0f;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<GamePose> motion;
    std::unique_ptr<btRigidBody> body;

    // The pose and velocities Bullet and the game last agreed on: a difference is the game's doing.
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t ownerCount = 0;  // the owner's Transform::changeCount() when they last agreed
    bool awakeAtPull = true;  // whether the body was awake when its pose was last read back
    Vector3 appliedVelocity{0.0f}, appliedAngular{0.0f};
    Vector3 velocityBeforeStep{0.0f};
    float dampedDrag = -1.0f, dampedAngularDrag = -1.0f, dampedStep = 0.0f;  // damping as set

    Collider* ChildCollider(int index) const {
        if (index >= 0 && index < static_cast<int>(childColliders.size()))
            return childColliders[index].get();
        return childColliders.size() == 1 ? childColliders[0].get() : nullptr;
    }
};

// Two colliders' ids, the smaller first: one key per pair, whichever side is named first.
struct PairKey {
    uint64_t low = 0, high = 0;
    PairKey() = default;
    PairKey(uint64_t a, uint64_t b) : low(std::min(a, b)), high(std::max(a, b)) {}
    bool Has(uint64_t id) const { return low == id || high == id; }
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return low != o.low ? low < o.low : high < o.high; }
};

// A pair of colliders in contact after a step.
struct ContactPair {
    Ref<Collider> a, b;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // toward a
    PairKey key;
};

struct ContactEvent {
    bool enter = true;
    Ref<Collider> self, other;
    Vector3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
};

// Collects every hit of a ray, with the compound child it struck.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        btVector3 normal;
        btScalar fraction;
    };
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject,
                        r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, n,
                        r.m_hitFraction});
        return m_closestHitFraction;  // keep every hit
    }
};

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, every byte
// written when the world is made (about 4.4 MB resident). A desk meets far fewer pairs; past the
// pool Bullet takes the memory from the heap, with the same results.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

struct BulletWorldState {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape emptyShape{0.5f};  // stands in for a body whose colliders are all off

    Vector3 gravity = PhysicsWorld::kDefaultGravity;
    std::vector<Ref<Collider>> colliders;  // registered, in joining order
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<std::unique_ptr<Entry>> entries;   // in creation order, so runs repeat exactly
    std::unordered_map<uint64_t, Entry*> entryOf;  // by the id of its Rigidbody or solo Collider
    std::unordered_map<uint64_t, Entry*> colliderEntry;               // by collider id
    std::unordered_map<const SceneObject*, Rigidbody*> bodyOnObject;  // live bodies, per Assign
    bool topologyDirty = false;
    float lastStep = 1.0f / 60.0f;

    std::vector<ContactPair> touching;
    // The keys of touching with their places in it, sorted by key: merged with this step's, they
    // tell what began and what ended in one pass. Rebuilt when a collider leaves between steps.
    std::vector<std::pair<PairKey, uint32_t>> touchingOrder;
    bool touchingOrderStale = false;
    std::vector<ContactPair> nowPairs;  // scratch of CollectContacts, and the rest of its scratch
    std::vector<std::pair<PairKey, uint32_t>> nowOrder;
    std::vector<uint8_t> wasTouching, stillTouching;
    ChildDesc scratch;  // scratch of NeedsRebuild
    std::vector<ContactEvent> pending;

    BulletWorldState() {
        world.setGravity(ToBt(gravity));
        // Only moving objects need new bounds each step; the game's moves of static and
        // sleeping ones update theirs where they happen.
        world.setForceUpdateAllAabbs(false);
    }
    ~BulletWorldState() {
        for (auto& e : entries) Release(*e);
    }

    // ---- which collider goes into which body ----

    // The registered body a collider moves with (nearest on its object or above), or nullptr
    // when it stands alone: static, or a trigger.
    Rigidbody* OwningBody(Collider& c) const {
        if (c.isTrigger) return nullptr;
        for (SceneObject* o = c.gameObject(); o; o = o->Parent())
            if (auto it = bodyOnObject.find(o); it != bodyOnObject.end()) return it->second;
        return nullptr;
    }
    // The id of the entry a collider belongs in: its body's, or its own.
    uint64_t WantedEntry(Collider& c) const {
        Rigidbody* rb = OwningBody(c);
        return rb ? rb->id() : c.id();
    }

    bool AssignmentChanged() {
        const size_t before = colliders.size() + bodies.size();
        std::erase_if(colliders, [](const Ref<Collider>& c) { return !c; });
        std::erase_if(bodies, [](const Ref<Rigidbody>& b) { return !b; });
        if (colliders.size() + bodies.size() != before) topologyDirty = true;
        if (topologyDirty) return true;
        for (const Ref<Collider>& c : colliders) {
            auto it = colliderEntry.find(c->id());
            if (it == colliderEntry.end() || it->second->id != WantedEntry(*c) ||
                it->second->trigger != c->isTrigger)
                return true;
        }
        return false;
    }

    void Assign() {
        topologyDirty = false;
        bodyOnObject.clear();
        for (const Ref<Rigidbody>& b : bodies) bodyOnObject.emplace(b->gameObject(), b.get());
        // A collider that turned into a trigger (or back) gets a fresh entry of the other kind.
        for (auto& e : entries)
            if (e->solo && e->trigger != e->solo->isTrigger && e->mapped) {
                entryOf.erase(e->id);
                e->mapped = false;
            }
        for (auto& e : entries) e->colliders.clear();
        auto entryFor = [&](Rigidbody* rb, Collider* solo) -> Entry* {
            const uint64_t id = rb ? rb->id() : solo->id();
            if (auto it = entryOf.find(id); it != entryOf.end()) return it->second;
            auto e = std::make_unique<Entry>();
            e->rb = rb;
            e->solo = solo;
            e->owner = rb ? rb->gameObject() : solo->gameObject();
            e->trigger = solo && solo->isTrigger;
            e->id = id;
            Entry* raw = e.get();
            entries.push_back(std::move(e));
            entryOf.emplace(id, raw);
            return raw;
        };
        std::unordered_set<const Entry*> wanted;
        for (const Ref<Rigidbody>& b : bodies) wanted.insert(entryFor(b.get(), nullptr));
        colliderEntry.clear();
        for (const Ref<Collider>& c : colliders) {
            Rigidbody* rb = OwningBody(*c);
            Entry* e = rb ? entryFor(rb, nullptr) : entryFor(nullptr, c.get());
            wanted.insert(e);
            e->colliders.emplace_back(c.get());
            colliderEntry[c->id()] = e;
        }
        // Entries nobody wants any more leave the world.
        bool removed = false;
        std::erase_if(entries, [&](std::unique_ptr<Entry>& e) {
            if (wanted.count(e.get())) return false;
            if (e->mapped) entryOf.erase(e->id);
            Release(*e);
            removed = true;
            return true;
        });
        if (removed) WakeAll();
    }

    // ---- building Bullet bodies ----

    // Describes a collider as it is now, all but d.collider; its hull points stay the
    // collider's own (Keep copies them for building).
    static void Describe(Collider& c, SceneObject& owner, ChildDesc& d) {
        d.shape = c.shape();
        d.rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        Transform* t = c.transform();
        d.scale = t->lossyScale();
        if (c.gameObject() == &owner) {
            d.position = d.shape.center * d.scale;
            return;
        }
        // A collider below its body: walk the local poses up to the owner, so the result
        // doesn't change while only the owner moves.
        Vector3 p = d.shape.center;
        Quaternion q(1.0f, 0.0f, 0.0f, 0.0f);
        for (Transform* x = t; x && x != owner.transform(); x = x->parent()) {
            p = x->localPosition() + x->localRotation() * (x->localScale() * p);
            q = x->localRotation() * q;
        }
        d.position = owner.transform()->lossyScale() * p;
        d.rotation = q;
    }
    static void Keep(ChildDesc& d) {
        if (d.shape.points)
            d.points = *d.shape.points;
        else
            d.points.clear();
        d.shape.points = nullptr;
    }

    static std::unique_ptr<btCollisionShape> MakeShape(const ChildDesc& d) {
        const Vector3 s = glm::abs(d.scale);
        switch (d.shape.kind) {
            case Collider::Shape::Kind::Box: {
                const Vector3 half = glm::max(glm::abs(d.shape.size) * s * 0.5f, Vector3(1e-4f));
                auto box = std::make_unique<btBoxShape>(ToBt(half));
                // Bullet's margin sits inside the box; keep it smaller than a thin box.
                box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
                return box;
            }
            case Collider::Shape::Kind::Sphere:
                return std::make_unique<btSphereShape>(
                    std::max(1e-4f, std::fabs(d.shape.radius) * std::max(s.x, std::max(s.y, s.z))));
            case Collider::Shape::Kind::Capsule: {
                const int axis = std::clamp(d.shape.direction, 0, 2);
                const float along = s[axis];
                const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                const float r = std::max(1e-4f, std::fabs(d.shape.radius) * across);
                const float h = std::max(0.0f, std::fabs(d.shape.height) * along - 2.0f * r);
                if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
                if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
                return std::make_unique<btCapsuleShape>(r, h);
            }
            case Collider::Shape::Kind::ConvexMesh: {
                if (d.points.empty()) return nullptr;
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& p : d.points) hull->addPoint(ToBt(p * d.scale), false);
                // A hull's margin lies outside its points: keep it thin so toys sit where drawn.
                hull->setMargin(0.005f);
                hull->recalcLocalAabb();
                return hull;
            }
        }
        return nullptr;
    }

    Entry::Kind WantedKind(const Entry& e) const {
        if (e.rb) return e.rb->isKinematic ? Entry::Kind::Kinematic : Entry::Kind::Dynamic;
        return e.trigger ? Entry::Kind::Trigger : Entry::Kind::Static;
    }

    // Whether the entry's body no longer matches its colliders and settings. A collider whose
    // settings and transform have not moved on is not described again; the others are, into a
    // scratch record, so the common answer (no) costs no allocation.
    bool NeedsRebuild(Entry& e) {
        if (!e.body || e.kind != WantedKind(e) || e.colliders.size() != e.built.size()) return true;
        if (e.kind == Entry::Kind::Dynamic && e.builtMass != e.rb->mass) return true;
        for (size_t i = 0; i < e.colliders.size(); ++i) {
            Collider* c = e.colliders[i].get();
            if (!c) return true;
            if (e.built[i].Unchanged(*c)) continue;
            Describe(*c, *e.owner, scratch);
            if (!scratch.SameAs(c, e.built[i])) return true;
            e.built[i].Counted(*c);  // moved but the same (the owner moved): count it as read
        }
        return false;
    }

    void Release(Entry& e) {
        if (e.body) world.removeRigidBody(e.body.get());
        e.body.reset();
        e.motion.reset();
        e.compound.reset();
        e.shapes.clear();
        e.childColliders.clear();
    }

    void Rebuild(Entry& e, const Vector3& pos, const Quaternion& rot) {
        Release(e);
        e.built.clear();
        std::erase_if(e.colliders, [](const Ref<Collider>& c) { return !c; });
        for (const Ref<Collider>& c : e.colliders) {
            ChildDesc& d = e.built.emplace_back();
            d.collider = c;
            Describe(*c, *e.owner, d);
            Keep(d);
            d.Counted(*c);
        }
        e.kind = WantedKind(e);
        std::vector<btTransform> placement;
        for (const ChildDesc& d : e.built) {
            auto shape = MakeShape(d);
            if (!shape) continue;
            placement.push_back(ToBt(d.position, d.rotation));
            e.childColliders.push_back(d.collider);
            e.shapes.push_back(std::move(shape));
        }
        const bool empty = e.shapes.empty();
        btCollisionShape* shape = nullptr;
        if (empty) {
            shape = &emptyShape;
        } else if (e.shapes.size() == 1 && IsIdentity(placement[0])) {
            shape = e.shapes[0].get();  // the common toy: one centred collider needs no compound
        } else {
            e.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.shapes.size()));
            for (size_t i = 0; i < e.shapes.size(); ++i)
                e.compound->addChildShape(placement[i], e.shapes[i].get());
            shape = e.compound.get();
        }

        const bool dynamic = e.kind == Entry::Kind::Dynamic;
        e.builtMass = dynamic ? e.rb->mass : 0.0f;
        const float mass = dynamic ? std::max(e.rb->mass, 1e-7f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) shape->calculateLocalInertia(mass, inertia);
        const btTransform start = ToBt(pos, rot);
        if (e.kind == Entry::Kind::Kinematic) {
            e.motion = std::make_unique<GamePose>();
            e.motion->pose = start;
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, e.motion.get(), shape, inertia);
        info.m_startWorldTransform = start;
        info.m_friction = kFriction;
        info.m_restitution = 0.0f;
        e.body = std::make_unique<btRigidBody>(info);
        btRigidBody& b = *e.body;
        b.setUserPointer(&e);

        int group = kStaticGroup, mask = kDynamicGroup | kRayGroup;
        switch (e.kind) {
            case Entry::Kind::Dynamic:
                group = kDynamicGroup;
                mask = kDynamicGroup | kStaticGroup | kRayGroup;
                b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                b.setSleepingThresholds(0.1f, 0.1f);
                if (!empty) {
                    // Fast toys would pass through thin boxes in one step: sweep them.
                    btVector3 lo, hi;
                    shape->getAabb(btTransform::getIdentity(), lo, hi);
                    const btVector3 ext = hi - lo;
                    const float r =
                        0.4f * static_cast<float>(std::min(ext.x(), std::min(ext.y(), ext.z())));
                    b.setCcdMotionThreshold(r);
                    b.setCcdSweptSphereRadius(r);
                }
                break;
            case Entry::Kind::Kinematic:
                b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                b.setActivationState(DISABLE_DEACTIVATION);
                break;
            case Entry::Kind::Trigger:
                b.setCollisionFlags(b.getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
                group = kTriggerGroup;
                mask = kRayGroup;
                break;
            case Entry::Kind::Static:
                break;
        }
        if (empty) group = mask = 0;
        world.addRigidBody(&b, group, mask);
        if (dynamic) {
            ApplyBodySettings(e);
            const btVector3 lin = b.getLinearFactor(), ang = b.getAngularFactor();
            b.setLinearVelocity(ToBt(e.rb->velocity) * lin);
            b.setAngularVelocity(ToBt(e.rb->angularVelocity) * ang);
            e.appliedVelocity = e.rb->velocity;
            e.appliedAngular = e.rb->angularVelocity;
        }
        e.lastPosition = pos;
        e.lastRotation = rot;
        e.awakeAtPull = true;
        WakeAll();  // whatever leaned on the old shape has to notice
    }

    // Gravity, damping and frozen axes, read from the Rigidbody every step.
    void ApplyBodySettings(Entry& e) {
        btRigidBody& b = *e.body;
        const Rigidbody& rb = *e.rb;
        const RigidbodyConstraints c = rb.constraints;
        using RC = RigidbodyConstraints;
        b.setLinearFactor(btVector3(HasAny(c, RC::FreezePositionX) ? 0 : 1,
                                    HasAny(c, RC::FreezePositionY) ? 0 : 1,
                                    HasAny(c, RC::FreezePositionZ) ? 0 : 1));
        b.setAngularFactor(btVector3(HasAny(c, RC::FreezeRotationX) ? 0 : 1,
                                     HasAny(c, RC::FreezeRotationY) ? 0 : 1,
                                     HasAny(c, RC::FreezeRotationZ) ? 0 : 1));
        b.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        if (!rb.canSleep && b.getActivationState() != DISABLE_DEACTIVATION)
            b.forceActivationState(DISABLE_DEACTIVATION);
        else if (rb.canSleep && b.getActivationState() == DISABLE_DEACTIVATION)
            b.forceActivationState(ACTIVE_TAG);
        if (rb.drag != e.dampedDrag || rb.angularDrag != e.dampedAngularDrag ||
            lastStep != e.dampedStep) {
            // Bullet damps by (1 - d)^dt; the game's drag means 1 / (1 + drag dt) per step.
            auto damping = [this](float drag) {
                if (drag <= 0.0f) return 0.0f;
                return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * lastStep), 1.0f / lastStep),
                                  0.0f, 1.0f);
            };
            b.setDamping(damping(rb.drag), damping(rb.angularDrag));
            e.dampedDrag = rb.drag;
            e.dampedAngularDrag = rb.angularDrag;
            e.dampedStep = lastStep;
        }
    }

    void WakeAll() {
        for (auto& e : entries)
            if (e->body && e->kind == Entry::Kind::Dynamic) e->body->activate(true);
    }

    // ---- game -> Bullet ----

    // Brings shapes and poses up to date with the scene (before a step and before a raycast).
    void SyncScene() {
        if (AssignmentChanged()) Assign();
        for (auto& ep : entries) {
            Entry& e = *ep;
            SceneObject* owner = e.owner.get();
            if (!owner) continue;
            const Transform* t = owner->transform();
            if (NeedsRebuild(e)) {
                Rebuild(e, t->position(), t->rotation());
                e.ownerCount = t->changeCount();
                continue;
            }
            // Nothing on the owner or above it changed since the last push or pull.
            const uint64_t count = t->changeCount();
            if (count == e.ownerCount) continue;
            e.ownerCount = count;
            const Vector3 pos = t->position();
            const Quaternion rot = t->rotation();
            if (pos == e.lastPosition && rot == e.lastRotation) continue;
            const btTransform pose = ToBt(pos, rot);
            btRigidBody& b = *e.body;
            switch (e.kind) {
                case Entry::Kind::Dynamic:  // the game moved it: a teleport, velocity kept
                    b.setCenterOfMassTransform(pose);
                    b.activate(true);
                    break;
                case Entry::Kind::Kinematic:
                    e.motion->pose = pose;
                    b.setWorldTransform(pose);
                    break;
                case Entry::Kind::Static:
                case Entry::Kind::Trigger:
                    b.setWorldTransform(pose);
                    if (e.kind == Entry::Kind::Static) WakeAll();
                    break;
            }
            world.updateSingleAabb(&b);
            e.lastPosition = pos;
            e.lastRotation = rot;
        }
    }

    // Velocities, forces and settings of the dynamic bodies, just before a step.
    void SyncBodies(float dt) {
        for (auto& ep : entries) {
            Entry& e = *ep;
            if (!e.body || !e.rb) continue;
            Rigidbody& rb = *e.rb;
            btRigidBody& b = *e.body;
            const Rigidbody::PendingForces pushed = rb.TakePendingForces();
            if (e.kind != Entry::Kind::Dynamic) {
                e.velocityBeforeStep = Vector3(0.0f);
                continue;
            }
            ApplyBodySettings(e);
            const btVector3 lin = b.getLinearFactor(), ang = b.getAngularFactor();
            bool wake = false;
            if (rb.velocity != e.appliedVelocity) {
                b.setLinearVelocity(ToBt(rb.velocity) * lin);
                wake = true;
            }
            Vector3 angular = rb.angularVelocity + pushed.angularAcceleration * dt;
            if (angular != e.appliedAngular) {
                b.setAngularVelocity(ToBt(angular) * ang);
                wake = true;
            }
            const Vector3 none(0.0f);
            if (pushed.force != none) b.applyCentralForce(ToBt(pushed.force));
            if (pushed.torque != none) b.applyTorque(ToBt(pushed.torque));
            if (pushed.torqueImpulse != none) b.applyTorqueImpulse(ToBt(pushed.torqueImpulse));
            if (pushed.force != none || pushed.torque != none || pushed.torqueImpulse != none ||
                pushed.angularAcceleration != none)
                wake = true;
            if (wake) b.activate(true);
            e.velocityBeforeStep = FromBt(b.getLinearVelocity());
        }
    }

    // ---- Bullet -> game ----

    void WriteBack() {
        for (auto& ep : entries) {
            Entry& e = *ep;
            if (!e.body || !e.rb || !e.owner) continue;
            Rigidbody& rb = *e.rb;
            if (e.kind != Entry::Kind::Dynamic) {
                // A kinematic body has no velocity of its own: it starts still when released.
                rb.velocity = rb.angularVelocity = Vector3(0.0f);
                e.appliedVelocity = e.appliedAngular = Vector3(0.0f);
                continue;
            }
            const btRigidBody& b = *e.body;
            // A sleeping body neither moves nor changes speed; the step that put it to sleep
            // zeroed its velocities, so it is read once more after falling asleep.
            const bool awake = b.isActive();
            if (!awake && !e.awakeAtPull) continue;
            e.awakeAtPull = awake;
            Transform* t = e.owner->transform();
            const btTransform& pose = b.getWorldTransform();
            t->SetPosition(FromBt(pose.getOrigin()));
            t->SetRotation(FromBt(pose.getRotation()));
            // Remember what the transform reads back (parents round it), not what we set.
            e.lastPosition = t->position();
            e.lastRotation = t->rotation();
            e.ownerCount = t->changeCount();
            rb.velocity = e.appliedVelocity = FromBt(b.getLinearVelocity());
            rb.angularVelocity = e.appliedAngular = FromBt(b.getAngularVelocity());
        }
    }

    // Reads the touching pairs from the finished step and queues what began and ended.
    void CollectContacts() {
        std::vector<ContactPair>& now = nowPairs;
        now.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const auto* ea = static_cast<const Entry*>(m->getBody0()->getUserPointer());
            const auto* eb = static_cast<const Entry*>(m->getBody1()->getUserPointer());
            if (!ea || !eb) continue;
            // A manifold joins one pair of objects; its points name the colliders (compound
            // children) they touch by.
            const size_t first = now.size();
            // Between two single colliders every point names the same pair: the first will do.
            const int points = ea->childColliders.size() == 1 && eb->childColliders.size() == 1
                                   ? 1
                                   : m->getNumContacts();
            for (int k = 0; k < points; ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                Collider* ca = ea->ChildCollider(pt.m_index0);
                Collider* cb = eb->ChildCollider(pt.m_index1);
                if (!ca || !cb) continue;
                const PairKey key(ca->id(), cb->id());
                bool seen = false;
                for (size_t j = first; j < now.size() && !seen; ++j) seen = now[j].key == key;
                if (seen) continue;
                ContactPair& p = now.emplace_back();
                p.a = ca;
                p.b = cb;
                p.point = FromBt(pt.getPositionWorldOnB());
                p.normal = FromBt(pt.m_normalWorldOnB);  // from b toward a
                p.key = key;
            }
        }
        SortByKey(now, nowOrder);
        const auto sameKey = [](const auto& x, const auto& y) { return x.first == y.first; };
        if (std::adjacent_find(nowOrder.begin(), nowOrder.end(), sameKey) != nowOrder.end()) {
            // Two manifolds named the same pair (not expected of Bullet): keep its first.
            std::vector<PairKey> kept;
            std::erase_if(now, [&](const ContactPair& p) {
                if (std::find(kept.begin(), kept.end(), p.key) != kept.end()) return true;
                kept.push_back(p.key);
                return false;
            });
            SortByKey(now, nowOrder);
        }
        if (touchingOrderStale) SortByKey(touching, touchingOrder);
        touchingOrderStale = false;
        // One merge of the two sorted lists marks the pairs found in both.
        wasTouching.assign(now.size(), 0);
        stillTouching.assign(touching.size(), 0);
        for (size_t i = 0, j = 0; i < nowOrder.size() && j < touchingOrder.size();) {
            if (nowOrder[i].first < touchingOrder[j].first) {
                ++i;
            } else if (touchingOrder[j].first < nowOrder[i].first) {
                ++j;
            } else {
                wasTouching[nowOrder[i++].second] = 1;
                stillTouching[touchingOrder[j++].second] = 1;
            }
        }
        // Events go out in manifold order, so they repeat from run to run.
        for (size_t i = 0; i < now.size(); ++i) {
            if (wasTouching[i]) continue;
            const ContactPair& p = now[i];
            const Vector3 va = VelocityBefore(p.a.get()), vb = VelocityBefore(p.b.get());
            pending.push_back({true, p.a, p.b, p.point, p.normal, vb - va});
            pending.push_back({true, p.b, p.a, p.point, -p.normal, va - vb});
        }
        for (size_t j = 0; j < touching.size(); ++j) {
            const ContactPair& p = touching[j];
            // A pair whose collider is gone has no one to tell on that side.
            if (stillTouching[j] || !p.a || !p.b) continue;
            pending.push_back({false, p.a, p.b, p.point, p.normal, Vector3(0.0f)});
            pending.push_back({false, p.b, p.a, p.point, -p.normal, Vector3(0.0f)});
        }
        std::swap(touching, now);
        std::swap(touchingOrder, nowOrder);
    }

    // Each pair's key and place, by key.
    static void SortByKey(const std::vector<ContactPair>& pairs,
                          std::vector<std::pair<PairKey, uint32_t>>& out) {
        out.clear();
        for (size_t i = 0; i < pairs.size(); ++i)
            out.emplace_back(pairs[i].key, static_cast<uint32_t>(i));
        std::sort(out.begin(), out.end());
    }

    Vector3 VelocityBefore(Collider* c) const {
        if (!c) return Vector3(0.0f);
        auto it = colliderEntry.find(c->id());
        return it != colliderEntry.end() ? it->second->velocityBeforeStep : Vector3(0.0f);
    }

    // ---- rays ----

    std::vector<RaycastHit> CastRay(const Ray& ray, float maxDistance, int layerMask) {
        std::vector<RaycastHit> out;
        const float len = glm::length(ray.direction);
        if (!(len > 0.0f) || !(maxDistance > 0.0f)) return out;
        SyncScene();
        const Vector3 dir = ray.direction / len;
        const float reach = std::min(maxDistance, kMaxRayLength);
        const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * reach);
        RayCollector cb;
        cb.m_collisionFilterGroup = kRayGroup;
        cb.m_collisionFilterMask = kDynamicGroup | kStaticGroup | kTriggerGroup;
        world.rayTest(from, to, cb);
        for (const RayCollector::Hit& h : cb.hits) {
            const auto* e = static_cast<const Entry*>(h.object->getUserPointer());
            Collider* c = e ? e->ChildCollider(h.child) : nullptr;
            if (!c || !c->isActiveAndEnabled()) continue;
            const int layer = c->gameObject()->layer();
            if (layer >= 0 && layer < 32 && !((static_cast<unsigned>(layerMask) >> layer) & 1u))
                continue;
            RaycastHit hit;
            hit.collider = c;
            hit.rigidbody = e->rb.get();
            hit.gameObject = c->gameObject();
            hit.distance = static_cast<float>(h.fraction) * reach;
            hit.point = ray.origin + dir * hit.distance;
            btVector3 nrm = h.normal;
            if (nrm.length2() > 0) nrm.normalize();
            hit.normal = FromBt(nrm);
            out.push_back(hit);
        }
        std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance < b.distance;
        });
        return out;
    }
};

BulletPhysicsWorld::BulletPhysicsWorld() : m_state(std::make_unique<BulletWorldState>()) {}

BulletPhysicsWorld::~BulletPhysicsWorld() = default;

void BulletPhysicsWorld::Step(float dt) {
    BulletWorldState& s = *m_state;
    if (!(dt > 0.0f)) return;
    s.lastStep = dt;
    s.SyncScene();
    s.SyncBodies(dt);
    // One step of exactly dt: the engine already runs fixed steps, so Bullet must not subdivide.
    s.world.stepSimulation(dt, 0, dt);
    s.WriteBack();
    s.CollectContacts();
}

void BulletPhysicsWorld::DispatchContacts() {
    // Handlers may add, remove or destroy colliders: work on a snapshot of handles.
    std::vector<ContactEvent> events = std::move(m_state->pending);
    m_state->pending.clear();
    // Kept across events, so telling them allocates nothing after the first.
    std::vector<Ref<SceneObject>> listeners;
    std::vector<Ref<Component>> snapshot;
    for (const ContactEvent& ev : events) {
        if (!ev.self || !ev.other) continue;
        // Most colliders (the desk, a bin's walls) have no one listening: nothing to tell.
        ev.self->Listeners(listeners);
        if (!Collider::AnyListens(listeners)) continue;
        Collision c;
        c.gameObject = ev.other->gameObject();
        c.collider = ev.other;
        c.point = ev.point;
        c.normal = ev.normal;
        c.relativeVelocity = ev.relativeVelocity;
        Collider::Tell(
            listeners,
            [&](Component& comp) {
                if (ev.enter)
                    comp.OnCollisionEnter(c);
                else
                    comp.OnCollisionExit(c);
            },
            &snapshot);
    }
}

Vector3 BulletPhysicsWorld::gravity() const {
    return m_state->gravity;
}

void BulletPhysicsWorld::SetGravity(const Vector3& g) {
    m_state->gravity = g;
    m_state->world.setGravity(ToBt(g));
    m_state->WakeAll();
}

std::vector<RaycastHit> BulletPhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                       int layerMask) {
    return m_state->CastRay(ray, maxDistance, layerMask);
}

void BulletPhysicsWorld::AddCollider(Collider& c) {
    BulletWorldState& s = *m_state;
    if (std::any_of(s.colliders.begin(), s.colliders.end(),
                    [&](const Ref<Collider>& r) { return r.get() == &c; }))
        return;
    s.colliders.emplace_back(&c);
    s.topologyDirty = true;
}

void BulletPhysicsWorld::RemoveCollider(Collider& c) {
    BulletWorldState& s = *m_state;
    std::erase_if(s.colliders, [&](const Ref<Collider>& r) { return r.get() == &c || !r; });
    const uint64_t id = c.id();
    s.colliderEntry.erase(id);
    s.topologyDirty = true;
    // Its contacts end now: both sides hear of it after the next step (a side destroyed by then
    // hears nothing).
    const size_t ended = std::erase_if(s.touching, [&](const ContactPair& p) {
        if (!p.key.Has(id)) return false;
        if (p.a && p.b) {
            s.pending.push_back({false, p.a, p.b, p.point, p.normal, Vector3(0.0f)});
            s.pending.push_back({false, p.b, p.a, p.point, -p.normal, Vector3(0.0f)});
        }
        return true;
    });
    if (ended > 0) s.touchingOrderStale = true;  // the places in touching moved
}

void BulletPhysicsWorld::AddBody(Rigidbody& rb) {
    BulletWorldState& s = *m_state;
    if (std::any_of(s.bodies.begin(), s.bodies.end(),
                    [&](const Ref<Rigidbody>& r) { return r.get() == &rb; }))
        return;
    s.bodies.emplace_back(&rb);
    s.topologyDirty = true;
}

void BulletPhysicsWorld::RemoveBody(Rigidbody& rb) {
    BulletWorldState& s = *m_state;
    std::erase_if(s.bodies, [&](const Ref<Rigidbody>& r) { return r.get() == &rb || !r; });
    s.topologyDirty = true;
}

std::vector<PhysicsWorld::BodyRecord> BulletPhysicsWorld::BodyRecords() const {
    const BulletWorldState& s = *m_state;
    std::vector<BodyRecord> out;
    for (const Ref<Rigidbody>& b : s.bodies) out.push_back({b.get(), nullptr, true});
    for (const Ref<Collider>& c : s.colliders) out.push_back({c.get(), nullptr, true});
    for (const auto& e : s.entries) {
        const Component* target = e->rb ? static_cast<const Component*>(e->rb.get())
                                        : static_cast<const Component*>(e->solo.get());
        out.push_back({target, e->owner.get(), false});
    }
    return out;
}

void InstallBulletPhysics(Engine& engine) {
    InstallPhysics(engine, std::make_unique<BulletPhysicsWorld>());
}
