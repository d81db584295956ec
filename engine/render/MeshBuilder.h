#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

/// Makes meshes in code: the primitive shapes, and merges of transformed, tinted parts into one
/// mesh so a model made of many parts draws in one call. Every shape is centred on the origin,
/// its round axis along y.
class MeshBuilder {
public:
    /// A box of a size.
    static Mesh Box(Vector3 size);
    /// A box with rounded edges and corners (radius clamped to half the smallest side).
    static Mesh RoundedBox(Vector3 size, float radius, int segments = 4);
    /// A sphere of a radius.
    static Mesh Sphere(float radius, int segments = 24, int rings = 16);
    /// A capped cylinder along y.
    static Mesh Cylinder(float radius, float height, int segments = 24);
    /// A ring around y in the xz plane.
    static Mesh Torus(float majorRadius, float minorRadius, int segments = 32, int sides = 12);
    /// A capsule along y; height includes both caps.
    static Mesh Capsule(float radius, float height, int segments = 24, int rings = 8);
    /// A cone along y: the base at -height/2, the tip at +height/2.
    static Mesh Cone(float radius, float height, int segments = 24);
    /// A flat rectangle in the xz plane facing +y, split into a grid of cells.
    static Mesh Plane(float width, float depth, int subdivisions = 1);
    /// A flat rectangle in the xy plane facing -z (towards a camera looking along +z).
    static Mesh Quad(float width, float height);

    /// Position, rotation and scale as one matrix.
    static Matrix4 TRS(Vector3 position, Quaternion rotation = Quaternion(1, 0, 0, 0),
                       Vector3 scale = Vector3(1.0f));
    /// Position, Euler degrees (z, then x, then y) and scale as one matrix.
    static Matrix4 TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale = Vector3(1.0f));

    /// Adds a part, transformed and with its colours multiplied by a tint.
    MeshBuilder& Add(const Mesh& part, const Matrix4& transform = Matrix4(1.0f),
                     Color tint = Color::White());
    /// Adds a part at a position with a tint.
    MeshBuilder& Add(const Mesh& part, Vector3 position, Color tint) {
        return Add(part, TRS(position), tint);
    }
    /// Number of vertices added so far.
    int vertexCount() const { return m_mesh.vertexCount(); }
    /// The merged mesh (the builder can go on adding afterwards).
    std::shared_ptr<Mesh> Build(std::string name = "") const;

private:
    Mesh m_mesh;
};
