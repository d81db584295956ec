#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

/// A convex hull around a set of points, or around a mesh's vertices. Only convex hulls are
/// simulated, so a concave mesh collides as its hull.
class MeshCollider final : public Collider {
    DW_COMPONENT(MeshCollider, Collider)
public:
    /// Points to wrap, in the object's own space (used when set).
    ColliderField<std::vector<Vector3>> points{m_fieldChanges, {}};
    /// A mesh whose vertices are wrapped when no points are set (its version tells of changes
    /// to them: MarkChanged after editing them).
    ColliderField<std::shared_ptr<Mesh>> sharedMesh{m_fieldChanges, nullptr};
    /// Kept for the authored flag: the hull is always convex.
    bool convex = true;
    /// The hull.
    Shape shape() const override;
    /// The shared mesh's version while its vertices are the hull's.
    uint64_t sharedDataVersion() const override;
};
