#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

class Image;

/// One corner of a canvas triangle.
struct UiVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Color color = Color::White();
    float sdf = 0.0f;  // 1: the texture's alpha is a glyph distance field
};

/// Triangles for canvas graphics, in the graphic's local rectangle space turned into world
/// space by a matrix: plain quads, and images stretched, nine-sliced or partly filled.
class UiGeometry {
public:
    /// Two triangles covering a rectangle with a texture area.
    static void AddQuad(std::vector<UiVertex>& out, const Matrix4& toWorld, const Rect& r,
                        const Rect& uv, Color c, float sdf = 0.0f);
    /// An image's triangles for its rectangle: simple, sliced or filled as the image says.
    static void AddImage(std::vector<UiVertex>& out, const Image& image, const Matrix4& toWorld,
                         const Rect& rect, Vector2 pivot, Color c);
    /// The rectangle shrunk to an aspect ratio (width / height), kept about the pivot.
    static Rect FitAspect(const Rect& rect, float aspect, Vector2 pivot);
};
