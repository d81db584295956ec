#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

/// A rectangle of a texture that images draw, with nine-slice borders.
class Sprite {
public:
    /// The picture the rectangle is cut from.
    std::shared_ptr<Texture2D> texture;
    /// The rectangle in texture pixels, from the bottom-left.
    Rect rect;
    /// Pivot as a fraction of the rectangle.
    Vector2 pivot{0.5f};
    /// Texture pixels per canvas unit at native size.
    float pixelsPerUnit = 1.0f;
    /// Nine-slice borders in pixels: left, bottom, right, top.
    Vector4 border{0.0f};
    /// A name for logs and look-ups.
    std::string name;

    /// A sprite of a whole texture, or of a rectangle of it (width 0: the whole texture).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = Rect(),
                                          Vector4 border = Vector4(0.0f),
                                          float pixelsPerUnit = 1.0f);
    /// The rectangle in normalised texture coordinates (0..1).
    Rect uv() const;
    /// Whether any nine-slice border is set.
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};
