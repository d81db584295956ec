#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/Graphic.h"

/// A graphic that draws a sprite: stretched, nine-sliced or partly filled.
class Image : public Graphic {
    DW_COMPONENT(Image, Graphic)
public:
    /// How the sprite covers the rectangle.
    using Type = ImageType;
    /// How a filled image grows with its fill amount.
    using FillMethod = ImageFillMethod;
    /// Where a fill starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; radial fills
    /// 0 bottom, 1 right, 2 top, 3 left (Radial90: the corners in that order).
    enum FillOrigin { Origin0 = 0, Origin1 = 1, Origin2 = 2, Origin3 = 3 };

    /// The sprite (none: a plain rectangle of the colour).
    std::shared_ptr<Sprite> sprite;
    /// How the sprite covers the rectangle.
    Type type = Type::Simple;
    /// Keep the sprite's aspect ratio inside the rectangle (simple and filled).
    bool preserveAspect = false;
    /// Sliced: draw the centre part too.
    bool fillCenter = true;
    /// Filled: how the fill grows.
    FillMethod fillMethod = FillMethod::Radial360;
    /// Filled: the visible share, 0..1 (read through fillAmount01).
    float fillAmount = 1.0f;
    /// Filled radial: the direction of growth.
    bool fillClockwise = true;
    /// Filled: where the fill starts (see FillOrigin).
    int fillOrigin = 0;
    /// Sliced: border scale (larger = thinner borders).
    float pixelsPerUnitMultiplier = 1.0f;
    /// Hits need at least this sprite alpha at the touched pixel (0: the whole rectangle).
    float alphaHitTestMinimumThreshold = 0.0f;

    /// fillAmount clamped to 0..1.
    float fillAmount01() const;
    /// What the renderer needs to build the image's triangles.
    ImageShape shape() const;
    /// Sizes the rectangle to the sprite's pixels over its pixels per unit.
    void SetNativeSize();
    /// Transparent areas of the sprite let hits through when a threshold is set.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    const Texture2D* mainTexture() const override {
        return sprite ? sprite->texture.get() : nullptr;
    }
    Rect uvRect() const override { return sprite ? sprite->uv() : Rect(0, 0, 1, 1); }
};
