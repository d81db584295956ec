/*
 * Hands out a pointer to the live points, not a copy; null means no hull.
 */
#include "engine/physics/MeshCollider.h"

Collider::Shape MeshCollider::shape() const {
    Shape s;
    s.kind = Shape::Kind::ConvexMesh;
    s.center = center;
    if (!points.empty())
        s.points = &points;
    else if (sharedMesh)
        s.points = &sharedMesh->vertices;
    return s;
}
