#include "content/look/DeskSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/look/PixelPainter.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace {

// A repeatable hash of a lattice point in [0, 1): the felt never draws from the game's random
// source, so a mat looks the same in every run.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// Smooth value noise at a point measured in lattice cells.
float Noise(Vector2 p) {
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    const float u = p.x - fx, v = p.y - fy;
    const float su = u * u * (3.0f - 2.0f * u), sv = v * v * (3.0f - 2.0f * v);
    const float a = Hash(x, y), b = Hash(x + 1, y), c = Hash(x, y + 1), d = Hash(x + 1, y + 1);
    return (a + (b - a) * su) + ((c + (d - c) * su) - (a + (b - a) * su)) * sv;
}

// How far a world point lies inside a mat of half-size `half` (0 on its edge).
float Inside(Vector2 w, Vector2 half) {
    return std::min(half.x - std::fabs(w.x), half.y - std::fabs(w.y));
}

// How far along its side of the mat a point lies, from the side's middle outwards: the
// nearer side decides.
float AlongOutline(Vector2 w, Vector2 half) {
    return half.x - std::fabs(w.x) < half.y - std::fabs(w.y) ? std::fabs(w.y) : std::fabs(w.x);
}

constexpr float kEdge = 0.09f;          // the rolled edge, world units
constexpr float kStitchInset = 0.17f;   // the stitch line's distance in from the edge
constexpr float kStitchWidth = 0.022f;  // across a stitch
constexpr float kStitchPitch = 0.12f;   // one stitch and its gap

Color Felt(Vector2 w, Vector2 half) {
    // The nap: two octaves of fine noise and a faint cross weave, a few percent either way so
    // the mat still reads as one colour.
    const float mottle = 0.6f * Noise(w * 7.0f) + 0.4f * Noise(w * 15.0f + Vector2(31.0f));
    const float nap = 0.6f * Noise(w * 45.0f) + 0.4f * Noise(w * 110.0f + Vector2(17.0f));
    const float weave = std::sin(w.x * 260.0f) * std::sin(w.y * 260.0f);
    float k = 0.95f + 0.08f * (mottle - 0.5f) + 0.06f * (nap - 0.5f) + 0.012f * weave;
    const float in = Inside(w, half);
    // The edge rolls down darker; a soft shade leads into it.
    if (in < kEdge)
        k *= 0.80f + 0.08f * (in / kEdge);
    else if (in < kEdge + 0.05f)
        k *= 0.93f + 0.07f * ((in - kEdge) / 0.05f);
    // The stitches: short dashes of a darker thread along a line just inside the edge.
    const float off = std::fabs(in - kStitchInset);
    if (off < kStitchWidth) {
        const float t = AlongOutline(w, half) / kStitchPitch;
        const float dash = t - std::floor(t);
        if (dash < 0.62f) k *= 1.0f - 0.22f * std::min(1.0f, (1.0f - off / kStitchWidth) * 2.2f);
    }
    k = std::clamp(k, 0.0f, 1.0f);
    return Color(k, k, k, 1.0f);
}

}  // namespace

std::shared_ptr<Texture2D> DeskSurface::FeltTexture(Vector2 size, int pixels) {
    PixelPainter p(pixels);
    const Vector2 half = size * 0.5f;
    p.Fill([](Vector2) { return -1.0f; },
           [half](Vector2 q) { return Felt((q - Vector2(0.5f)) * (2.0f * half), half); });
    auto t = p.ToTexture();
    t->name = "DeskFelt";
    return t;
}

std::shared_ptr<Material> DeskSurface::HalfMaterial(Engine& engine, Vector2 size, Color tint) {
    const std::string name = "DeskFelt" + std::to_string(static_cast<int>(size.x * 100.0f)) + "x" +
                             std::to_string(static_cast<int>(size.y * 100.0f));
    auto m = std::make_shared<Material>(tint);
    m->name = "DeskHalf";
    m->mainTexture = PixelPainter::PaintOnce(engine, name, kFeltPixels,
                                             [size] { return FeltTexture(size, kFeltPixels); });
    return m;
}
