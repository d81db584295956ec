/*
 * Derives bounds and normals from the vertex and index arrays and checks that those arrays agree.
 * Callers edit the arrays directly, then call MarkChanged to refresh the box and bump the version.
 */
#include "engine/render/Mesh.h"

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        m_bounds = Bounds{};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds.center = (lo + hi) * 0.5f;
    m_bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The unnormalised cross product weights each face by its area.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Vertices with no usable triangle have a near-zero sum and get an up normal instead of a
    // division by zero.
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    // The bounds are untouched, since positions did not change.
    ++m_version;
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++m_version;
}

bool Mesh::IsValid() const {
    const size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uv.empty() && uv.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (triangles.size() % 3 != 0) return false;
    for (uint32_t i : triangles)
        if (i >= n) return false;
    return true;
}
