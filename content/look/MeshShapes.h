#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

/// Shapes the engine's primitive set lacks, for the toy, hand and room models: outlines pushed
/// into slabs with rounded edges, tubes along paths, cut cones and ring walls, plus the outlines
/// themselves (hearts, stars, figures) and a way to stand a y-axis primitive between two points.
class MeshShapes {
public:
    /// A flat outline (x right, y up) pushed into a slab `depth` thick along z, its front face
    /// towards -z; `bevel` rounds the rim of both faces.
    static Mesh Extrude(const std::vector<Vector2>& outline, float depth, float bevel = 0.0f,
                        int bevelSteps = 3);
    /// Triangles covering a simple polygon (either winding), three indices each.
    static std::vector<uint32_t> Triangulate(const std::vector<Vector2>& polygon);
    /// A round tube along a path of points; `closed` joins the last point to the first.
    static Mesh Tube(const std::vector<Vector3>& path, float radius, int sides = 10,
                     bool closed = false);
    /// A cut cone along y: the bottom radius at -height/2, the top at +height/2, both capped.
    static Mesh Frustum(float bottomRadius, float topRadius, float height, int segments = 24);
    /// A ring along y with outer and inner walls and flat top and bottom.
    static Mesh Ring(float outerRadius, float innerRadius, float height, int segments = 32);
    /// A cylinder's side alone along y, its normals facing out or (inward) towards the axis.
    static Mesh Wall(float radius, float height, int segments = 32, bool inward = false);

    /// The turn that carries one direction onto another.
    static Quaternion FromTo(Vector3 from, Vector3 to);
    /// A transform that stands a y-axis primitive of height 1 from a to b, `thickness` wide.
    static Matrix4 Between(Vector3 a, Vector3 b, float thickness);
    /// A transform with a position, a turn from +y to `axis`, and a scale.
    static Matrix4 Aimed(Vector3 position, Vector3 axis, Vector3 scale = Vector3(1.0f));

    /// A circle of points (counter-clockwise).
    static std::vector<Vector2> CircleOutline(float radius, int points = 48);
    /// A rectangle with rounded corners, centred.
    static std::vector<Vector2> RoundedRectOutline(float width, float height, float radius,
                                                   int pointsPerCorner = 6);
    /// Whether a point lies inside a polygon.
    static bool Inside(const std::vector<Vector2>& pts, Vector2 p);
    /// The distance from a point to a polygon's outline.
    static float EdgeDistance(const std::vector<Vector2>& pts, Vector2 p);
    /// Scales and moves an outline so its bounding box is centred and `size` across at most.
    static std::vector<Vector2> Fit(const std::vector<Vector2>& outline, float size);
};
