#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

/// One corner of a canvas triangle.
struct UiVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Color color = Color::White();
    float sdf = 0.0f;  // 1: the texture's alpha is a glyph distance field
};

/// How an image covers its rectangle.
enum class ImageType { Simple, Sliced, Filled };
/// How a filled image grows with its fill amount.
enum class ImageFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Everything an image's triangles depend on; the ui's Image describes itself with one.
struct ImageShape {
    /// The sprite (none: a plain rectangle) and the part of its texture to draw, normalised.
    const Sprite* sprite = nullptr;
    Rect uv{0, 0, 1, 1};
    ImageType type = ImageType::Simple;
    /// Simple and filled: keep the sprite's aspect ratio inside the rectangle.
    bool preserveAspect = false;
    /// Sliced: draw the centre part too; borders scale by 1 / pixelsPerUnitMultiplier.
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1.0f;
    /// Filled: how, from where, in which direction and how much (0..1).
    ImageFillMethod fillMethod = ImageFillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
};

/// Triangles for canvas graphics, in the graphic's local rectangle space turned into world
/// space by a matrix: plain quads, and images stretched, nine-sliced or partly filled.
class UiGeometry {
public:
    /// Two triangles covering a rectangle with a texture area.
    static void AddQuad(std::vector<UiVertex>& out, const Matrix4& toWorld, const Rect& r,
                        const Rect& uv, Color c, float sdf = 0.0f);
    /// An image's triangles for its rectangle: simple, sliced or filled as the image says.
    static void AddImage(std::vector<UiVertex>& out, const ImageShape& image,
                         const Matrix4& toWorld, const Rect& rect, Vector2 pivot, Color c);
    /// The rectangle shrunk to an aspect ratio (width / height), kept about the pivot.
    static Rect FitAspect(const Rect& rect, float aspect, Vector2 pivot);
};
