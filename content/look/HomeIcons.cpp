/*
 * Paints the home screen's icons in code and hands them out as sprites. Each public function
 * passes Painted a name and a drawing callback; Painted looks the name up in the engine's sprite
 * cache and builds the sprite if needed. Shapes are signed distances in a unit square with y up,
 * negative inside: min joins two shapes, max keeps their overlap, and max with a negated distance
 * cuts a hole. Everything is white except the red in OffMark.
 */
#include "content/look/HomeIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/ScreenStackWidgets.h"
#include "content/look/PixelPainter.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace HomeIcons {

namespace {
constexpr int kSize = 128;
const Color kWhite = Color::White();
const Vector2 kC(0.5f, 0.5f);

// The name is part of the cache key, so two icons must not share one. The drawing callbacks
// capture nothing, which lets them be kept and run after the icon function has returned.
std::shared_ptr<Sprite> Painted(Engine& engine, const std::string& name,
                                const std::function<void(PixelPainter&)>& draw) {
    return ScreenStackWidgets::CachedSprite(engine, "Sprites/UI/Home/" + name, [&] {
        return Sprite::Create(PixelPainter::Later(kSize, draw, name));
    });
}

// Distance to a rectangle of half size h with corners rounded by r, around c.
float RoundBox(Vector2 q, Vector2 c, Vector2 h, float r) {
    // Shrinks the box by r, measures to that, then takes r off again to round the corners. For
    // Video's frame at its right edge (0.9, 0.5), d is (0.08, -0.21) and the result is 0.08 - 0.08
    // = 0, exactly on the edge.
    const Vector2 d = glm::abs(q - c) - h + Vector2(r);
    return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}
}  // namespace

std::shared_ptr<Sprite> Disc(Engine& engine) {
    // Radius 0.49 leaves about one pixel of the 128 free at each side.
    return Painted(engine, "Disc", [](PixelPainter& p) { p.Circle(kC, 0.49f, kWhite); });
}

std::shared_ptr<Sprite> Gear(Engine& engine) {
    return Painted(engine, "Gear", [](PixelPainter& p) {
        // Eight teeth round a wheel, with the hub cut out.
        p.Fill(
            [](Vector2 q) {
                float d = PixelPainter::CircleDistance(q, kC, 0.30f);
                for (int i = 0; i < 8; ++i) {
                    const float a = i * 3.14159265f / 4.0f;
                    const Vector2 dir(std::cos(a), std::sin(a));
                    // Each tooth starts on the wheel's rim at 0.30, so it joins without a gap. For
                    // i = 2 it runs straight up from y 0.80 to 0.88.
                    d = std::min(d, PixelPainter::LineDistance(q, kC + dir * 0.30f,
                                                               kC + dir * 0.38f, 0.11f));
                }
                return std::max(d, -PixelPainter::CircleDistance(q, kC, 0.13f));
            },
            kWhite);
    });
}

std::shared_ptr<Sprite> Vibration(Engine& engine) {
    return Painted(engine, "Vibration", [](PixelPainter& p) {
        // The phone's outline with its screen cut out, and a wave mark on either side.
        p.Fill(
            [](Vector2 q) {
                const float body = RoundBox(q, kC, Vector2(0.15f, 0.27f), 0.05f);
                // Centred slightly above the body, so the border is 0.06 at the top and 0.10 at
                // the bottom.
                const float screen =
                    RoundBox(q, Vector2(0.5f, 0.52f), Vector2(0.10f, 0.19f), 0.01f);
                return std::max(body, -screen);
            },
            kWhite);
        for (float side : {-1.0f, 1.0f}) {
            const float x = 0.5f + side * 0.26f, x2 = 0.5f + side * 0.36f;
            p.Line(Vector2(x, 0.62f), Vector2(x, 0.38f), 0.05f, kWhite);
            p.Line(Vector2(x2, 0.56f), Vector2(x2, 0.44f), 0.05f, kWhite);
        }
    });
}

std::shared_ptr<Sprite> Bag(Engine& engine) {
    return Painted(engine, "Bag", [](PixelPainter& p) {
        p.Fill(
            [](Vector2 q) {
                return RoundBox(q, Vector2(0.5f, 0.40f), Vector2(0.28f, 0.22f), 0.05f);
            },
            kWhite);
        // The handle's half circle is centred on the bag's top edge, 0.40 + 0.22 = 0.62, so both
        // ends land on it.
        p.Arc(Vector2(0.5f, 0.62f), 0.13f, 0.0f, 180.0f, 0.06f, kWhite);
    });
}

std::shared_ptr<Sprite> RateStar(Engine& engine) {
    return Painted(engine, "RateStar", [](PixelPainter& p) {
        // A five-pointed star standing upright reaches 0.40 above its centre but only about 0.32
        // below, so the centre is lowered to 0.47 to balance it.
        p.Polygon(PixelPainter::StarOutline(Vector2(0.5f, 0.47f), 0.40f, 0.17f, 5), kWhite);
    });
}

std::shared_ptr<Sprite> Speaker(Engine& engine) {
    return Painted(engine, "Speaker", [](PixelPainter& p) {
        p.Polygon({{0.16f, 0.40f},
                   {0.30f, 0.40f},
                   {0.48f, 0.24f},
                   {0.48f, 0.76f},
                   {0.30f, 0.60f},
                   {0.16f, 0.60f}},
                  kWhite);
        p.Arc(Vector2(0.48f, 0.5f), 0.14f, -50.0f, 50.0f, 0.055f, kWhite);
        p.Arc(Vector2(0.48f, 0.5f), 0.27f, -50.0f, 50.0f, 0.055f, kWhite);
    });
}

std::shared_ptr<Sprite> MusicNote(Engine& engine) {
    return Painted(engine, "MusicNote", [](PixelPainter& p) {
        // The picture's y runs up: the heads sit low, the beam high.
        p.Ellipse(Vector2(0.33f, 0.30f), Vector2(0.12f, 0.09f), 20.0f, kWhite);
        p.Ellipse(Vector2(0.67f, 0.36f), Vector2(0.12f, 0.09f), 20.0f, kWhite);
        // The stem runs along the right edge of its head; the second note is the first moved by
        // (0.34, 0.06), and the beam's slope follows that rise.
        p.Line(Vector2(0.425f, 0.32f), Vector2(0.425f, 0.74f), 0.055f, kWhite);
        p.Line(Vector2(0.765f, 0.38f), Vector2(0.765f, 0.80f), 0.055f, kWhite);
        p.Polygon({{0.40f, 0.78f}, {0.79f, 0.84f}, {0.79f, 0.72f}, {0.40f, 0.66f}}, kWhite);
    });
}

std::shared_ptr<Sprite> Restart(Engine& engine) {
    return Painted(engine, "Restart", [](PixelPainter& p) {
        // Sweeps 300 degrees, past the full turn to 420, which is 60. The gap lies at the top,
        // between 60 and 120 degrees.
        p.Arc(kC, 0.28f, 120.0f, 420.0f, 0.09f, kWhite);
        // The arrowhead at the arc's open end, pointing along it.
        const float a = 120.0f * 3.14159265f / 180.0f;
        // The arc's end at 120 degrees, about (0.36, 0.74). The 0.28 must equal the arc's radius
        // or the arrowhead comes loose.
        const Vector2 tip = kC + Vector2(std::cos(a), std::sin(a)) * 0.28f;
        p.Polygon({tip + Vector2(-0.17f, 0.02f), tip + Vector2(0.06f, 0.14f),
                   tip + Vector2(0.04f, -0.13f)},
                  kWhite);
    });
}

std::shared_ptr<Sprite> Video(Engine& engine) {
    return Painted(engine, "Video", [](PixelPainter& p) {
        p.Fill(
            [](Vector2 q) {
                const float frame = RoundBox(q, kC, Vector2(0.40f, 0.29f), 0.08f);
                const float play = PixelPainter::PolygonDistance(
                    q, {{0.41f, 0.34f}, {0.41f, 0.66f}, {0.66f, 0.5f}});
                return std::max(frame, -play);
            },
            kWhite);
    });
}

std::shared_ptr<Sprite> OffMark(Engine& engine) {
    return Painted(engine, "OffMark", [](PixelPainter& p) {
        const Vector2 a(0.18f, 0.82f), b(0.82f, 0.18f);
        // White goes first and wider, leaving a border of 0.035 on each side of the red.
        p.Line(a, b, 0.17f, kWhite);
        p.Line(a, b, 0.10f, Color(0.93f, 0.26f, 0.30f, 1.0f));
    });
}

}  // namespace HomeIcons
