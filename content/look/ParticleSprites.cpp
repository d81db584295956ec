/*
 * Paints the small particle pictures in code, each on its own SIZE x SIZE PixelPainter that starts
 * clear. A function lays down shapes in 0..1 coordinates with y up, and every shape blends over
 * those before it, so the order of calls is the order of layers: grey or dark base first, then the
 * lighter face, then highlights. ToTexture then turns the pixels into a texture and Named labels
 * it. Nothing is kept between calls, so each call paints and returns a new texture.
 */
#include "content/look/ParticleSprites.h"

#include <cmath>

#include "content/look/PixelPainter.h"
#include "engine/core/Mathf.h"
#include "engine/render/Texture2D.h"

namespace {
const Color kWhite = Color::White();
const Color kShade(0.82f, 0.84f, 0.9f);  // a light grey for depth that still tints cleanly

// Sets the name on the object passed in and hands the same pointer back, so a painter can end in
// one return. The pointer must not be null.
std::shared_ptr<Texture2D> Named(std::shared_ptr<Texture2D> t, const char* name) {
    t->name = name;
    return t;
}
}  // namespace

std::shared_ptr<Texture2D> ParticleSprites::Glow() {
    PixelPainter p(SIZE);
    const Vector2 c(0.5f);
    p.Fill([&](Vector2 q) { return glm::length(q - c) - 0.5f; },
           [&](Vector2 q) {
               const float d = Mathf::Clamp01(glm::length(q - c) / 0.5f);
               // Squaring makes the light fall off quickly: halfway to the rim d is 0.5 and alpha
               // is 0.25. It reaches 0 at the rim, so no hard circle edge shows.
               const float a = (1.0f - d) * (1.0f - d);
               return Color(1, 1, 1, a);
           });
    return Named(p.ToTexture(), "Glow");
}

std::shared_ptr<Texture2D> ParticleSprites::Sparkle() {
    PixelPainter p(SIZE);
    const Vector2 c(0.5f);
    p.Fill([&](Vector2 q) { return glm::length(q - c) - 0.3f; },
           [&](Vector2 q) {
               const float d = Mathf::Clamp01(glm::length(q - c) / 0.3f);
               return Color(1, 1, 1, 0.45f * (1.0f - d) * (1.0f - d));
           });
    // Four thin points, pinched towards the middle.
    p.Fill(
        [&](Vector2 q) {
            const Vector2 d = glm::abs(q - c);
            // An exponent below 1 bends the sides inwards. On an axis the sum reaches 1 at 0.46
            // from the middle, but on a diagonal already at about 0.13 in both x and y, which
            // makes thin points. The 0.08 below scales the result to roughly picture units, as
            // Fill expects a distance.
            const float star = std::pow(d.x / 0.46f, 0.55f) + std::pow(d.y / 0.46f, 0.55f);
            return (star - 1.0f) * 0.08f;
        },
        kWhite);
    p.Circle(c, 0.07f, kWhite);
    return Named(p.ToTexture(), "Sparkle");
}

std::shared_ptr<Texture2D> ParticleSprites::Star() {
    PixelPainter p(SIZE);
    const auto outline = PixelPainter::StarOutline(Vector2(0.5f, 0.48f), 0.47f, 0.24f, 5);
    // Rounded tips: the outline's distance pulled in a little.
    p.Fill([&](Vector2 q) { return PixelPainter::PolygonDistance(q, outline) + 0.02f; }, kShade);
    // The white star is smaller and sits slightly up and to the left, so more of the grey one
    // shows at the lower right, as if lit from above.
    const auto inner = PixelPainter::StarOutline(Vector2(0.49f, 0.5f), 0.36f, 0.18f, 5);
    p.Fill([&](Vector2 q) { return PixelPainter::PolygonDistance(q, inner) + 0.01f; }, kWhite);
    return Named(p.ToTexture(), "Star");
}

std::shared_ptr<Texture2D> ParticleSprites::Heart() {
    PixelPainter p(SIZE);
    p.Heart(Vector2(0.5f, 0.48f), 0.92f, kShade);
    p.Heart(Vector2(0.48f, 0.51f), 0.78f, kWhite);
    p.Ellipse(Vector2(0.3f, 0.66f), Vector2(0.08f, 0.05f), 35.0f, Color(1, 1, 1, 0.9f));
    return Named(p.ToTexture(), "Heart");
}

std::shared_ptr<Texture2D> ParticleSprites::Drop() {
    PixelPainter p(SIZE);
    p.Drop(Vector2(0.5f, 0.95f), 0.27f, kShade);
    p.Drop(Vector2(0.48f, 0.9f), 0.22f, kWhite);
    p.Ellipse(Vector2(0.4f, 0.38f), Vector2(0.05f, 0.08f), -20.0f, Color(1, 1, 1, 0.9f));
    return Named(p.ToTexture(), "Drop");
}

std::shared_ptr<Texture2D> ParticleSprites::Puff() {
    PixelPainter p(SIZE);
    const Vector2 blobs[] = {
        {0.5f, 0.55f}, {0.32f, 0.45f}, {0.68f, 0.45f}, {0.42f, 0.66f}, {0.6f, 0.64f}};
    const float radii[] = {0.22f, 0.17f, 0.17f, 0.15f, 0.15f};
    // The smallest of the five distances joins the discs into one shape. Painting them one by one
    // would blend the see-through paint twice where they overlap and show the seams. Alpha rises
    // from 0.55 at y = 0.3 to 1 at y = 0.8.
    p.Fill(
        [&](Vector2 q) {
            float d = 1e9f;
            for (int i = 0; i < 5; ++i) d = std::min(d, glm::length(q - blobs[i]) - radii[i]);
            return d;
        },
        [&](Vector2 q) {
            return Color(1, 1, 1, 0.55f + 0.45f * Mathf::Clamp01((q.y - 0.3f) * 2.0f));
        });
    return Named(p.ToTexture(), "Puff");
}

std::shared_ptr<Texture2D> ParticleSprites::Bubble() {
    PixelPainter p(SIZE);
    p.Circle(Vector2(0.5f), 0.44f, Color(1, 1, 1, 0.18f));
    // A full turn leaves no gap, as every angle lies within half the span of the arc's middle. The
    // band reaches out to 0.42 + 0.025 = 0.445, just covering the rim of the 0.44 disc.
    p.Arc(Vector2(0.5f), 0.42f, 0.0f, 360.0f, 0.05f, Color(1, 1, 1, 0.9f));
    p.Arc(Vector2(0.5f), 0.3f, 110.0f, 160.0f, 0.06f, kWhite);
    return Named(p.ToTexture(), "Bubble");
}

std::shared_ptr<Texture2D> ParticleSprites::Anger() {
    PixelPainter p(SIZE);
    // Four bulging arcs meeting at the middle, like a throbbing vein.
    for (int i = 0; i < 4; ++i) {
        const float a = 45.0f + 90.0f * i;
        const float r = a * Mathf::Deg2Rad;
        const Vector2 centre = Vector2(0.5f) + Vector2(std::cos(r), std::sin(r)) * 0.36f;
        // The 150 degrees are centred on a + 180, the direction back to the picture's middle, so
        // each arc bulges inwards. For a = 45 it runs from 150 to 300 degrees.
        p.Arc(centre, 0.2f, a + 105.0f, a + 255.0f, 0.11f, kWhite);
    }
    return Named(p.ToTexture(), "Anger");
}

std::shared_ptr<Texture2D> ParticleSprites::Question() {
    PixelPainter p(SIZE);
    // The whole mark is drawn wide in grey before any white, so no grey stroke covers a white one.
    // The widths 0.2 and 0.13 leave a rim of 0.035 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        const Color c = pass == 0 ? kShade : kWhite;
        const float w = pass == 0 ? 0.2f : 0.13f;
        p.Arc(Vector2(0.5f, 0.66f), 0.2f, -60.0f, 180.0f, w, c);
        p.Line(Vector2(0.6f, 0.49f), Vector2(0.5f, 0.38f), w, c);
        p.Line(Vector2(0.5f, 0.38f), Vector2(0.5f, 0.3f), w, c);
        p.Circle(Vector2(0.5f, 0.12f), w * 0.55f, c);
    }
    return Named(p.ToTexture(), "Question");
}

std::shared_ptr<Texture2D> ParticleSprites::Note() {
    PixelPainter p(SIZE);
    p.Ellipse(Vector2(0.36f, 0.24f), Vector2(0.16f, 0.11f), 25.0f, kWhite);
    p.Line(Vector2(0.5f, 0.27f), Vector2(0.5f, 0.86f), 0.07f, kWhite);
    p.Line(Vector2(0.5f, 0.84f), Vector2(0.74f, 0.66f), 0.09f, kWhite);
    return Named(p.ToTexture(), "Note");
}

std::shared_ptr<Texture2D> ParticleSprites::Confetti() {
    PixelPainter p(SIZE);
    p.Fill(
        [](Vector2 q) {
            // Rounded box distance: the half size 0.36 x 0.16 is shrunk by the corner radius 0.05
            // here and grown back by it at the end, so the strip still measures 0.72 x 0.32.
            const Vector2 d = glm::abs(q - Vector2(0.5f)) - Vector2(0.36f, 0.16f) + Vector2(0.05f);
            return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) -
                   0.05f;
        },
        [](Vector2 q) {
            return Color::Lerp(kWhite, kShade, Mathf::Clamp01((0.66f - q.y) * 3.0f));
        });
    return Named(p.ToTexture(), "Confetti");
}

std::shared_ptr<Texture2D> ParticleSprites::Crown() {
    PixelPainter p(SIZE);
    const Color gold(1.0f, 0.8f, 0.2f), deep(0.85f, 0.55f, 0.1f), gem(0.9f, 0.15f, 0.3f);
    const std::vector<Vector2> crown = {{0.12f, 0.22f}, {0.88f, 0.22f}, {0.94f, 0.72f},
                                        {0.72f, 0.5f},  {0.5f, 0.82f},  {0.28f, 0.5f},
                                        {0.06f, 0.72f}};
    p.Polygon(crown, deep);
    std::vector<Vector2> inner;
    inner.reserve(crown.size());
    // Pulls each corner 12% towards the picture's middle, so the dark crown below stays visible as
    // an outline. The corner (0.12, 0.22) moves to about (0.166, 0.254).
    for (const Vector2& q : crown)
        inner.push_back(Vector2(0.5f, 0.5f) + (q - Vector2(0.5f, 0.5f)) * 0.88f);
    p.Polygon(inner, gold);
    p.Line(Vector2(0.16f, 0.24f), Vector2(0.84f, 0.24f), 0.08f, deep);
    for (const Vector2& tip : {Vector2(0.06f, 0.74f), Vector2(0.5f, 0.84f), Vector2(0.94f, 0.74f)})
        p.Circle(tip, 0.06f, gold);
    p.Circle(Vector2(0.5f, 0.42f), 0.07f, gem);
    return Named(p.ToTexture(), "Crown");
}
