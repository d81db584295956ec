#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

class Engine;
class Material;
class Texture2D;

/// The felt mats that lie on each trader's half of the desk: a soft felt nap, a darker rolled
/// edge and a row of stitches just inside it, painted in near-white so that each mat takes
/// its half's colour from its material. Painted once per engine and per mat size.
class DeskSurface {
public:
    /// The felt of a mat `size` world units across and along (x, y), stretched over it; every
    /// mark keeps its width in world units on both axes.
    static constexpr int kFeltPixels = 512;
    static std::shared_ptr<Texture2D> FeltTexture(Vector2 size, int pixels = kFeltPixels);
    /// A lit material of that felt in the half's colour.
    static std::shared_ptr<Material> HalfMaterial(Engine& engine, Vector2 size, Color tint);
};
