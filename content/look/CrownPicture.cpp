#include "content/look/CrownPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/look/PixelPainter.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace CrownPicture {

namespace {
// The painter's square is WIDTH across; the crown uses the middle HEIGHT rows of it, so its
// units run 0..1 across and kBottom..kTop up.
constexpr float kBottom = 0.5f * (1.0f - static_cast<float>(HEIGHT) / WIDTH);
constexpr float kTop = 1.0f - kBottom;

const Color kDeep(0.72f, 0.42f, 0.06f, 1.0f);
const Color kGold(1.0f, 0.78f, 0.20f, 1.0f);
const Color kBright(1.0f, 0.93f, 0.55f, 1.0f);
const Color kRim(0.55f, 0.30f, 0.04f, 1.0f);

// A height in the crown's own units (0 its base, 1 its top) as a painter coordinate.
float Up(float v) {
    return kBottom + v * (kTop - kBottom);
}

float RoundBox(Vector2 q, Vector2 c, Vector2 half, float r) {
    const Vector2 d = glm::abs(q - c) - half + Vector2(r);
    return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

// The five points' tips, left to right: the middle one tallest.
const std::vector<Vector2>& Tips() {
    static const std::vector<Vector2> tips = {{0.12f, Up(0.78f)},
                                              {0.31f, Up(0.84f)},
                                              {0.50f, Up(0.90f)},
                                              {0.69f, Up(0.84f)},
                                              {0.88f, Up(0.78f)}};
    return tips;
}

// The body: from the band up to the five tips, dipping between them.
std::vector<Vector2> Body() {
    const std::vector<Vector2>& t = Tips();
    std::vector<Vector2> pts = {{0.17f, Up(0.28f)}, t[0]};
    for (size_t i = 1; i < t.size(); ++i) {
        pts.emplace_back(0.5f * (t[i - 1].x + t[i].x), Up(0.50f));
        pts.push_back(t[i]);
    }
    pts.emplace_back(0.83f, Up(0.28f));
    return pts;
}

// Gold lit from the top left: bright high up, deep at the base, a soft sheen down the left.
Color Gold(Vector2 p) {
    const float v = std::clamp((p.y - kBottom) / (kTop - kBottom), 0.0f, 1.0f);
    Color c = v > 0.55f ? Color::Lerp(kGold, kBright, (v - 0.55f) / 0.45f)
                        : Color::Lerp(kDeep, kGold, v / 0.55f);
    const float sheen = std::exp(-std::pow((p.x - 0.34f) / 0.09f, 2.0f));
    return Color::Lerp(c, kBright, 0.45f * sheen);
}

// A cut jewel: a dark edge, its colour, and a white glint at its top left.
void Jewel(PixelPainter& p, Vector2 c, Vector2 radii, Color colour) {
    const Color dark = Color::Lerp(colour, Color::Black(), 0.45f);
    p.Ellipse(c, radii + Vector2(0.012f), 0.0f, kRim);
    p.Fill([&](Vector2 q) { return glm::length((q - c) / radii) - 1.0f; },
           [&](Vector2 q) {
               return Color::Lerp(dark, colour,
                                  std::clamp(0.5f + (q.y - c.y) / radii.y, 0.0f, 1.0f));
           },
           Vector4(c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y));
    p.Ellipse(c + Vector2(-0.3f * radii.x, 0.35f * radii.y), radii * 0.28f, 0.0f,
              Color(1.0f, 1.0f, 1.0f, 0.85f));
}
}  // namespace

std::shared_ptr<Texture2D> Paint() {
    PixelPainter p(WIDTH);
    const std::vector<Vector2> body = Body();
    const Vector2 bandCentre(0.5f, Up(0.19f)), bandHalf(0.37f, Up(0.11f) - kBottom);
    const auto crown = [&](Vector2 q) {
        return std::min(PixelPainter::PolygonDistance(q, body),
                        RoundBox(q, bandCentre, bandHalf, 0.03f));
    };
    // A soft shadow under it, then the rim, then the shaded gold.
    for (int i = 3; i >= 1; --i)
        p.Fill([&](Vector2 q) { return crown(q + Vector2(0.0f, 0.012f * i)) - 0.004f * i; },
               Color(0.25f, 0.12f, 0.0f, 0.10f));
    p.Fill([&](Vector2 q) { return crown(q) - 0.012f; }, kRim);
    p.Fill(crown, Gold);
    // The band stands out from the body: a darker line along its top and a lighter lip.
    p.Line(Vector2(0.15f, Up(0.30f)), Vector2(0.85f, Up(0.30f)), 0.014f, kRim);
    p.Line(Vector2(0.16f, Up(0.275f)), Vector2(0.84f, Up(0.275f)), 0.010f,
           Color(1.0f, 0.95f, 0.7f, 0.8f));
    p.Line(Vector2(0.16f, Up(0.09f)), Vector2(0.84f, Up(0.09f)), 0.010f,
           Color(kDeep.r, kDeep.g, kDeep.b, 0.8f));
    // Pearls on the tips.
    for (const Vector2& t : Tips()) {
        p.Circle(t, 0.047f, kRim);
        p.Fill([&](Vector2 q) { return PixelPainter::CircleDistance(q, t, 0.036f); },
               [&](Vector2 q) {
                   return Color::Lerp(Color(0.86f, 0.82f, 0.9f), Color::White(),
                                      std::clamp(0.5f + (q.y - t.y) / 0.07f, 0.0f, 1.0f));
               });
        p.Circle(t + Vector2(-0.012f, 0.013f), 0.011f, Color::White());
    }
    // Jewels in the band, a ruby in the middle and sapphires and emeralds beside it, and a small
    // ruby under the middle point; then a gloss streak up the left of the body.
    const Color ruby(0.92f, 0.12f, 0.22f), sapphire(0.18f, 0.45f, 0.95f),
        emerald(0.15f, 0.75f, 0.4f);
    struct Stone {
        Vector2 at;      // across, and up in the crown's units
        Vector2 radius;  // the same
        Color colour;
    };
    const Stone stones[] = {
        {{0.5f, 0.19f}, {0.055f, 0.075f}, ruby},      {{0.33f, 0.19f}, {0.036f, 0.055f}, sapphire},
        {{0.67f, 0.19f}, {0.036f, 0.055f}, sapphire}, {{0.2f, 0.19f}, {0.024f, 0.04f}, emerald},
        {{0.8f, 0.19f}, {0.024f, 0.04f}, emerald},    {{0.5f, 0.55f}, {0.03f, 0.045f}, ruby}};
    for (const Stone& s : stones)
        Jewel(p, Vector2(s.at.x, Up(s.at.y)), Vector2(s.radius.x, Up(s.radius.y) - kBottom),
              s.colour);
    p.Line(Vector2(0.21f, Up(0.40f)), Vector2(0.16f, Up(0.66f)), 0.016f,
           Color(1.0f, 1.0f, 0.9f, 0.45f));
    auto square = p.ToTexture();
    // Only the crown's rows are kept: the picture is WIDTH x HEIGHT.
    auto out = std::make_shared<Texture2D>(WIDTH, HEIGHT);
    const int skip = (WIDTH - HEIGHT) / 2;
    uint8_t* dst = out->EditPixels();
    const std::vector<uint8_t>& src = square->pixels();
    std::copy_n(src.begin() + static_cast<ptrdiff_t>(skip) * WIDTH * 4,
                static_cast<size_t>(HEIGHT) * WIDTH * 4, dst);
    out->name = "Crown";
    return out;
}

}  // namespace CrownPicture
