#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

/// Triangles with per-vertex normals, texture coordinates and colours. Triangles are wound
/// clockwise seen from their front, so cross(b - a, c - a) points out of the surface. The
/// renderer uploads a mesh again whenever its version changes.
class Mesh {
public:
    /// A name for logs and tests.
    std::string name;
    /// Positions in the mesh's own space.
    std::vector<Vector3> vertices;
    /// One normal per vertex (empty: the renderer uses flat up normals).
    std::vector<Vector3> normals;
    /// One texture coordinate per vertex (empty: all zero).
    std::vector<Vector2> uv;
    /// One colour per vertex, multiplied with the material (empty: white).
    std::vector<Color> colors;
    /// Three vertex indices per triangle.
    std::vector<uint32_t> triangles;

    /// Number of vertices.
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    /// Number of triangles.
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    /// Box around every vertex (as of the last RecalculateBounds).
    const Bounds& bounds() const { return m_bounds; }
    /// Recomputes the bounds from the vertices.
    void RecalculateBounds();
    /// Smooth normals from the triangles, weighted by area.
    void RecalculateNormals();
    /// Marks the data changed so the renderer uploads it again (and refreshes the bounds).
    void MarkChanged();
    /// Bumped by every MarkChanged.
    uint64_t version() const { return m_version; }
    /// Whether every array has a consistent length and every index is in range.
    bool IsValid() const;

private:
    Bounds m_bounds;
    uint64_t m_version = 1;
};
