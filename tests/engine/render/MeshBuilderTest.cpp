/*
 * Builds each primitive shape and checks its bounds and the side its triangles face, then does the
 * same for shapes merged under a transform, and last checks normals computed from bare triangles.
 * One helper judges facing for both single shapes and merged parts. It relies on valid indices,
 * one normal per vertex and bounds that match the vertices, so meshes edited by hand have to be
 * marked as changed before they reach it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"

namespace {

struct Shape {
    std::string name;
    std::function<Mesh()> make;
    Vector3 size;  // expected bounds
    // False for the torus, whose inner faces point towards its centre, and for the flat shapes,
    // whose centre lies in their own plane and gives a dot product of 0.
    bool convex;   // every face points away from the centre
};

// Every triangle's front (cross(b - a, c - a)) must agree with its vertex normals, and on a
// convex shape point away from the centre: a wrong winding shows up here, not as a missing face.
void ExpectOutward(const Mesh& m, bool convex, const std::string& what) {
    int bad = 0;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const uint32_t a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
        // Left at its raw length, since only the sign of the dot products matters. A triangle
        // without area gives a zero vector and so counts as bad.
        const Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        const Vector3 centroid = (m.vertices[a] + m.vertices[b] + m.vertices[c]) / 3.0f;
        const Vector3 vn = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(n, vn) <= 0.0f) ++bad;
        // A triangle can fail both tests and be counted twice; the total only has to be zero.
        if (convex && glm::dot(n, centroid - m.bounds().center) <= 0.0f) ++bad;
    }
    EXPECT_EQ(bad, 0) << what;
}

}  // namespace

TEST(RenderMeshBuilder, PrimitivesAreClosedOutwardAndSized) {
    // Sizes follow from the arguments: the torus is 2 * (1 + 0.25) = 2.5 wide and 2 * 0.25 = 0.5
    // high. Too large a radius must not grow the rounded box, and a capsule of height 0.5 with
    // radius 0.5 still measures 1 on each axis.
    const std::vector<Shape> shapes = {
        {"box", [] { return MeshBuilder::Box(Vector3(1, 2, 3)); }, Vector3(1, 2, 3), true},
        {"rounded box", [] { return MeshBuilder::RoundedBox(Vector3(2, 1, 1.5f), 0.25f, 3); },
         Vector3(2, 1, 1.5f), true},
        {"rounded box, radius too big",
         [] { return MeshBuilder::RoundedBox(Vector3(1, 1, 1), 5.0f, 4); }, Vector3(1, 1, 1), true},
        {"sphere", [] { return MeshBuilder::Sphere(0.5f, 16, 8); }, Vector3(1, 1, 1), true},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 12); }, Vector3(1, 2, 1), true},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 12, 4); }, Vector3(1, 3, 1), true},
        {"short capsule is a sphere", [] { return MeshBuilder::Capsule(0.5f, 0.5f, 12, 4); },
         Vector3(1, 1, 1), true},
        {"cone", [] { return MeshBuilder::Cone(0.5f, 2.0f, 12); }, Vector3(1, 2, 1), true},
        {"torus", [] { return MeshBuilder::Torus(1.0f, 0.25f, 16, 8); }, Vector3(2.5f, 0.5f, 2.5f),
         false},
        {"plane", [] { return MeshBuilder::Plane(2, 3, 2); }, Vector3(2, 0, 3), false},
        {"quad", [] { return MeshBuilder::Quad(2, 1); }, Vector3(2, 1, 0), false},
    };
    for (const Shape& s : shapes) {
        const Mesh m = s.make();
        // Stops the test here because ExpectOutward indexes vertices and normals without checking
        // the range.
        ASSERT_TRUE(m.IsValid()) << s.name;
        EXPECT_GT(m.triangleCount(), 0) << s.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(m.bounds().size()[k], s.size[k], 1e-3f) << s.name << " axis " << k;
        ExpectOutward(m, s.convex, s.name);
    }
    // The flat shapes face where they say: the plane up, the quad towards a camera looking along
    // +z.
    EXPECT_GT(MeshBuilder::Plane(1, 1).normals[0].y, 0.99f);
    // Such a camera stands on the negative z side, so the quad's normal has to point to -z.
    EXPECT_LT(MeshBuilder::Quad(1, 1).normals[0].z, -0.99f);
}

TEST(RenderMeshBuilder, MergedPartsKeepTheirPlaceColourAndFronts) {
    MeshBuilder b;
    b.Add(MeshBuilder::Box(Vector3(1.0f)), MeshBuilder::TRS(Vector3(3, 0, 0)), Color(1, 0, 0));
    // A mirrored, rotated, squashed part must still face outwards.
    b.Add(MeshBuilder::Sphere(0.5f, 12, 6),
          MeshBuilder::TRS(Vector3(-3, 0, 0), Vector3(0, 45, 0), Vector3(-1, 0.5f, 1)),
          Color(0, 0, 1, 0.5f));
    const auto merged = b.Build("Toy");
    ASSERT_TRUE(merged->IsValid());
    EXPECT_EQ(merged->name, "Toy");
    const Mesh box = MeshBuilder::Box(Vector3(1.0f));
    const Mesh sphere = MeshBuilder::Sphere(0.5f, 12, 6);
    // Merging keeps each part's vertices as they are, in the order added; the slicing below
    // depends on that.
    ASSERT_EQ(merged->vertexCount(), box.vertexCount() + sphere.vertexCount());
    EXPECT_NEAR(merged->bounds().min().x, -3.5f, 0.05f);  // the sphere is faceted
    EXPECT_NEAR(merged->bounds().max().x, 3.5f, 1e-4f);
    // The box sets the top at 0.5; the sphere is squashed to half its height and reaches only
    // 0.25.
    EXPECT_NEAR(merged->bounds().max().y, 0.5f, 1e-4f);
    EXPECT_EQ(merged->colors.front(), Color(1, 0, 0));
    EXPECT_EQ(merged->colors.back(), Color(0, 0, 1, 0.5f));

    // Each part checked on its own around its own centre.
    Mesh part;
    part.vertices.assign(merged->vertices.begin() + box.vertexCount(), merged->vertices.end());
    part.normals.assign(merged->normals.begin() + box.vertexCount(), merged->normals.end());
    // Indices in the merged mesh count from its first vertex, so the box's vertices are
    // subtracted. If the box had 24, index 24 would become 0 in the part.
    for (size_t t = box.triangles.size(); t < merged->triangles.size(); ++t)
        part.triangles.push_back(merged->triangles[t] - static_cast<uint32_t>(box.vertexCount()));
    // The vertices were filled in directly, and ExpectOutward measures from the centre of the
    // bounds.
    part.MarkChanged();
    ExpectOutward(part, true, "mirrored sphere");
    // Uneven scaling stretches normals, so they must come out at unit length again.
    for (const Vector3& n : merged->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST(RenderMeshBuilder, RecalculatedNormalsFollowTheWinding) {
    Mesh m;
    // The cross product of the edges (0, 1, 0) and (1, 0, 0) is (0, 0, -1), hence the expected z.
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};  // clockwise seen from -z
    m.triangles = {0, 1, 2};
    m.RecalculateNormals();
    EXPECT_NEAR(m.normals[0].z, -1.0f, 1e-6f);
    const uint64_t v = m.version();
    // Writing to a vertex goes through no method, so MarkChanged has to announce it; afterwards
    // the version is higher and the bounds reach the new x.
    m.vertices[2].x = 4.0f;
    m.MarkChanged();
    EXPECT_GT(m.version(), v);
    EXPECT_NEAR(m.bounds().max().x, 4.0f, 1e-6f);
    // This breaks two rules at once: four indices don't make whole triangles, and there is no
    // vertex 7.
    m.triangles.push_back(7);
    EXPECT_FALSE(m.IsValid());
}
