#pragma once
#include <algorithm>

#include "engine/core/Math.h"

/// An axis-aligned box: centre and extents (half the size).
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    /// Full size along each axis.
    Vector3 size() const { return extents * 2.0f; }
    /// Lowest corner.
    Vector3 min() const { return center - extents; }
    /// Highest corner.
    Vector3 max() const { return center + extents; }
    /// Grows the box to hold a point.
    void Encapsulate(const Vector3& p) {
        const Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    /// Whether a point lies inside or on the box.
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};
