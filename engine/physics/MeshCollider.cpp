/*
 * Describes a hull by pointing at its live source points, own ones first, without copying them.
 */
#include "engine/physics/MeshCollider.h"

Collider::Shape MeshCollider::shape() const {
    Shape s;
    s.kind = Shape::Kind::ConvexMesh;
    s.center = center;
    if (!points->empty())
        s.points = &points.value();
    else if (sharedMesh.value())
        s.points = &sharedMesh.value()->vertices;
    return s;
}

// While own points are set, mesh edits leave this at 0.
uint64_t MeshCollider::sharedDataVersion() const {
    return points->empty() && sharedMesh.value() ? sharedMesh.value()->version() : 0;
}
