/*
 * Paints the loading screen's pictures in code and hands them out as sprites kept under
 * Sprites/Loading names. Square pictures go through Square, which defers a PixelPainter drawing
 * until its texture is read, while the two oblong ones set Texture2D pixels themselves. Within a
 * drawing later shapes cover earlier ones, so the order of calls is part of the picture.
 */
#include "content/look/LoadingArt.h"

#include <algorithm>
#include <cmath>

#include "content/ScreenStackWidgets.h"
#include "content/look/PixelPainter.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace LoadingArt {

namespace {
constexpr float kPi = 3.14159265f;
const Color kTop(0.33f, 0.24f, 0.70f, 1.0f);
const Color kBottom(0.55f, 0.22f, 0.48f, 1.0f);

// The name ends the cache key, so two pictures must not share one. The drawing runs after this
// returns, so it must not hold references to its caller's locals.
std::shared_ptr<Sprite> Square(Engine& engine, const char* name, int size,
                               std::function<void(PixelPainter&)> draw) {
    return ScreenStackWidgets::CachedSprite(engine, std::string("Sprites/Loading/") + name, [&] {
        return Sprite::Create(PixelPainter::Later(size, std::move(draw), name));
    });
}

// An arrow along a circle from one angle to another (degrees, counter-clockwise), its head at
// the end.
void CurvedArrow(PixelPainter& p, Vector2 c, float r, float from, float to, float width,
                 Color colour) {
    p.Arc(c, r, from, to, width, colour);
    const float a = to * kPi / 180.0f;
    const Vector2 tip = c + r * Vector2(std::cos(a), std::sin(a));
    const Vector2 along(-std::sin(a), std::cos(a));  // the way the arrow travels
    const Vector2 out(std::cos(a), std::sin(a));
    // At width 0.055 the point lies 0.088 ahead of the arc's end, the base 0.022 behind it and
    // 0.0715 to each side. The tangent is the counter-clockwise one, so `to` must be the larger
    // angle for the head to lead.
    p.Polygon({tip + along * (width * 1.6f), tip - along * (width * 0.4f) + out * (width * 1.3f),
               tip - along * (width * 0.4f) - out * (width * 1.3f)},
              colour);
}
}  // namespace

std::shared_ptr<Sprite> Backdrop(Engine& engine) {
    return ScreenStackWidgets::PaintedSprite(engine, "Sprites/Loading/Backdrop", 4, 256, [] {
        auto t = std::make_shared<Texture2D>(4, 256);
        for (int y = 0; y < 256; ++y) {
            // Eased, so the middle of the screen stays calm.
            const float v = static_cast<float>(y) / 255.0f;
            // Smoothstep, flat at both ends: v of 0.25 gives 0.156 and 0.5 gives 0.5. Row 0 is the
            // bottom.
            const float k = v * v * (3.0f - 2.0f * v);
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color::Lerp(kBottom, kTop, k));
        }
        return t;
    });
}

std::shared_ptr<Sprite> Emblem(Engine& engine) {
    return Square(engine, "Emblem", 512, [](PixelPainter& p) {
        const Vector2 c(0.5f);
        const Color rim(0.62f, 0.36f, 0.05f), gold(1.0f, 0.80f, 0.25f), light(1.0f, 0.93f, 0.6f);
        // A soft shadow, the rim, then a gold disc lit from the top left.
        p.Circle(c - Vector2(0.0f, 0.02f), 0.47f, Color(0.1f, 0.0f, 0.2f, 0.35f));
        p.Circle(c, 0.46f, rim);
        p.Fill([&](Vector2 q) { return PixelPainter::CircleDistance(q, c, 0.43f); },
               [&](Vector2 q) {
                   const float t = std::clamp(0.5f + (q.y - q.x) * 0.9f, 0.0f, 1.0f);
                   return Color::Lerp(Color(0.93f, 0.62f, 0.12f), light, t);
               });
        // An inner face, a shade deeper, with a fine bright ring round it.
        p.Circle(c, 0.355f, Color(1.0f, 0.95f, 0.75f, 0.9f));
        p.Fill([&](Vector2 q) { return PixelPainter::CircleDistance(q, c, 0.34f); },
               [&](Vector2 q) {
                   const float t = std::clamp(0.5f + (q.y - 0.5f) * 1.4f, 0.0f, 1.0f);
                   return Color::Lerp(Color(0.20f, 0.45f, 0.92f), Color(0.36f, 0.70f, 1.0f), t);
               });
        // Two arrows chasing each other round the face: a swap.
        const Color white(1.0f, 1.0f, 1.0f, 1.0f);
        // The second arc is the first turned by 180 degrees. Each spans 130, which leaves 50
        // between them for a head about 20 long.
        CurvedArrow(p, c, 0.235f, 200.0f, 330.0f, 0.055f, white);
        CurvedArrow(p, c, 0.235f, 20.0f, 150.0f, 0.055f, white);
        // A gold star in the middle.
        const auto star = PixelPainter::StarOutline(c, 0.125f, 0.055f, 5);
        // Taking 0.012 off the distance grows the star by that much, which leaves a rim round the
        // plain star painted next.
        p.Fill([&](Vector2 q) { return PixelPainter::PolygonDistance(q, star) - 0.012f; }, rim);
        p.Polygon(star, gold);
        // The gloss across the top of the medal.
        p.Fill(
            [&](Vector2 q) {
                // The larger of two distances is the overlap of both shapes, here the part of the
                // disc above a curve that dips to y 0.55.
                return std::max(PixelPainter::CircleDistance(q, c, 0.43f),
                                PixelPainter::CircleDistance(q, c + Vector2(-0.1f, 0.55f), 0.5f));
            },
            Color(1.0f, 1.0f, 1.0f, 0.22f));
    });
}

std::shared_ptr<Sprite> BarFill(Engine& engine) {
    // 16 : 1, as the bar; the rounded ends are a half height across.
    return ScreenStackWidgets::PaintedSprite(engine, "Sprites/Loading/BarFill", 512, 32, [] {
        const int w = 512, h = 32;
        auto t = std::make_shared<Texture2D>(w, h, Color(0.4f, 0.85f, 0.4f, 0.0f));
        const float r = h * 0.5f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // The nearest point of the pill's middle line, which runs from 16 to 496; beyond
                // it the distance is measured from an end, which rounds it.
                const float cx = std::clamp(px, r, w - r);
                const float d = std::hypot(px - cx, py - r) - r;  // negative inside
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                const float v = py / h;
                Color c = Color::Lerp(Color(0.20f, 0.66f, 0.30f), Color(0.55f, 0.92f, 0.45f), v);
                if (v > 0.62f && v < 0.8f) c = Color::Lerp(c, Color::White(), 0.35f);
                c.a = cover;
                t->SetPixel(x, y, c);
            }
        return t;
    });
}

std::shared_ptr<Sprite> Glow(Engine& engine) {
    return Square(engine, "Glow", 128, [](PixelPainter& p) {
        p.Fill([](Vector2 q) { return PixelPainter::CircleDistance(q, Vector2(0.5f), 0.49f); },
               [](Vector2 q) {
                   // Halfway to the rim d is 0.5 and the alpha 0.25; it falls to 0 at the rim, so
                   // no edge shows.
                   const float d = std::min(1.0f, glm::length(q - Vector2(0.5f)) / 0.49f);
                   return Color(1.0f, 1.0f, 1.0f, (1.0f - d) * (1.0f - d));
               });
    });
}

}  // namespace LoadingArt
