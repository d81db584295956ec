#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderField.h"

class Rigidbody;

/// Base of every collider. A collider takes part in the physics world while it is enabled and
/// its object active: a disabled collider neither collides nor is hit by raycasts. It belongs to
/// the nearest Rigidbody on its object or above; without one it is static and follows its
/// object's transform. The object's scale applies to its size.
class Collider : public Component {
    DW_COMPONENT(Collider, Component)
public:
    /// What a collider looks like in its object's own space, before scaling.
    struct Shape {
        enum class Kind { Box, Sphere, Capsule, ConvexMesh };
        Kind kind = Kind::Box;
        Vector3 center{0.0f};
        Vector3 size{1.0f};                            // box
        float radius = 0.5f;                           // sphere, capsule
        float height = 2.0f;                           // capsule, end to end
        int direction = 1;                             // capsule axis: 0 x, 1 y, 2 z
        const std::vector<Vector3>* points = nullptr;  // convex mesh: hull points
    };

protected:
    // Bumped by every change of a ColliderField of this collider (declared first: the fields
    // hold it).
    uint64_t m_fieldChanges = 0;

public:
    /// Centre of the shape in the object's own space.
    ColliderField<Vector3> center{m_fieldChanges, Vector3(0.0f)};
    /// A trigger is hit by raycasts and touches but never pushes or is pushed.
    ColliderField<bool> isTrigger{m_fieldChanges, false};

    /// The shape the physics world builds for this collider.
    virtual Shape shape() const = 0;
    /// Moves on with every change of the collider's settings (its ColliderFields): an
    /// unchanged count, an unchanged shape() as far as the settings go.
    uint64_t changeCount() const { return m_fieldChanges; }
    /// The version of data the shape reads that is not the collider's own (a shared mesh's),
    /// 0 when there is none.
    virtual uint64_t sharedDataVersion() const { return 0; }
    /// The Rigidbody this collider moves with (nearest on its object or above), or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// The collider's id in its engine: given once, never reused, so the world keys bodies and
    /// contact pairs by it rather than by an address a later collider may take.
    uint64_t id() { return m_id != 0 ? m_id : TakeId(); }

    /// The objects told of this collider's contacts and touches: its own and, when another,
    /// its body's.
    std::vector<Ref<SceneObject>> Listeners() const;
    /// The same into out (emptied first), for a caller that tells many in a row.
    void Listeners(std::vector<Ref<SceneObject>>& out) const;
    /// Whether an enabled component of the objects has a contact hook of its own: when none
    /// has, telling them a contact would call only empty hooks.
    static bool AnyListens(const std::vector<Ref<SceneObject>>& objects);
    /// Calls a hook on every enabled component of the objects, from a snapshot: a hook may
    /// change or destroy them. A caller that tells many in a row may lend the vector the
    /// snapshot is taken into.
    static void Tell(const std::vector<Ref<SceneObject>>& objects,
                     const std::function<void(Component&)>& hook,
                     std::vector<Ref<Component>>* snapshot = nullptr);

    /// Joins the physics world.
    void OnEnable() final;
    /// Leaves the physics world.
    void OnDisable() final;

private:
    uint64_t TakeId();
    uint64_t m_id = 0;  // 0 until first asked
};
