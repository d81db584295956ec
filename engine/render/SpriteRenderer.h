#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

/// Draws a sprite as a flat picture in the world, in its object's xy plane facing -z (towards
/// a camera looking along +z). Its size is the sprite's pixels over its pixels per unit, placed
/// by the sprite's pivot; it blends with what is behind it.
class SpriteRenderer : public Component {
    DW_COMPONENT(SpriteRenderer, Component)
public:
    /// The picture (none: nothing is drawn).
    std::shared_ptr<Sprite> sprite;
    /// Multiplies the sprite.
    Color color = Color::White();
    /// Mirrors the picture left to right.
    bool flipX = false;
    /// Mirrors the picture top to bottom.
    bool flipY = false;
    /// Among pictures and particles, higher orders draw later (above); distance decides within one.
    int sortingOrder = 0;
    /// Adds the picture onto what is behind it instead of blending over it.
    bool additive = false;
};
