/*
 * Paints the emote faces in code and sets up the particle systems that show them. AddTo makes two
 * child objects: ConfigureFace gives one a single large picture, ConfigureBits gives the other a
 * spray of small shapes, and both start from EffectPresets::OneShot before setting their own
 * values. Textures sit in two arrays indexed by emote and are created at the first request, with
 * the drawing handed over as a callback. DrawEmote paints a face by layering shapes from back to
 * front in a unit square with y running up, so the order of its calls decides what covers what.
 */
#include "content/look/EmoteSprites.h"

#include <algorithm>
#include <cmath>

#include "content/look/EffectPresets.h"
#include "content/look/ParticleSprites.h"
#include "content/look/PixelPainter.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"

namespace {
using Emote = EmoteSprites::Emote;

const Color kInk(0.33f, 0.18f, 0.08f);
const Color kWhite = Color::White();
const Color kMouth(0.45f, 0.12f, 0.1f);
const Color kTongue(0.96f, 0.38f, 0.42f);
const Color kTear(0.45f, 0.76f, 1.0f);
const Color kHeart(0.95f, 0.2f, 0.32f);
const Color kBlush(1.0f, 0.45f, 0.4f, 0.45f);
const Vector2 kC(0.5f, 0.5f);
// The face reaches from 0.06 to 0.94, which leaves a margin of 0.06 on each side of the picture.
// The features in DrawEmote are placed by fixed numbers that suit this radius and do not follow it
// if it changes.
constexpr float kR = 0.44f;

void Base(PixelPainter& p, Color top, Color bottom, Color rim) {
    // Fill takes a signed distance, negative inside the shape, and here also a colour for each
    // point. The blend is clamped: all bottom colour up to y 0.12, half and half at 0.5, all top
    // colour from 0.88.
    p.Fill(
        [](Vector2 q) { return glm::length(q - kC) - kR; },
        [&](Vector2 q) { return Color::Lerp(bottom, top, Mathf::Clamp01((q.y - 0.12f) / 0.76f)); });
    // The arc is pulled in by half the rim's width of 0.024, so the rim's outer edge meets the
    // edge of the disc at 0.44 instead of sticking out past it.
    p.Arc(kC, kR - 0.012f, 0.0f, 360.0f, 0.024f, rim);
    // A soft shine at the upper left.
    p.Ellipse(Vector2(0.36f, 0.76f), Vector2(0.13f, 0.07f), 25.0f, Color(1, 1, 1, 0.32f));
}

// Every face but Angry stands on this one; Angry passes its own reds to Base.
void Yellow(PixelPainter& p) {
    Base(p, Color(1.0f, 0.9f, 0.38f), Color(1.0f, 0.68f, 0.18f), Color(0.86f, 0.55f, 0.12f));
}

// The glint's offset scales with s along with the sizes, so it keeps its place at the upper left
// of the eye at any scale.
void Eye(PixelPainter& p, Vector2 c, float s = 1.0f) {
    p.Ellipse(c, Vector2(0.042f, 0.062f) * s, 0.0f, kInk);
    p.Circle(c + Vector2(-0.012f, 0.022f) * s, 0.014f * s, kWhite);
}

// Closed eyes: curved up (smiling, ^) or down (calm, u).
void ClosedEye(PixelPainter& p, Vector2 c, bool happy, float r = 0.06f) {
    // The arc's centre is moved by half the radius against the bulge so that the stroke stays near
    // c. With r 0.06 a happy eye peaks 0.03 above c, and a calm one dips 0.03 below it.
    if (happy)
        p.Arc(c - Vector2(0, r * 0.5f), r, 25.0f, 155.0f, 0.03f, kInk);
    else
        p.Arc(c + Vector2(0, r * 0.5f), r, 205.0f, 335.0f, 0.03f, kInk);
}

void Brow(PixelPainter& p, Vector2 a, Vector2 b, float w = 0.035f) {
    p.Line(a, b, w, kInk);
}

// Angles run counterclockwise from the right, so the default 205 to 335 is the lower part of the
// circle, a smile. Angles around 90 take the upper part and turn it into a frown.
void Smile(PixelPainter& p, Vector2 c, float r, float from = 205.0f, float to = 335.0f) {
    p.Arc(c, r, from, to, 0.032f, kInk);
}

// A wide-open mouth: the lower half of a circle (or an ellipse), a tongue, and teeth on top.
void OpenMouth(PixelPainter& p, Vector2 c, Vector2 radii, bool teeth = true) {
    // Everything in the mouth is cut from this one shape. The larger of two signed distances is
    // their overlap, so the second term keeps just the part of the ellipse below c.y, with the
    // flat edge on top.
    auto shape = [=](Vector2 q) {
        const Vector2 d = (q - c) / radii;
        // Dividing by the radii turns the ellipse into a unit circle; multiplying by the smaller
        // radius brings the result back to roughly picture units. Both radii must be above zero.
        return std::max((glm::length(d) - 1.0f) * std::min(radii.x, radii.y), q.y - c.y);
    };
    p.Fill(shape, kMouth);
    // The tongue is a circle centred near the bottom of the mouth and clipped to it. For Happy
    // (centre y 0.44, radii 0.22 and 0.2) its centre is at y 0.25 and its radius is 0.132, so it
    // rises to about 0.38.
    p.Fill(
        [=](Vector2 q) {
            return std::max(shape(q),
                            glm::length(q - (c - Vector2(0, radii.y * 0.95f))) - radii.x * 0.6f);
        },
        kTongue);
    // Teeth fill the top 22 percent of the mouth's depth: for Happy, from y 0.396 up to 0.44.
    if (teeth)
        p.Fill([=](Vector2 q) { return std::max(shape(q), (c.y - radii.y * 0.22f) - q.y); },
               kWhite);
    // Comes last so that the outline covers the edges of the mouth, tongue and teeth where they
    // meet.
    p.Stroke(shape, 0.018f, kInk);
}

void Blush(PixelPainter& p) {
    p.Ellipse(Vector2(0.27f, 0.42f), Vector2(0.07f, 0.04f), 0.0f, kBlush);
    p.Ellipse(Vector2(0.73f, 0.42f), Vector2(0.07f, 0.04f), 0.0f, kBlush);
}

// The drop hangs below tip, so its highlight is placed 1.5 radii further down and a little to the
// left.
void Tear(PixelPainter& p, Vector2 tip, float r) {
    p.Drop(tip, r, kTear);
    p.Circle(tip - Vector2(r * 0.35f, r * 1.5f), r * 0.3f, Color(1, 1, 1, 0.8f));
}

// Each case must paint its base first, because the disc would cover any feature drawn before it.
// Left and right features are mirrored by hand around x 0.5, so moving one usually means moving
// its twin.
void DrawEmote(PixelPainter& p, Emote e) {
    switch (e) {
        case Emote::Angry: {
            Base(p, Color(1.0f, 0.56f, 0.34f), Color(0.92f, 0.2f, 0.14f),
                 Color(0.7f, 0.12f, 0.08f));
            // The inner ends sit lower than the outer ones (0.58 against 0.66), which makes a
            // scowl. Cry slopes its brows the other way, inner ends up, for a worried look.
            Brow(p, Vector2(0.24f, 0.66f), Vector2(0.43f, 0.58f), 0.05f);
            Brow(p, Vector2(0.76f, 0.66f), Vector2(0.57f, 0.58f), 0.05f);
            Eye(p, Vector2(0.37f, 0.5f), 0.85f);
            Eye(p, Vector2(0.63f, 0.5f), 0.85f);
            // The upper part of a circle centred low on the face: a frown whose top is at y 0.22 +
            // 0.13 = 0.35.
            Smile(p, Vector2(0.5f, 0.22f), 0.13f, 50.0f, 130.0f);
            break;
        }
        case Emote::Cool: {
            Yellow(p);
            // Sunglasses: two dark lenses on a bridge, each with a shine.
            const Color lens(0.12f, 0.12f, 0.16f);
            for (float x : {0.35f, 0.65f}) {
                p.Fill(
                    [=](Vector2 q) {
                        const Vector2 d = (q - Vector2(x, 0.56f)) / Vector2(0.13f, 0.09f);
                        // The ellipse would reach y 0.65, but the second term cuts it flat at
                        // 0.62. The factor 0.09, the smaller radius, turns the first term back
                        // into picture units.
                        return std::max((glm::length(d) - 1.0f) * 0.09f, q.y - 0.62f);
                    },
                    lens);
                p.Line(Vector2(x - 0.07f, 0.6f), Vector2(x - 0.02f, 0.54f), 0.02f,
                       Color(1, 1, 1, 0.7f));
            }
            // Drawn after the lenses so that the bar, centred at 0.61, hides their cut tops and
            // joins them.
            p.Line(Vector2(0.2f, 0.61f), Vector2(0.8f, 0.61f), 0.035f, lens);
            Smile(p, Vector2(0.53f, 0.38f), 0.14f, 215.0f, 320.0f);
            break;
        }
        case Emote::Cry: {
            Yellow(p);
            Brow(p, Vector2(0.26f, 0.62f), Vector2(0.42f, 0.69f));
            Brow(p, Vector2(0.74f, 0.62f), Vector2(0.58f, 0.69f));
            ClosedEye(p, Vector2(0.36f, 0.56f), false);
            ClosedEye(p, Vector2(0.64f, 0.56f), false);
            // Streams of tears down both cheeks.
            for (float x : {0.32f, 0.68f})
                p.Line(Vector2(x, 0.5f), Vector2(x + (x < 0.5f ? -0.03f : 0.03f), 0.16f), 0.07f,
                       kTear);
            OpenMouth(p, Vector2(0.5f, 0.36f), Vector2(0.13f, 0.11f), false);
            break;
        }
        case Emote::Happy: {
            Yellow(p);
            ClosedEye(p, Vector2(0.35f, 0.6f), true);
            ClosedEye(p, Vector2(0.65f, 0.6f), true);
            OpenMouth(p, Vector2(0.5f, 0.44f), Vector2(0.22f, 0.2f));
            Blush(p);
            break;
        }
        case Emote::Kiss: {
            Yellow(p);
            ClosedEye(p, Vector2(0.35f, 0.58f), true);
            Eye(p, Vector2(0.64f, 0.58f));
            // Puckered lips.
            p.Arc(Vector2(0.5f, 0.38f), 0.035f, -90.0f, 90.0f, 0.03f, kInk);
            // Both half circles bulge to the right. With radius 0.035 and centres 0.07 apart they
            // meet at y 0.345, and together they read as a 3.
            p.Arc(Vector2(0.5f, 0.31f), 0.035f, -90.0f, 90.0f, 0.03f, kInk);
            Blush(p);
            p.Heart(Vector2(0.76f, 0.28f), 0.22f, kHeart);
            break;
        }
        case Emote::LaughCry: {
            Yellow(p);
            // Eyes squeezed shut: > <.
            p.Line(Vector2(0.28f, 0.66f), Vector2(0.4f, 0.6f), 0.032f, kInk);
            // Both strokes of an eye end in the same point, (0.4, 0.6) here and (0.6, 0.6) on the
            // right, so each pair closes into a chevron pointing at the nose.
            p.Line(Vector2(0.28f, 0.54f), Vector2(0.4f, 0.6f), 0.032f, kInk);
            p.Line(Vector2(0.72f, 0.66f), Vector2(0.6f, 0.6f), 0.032f, kInk);
            p.Line(Vector2(0.72f, 0.54f), Vector2(0.6f, 0.6f), 0.032f, kInk);
            OpenMouth(p, Vector2(0.5f, 0.44f), Vector2(0.23f, 0.22f));
            Tear(p, Vector2(0.2f, 0.6f), 0.055f);
            Tear(p, Vector2(0.8f, 0.6f), 0.055f);
            break;
        }
        case Emote::Like: {
            Yellow(p);
            p.Heart(Vector2(0.35f, 0.58f), 0.2f, kHeart);
            p.Heart(Vector2(0.65f, 0.58f), 0.2f, kHeart);
            OpenMouth(p, Vector2(0.5f, 0.4f), Vector2(0.17f, 0.14f));
            break;
        }
        case Emote::Nervous: {
            Yellow(p);
            Brow(p, Vector2(0.27f, 0.66f), Vector2(0.42f, 0.71f), 0.03f);
            Brow(p, Vector2(0.73f, 0.66f), Vector2(0.58f, 0.71f), 0.03f);
            p.Circle(Vector2(0.37f, 0.57f), 0.06f, kWhite);
            p.Circle(Vector2(0.63f, 0.57f), 0.06f, kWhite);
            p.Circle(Vector2(0.37f, 0.56f), 0.028f, kInk);
            p.Circle(Vector2(0.63f, 0.56f), 0.028f, kInk);
            // Clenched teeth in a wide grimace.
            auto grin = [](Vector2 q) {
                // Signed distance to a box of half size 0.17 by 0.06 with corners rounded by 0.04.
                // At its centre d is (-0.13, -0.02), so the result is -0.02 - 0.04 = -0.06,
                // exactly the half height.
                const Vector2 d =
                    glm::abs(q - Vector2(0.5f, 0.33f)) - Vector2(0.17f, 0.06f) + Vector2(0.04f);
                return glm::length(glm::max(d, Vector2(0.0f))) +
                       std::min(std::max(d.x, d.y), 0.0f) - 0.04f;
            };
            p.Fill(grin, kWhite);
            p.Line(Vector2(0.34f, 0.33f), Vector2(0.66f, 0.33f), 0.012f, kInk);
            for (float x : {0.41f, 0.5f, 0.59f})
                p.Line(Vector2(x, 0.28f), Vector2(x, 0.38f), 0.012f, kInk);
            // The outline follows the gaps between the teeth so that it covers their ends.
            p.Stroke(grin, 0.018f, kInk);
            // A bead of sweat, not a tear: its tip is about 0.47 from the face's centre, just
            // outside the disc.
            Tear(p, Vector2(0.8f, 0.86f), 0.06f);
            break;
        }
        case Emote::QuietEasy: {
            Yellow(p);
            ClosedEye(p, Vector2(0.35f, 0.56f), false, 0.065f);
            ClosedEye(p, Vector2(0.65f, 0.56f), false, 0.065f);
            Brow(p, Vector2(0.27f, 0.68f), Vector2(0.41f, 0.7f), 0.026f);
            Brow(p, Vector2(0.73f, 0.68f), Vector2(0.59f, 0.7f), 0.026f);
            Smile(p, Vector2(0.5f, 0.4f), 0.09f);
            Blush(p);
            break;
        }
        case Emote::TearyEyes: {
            Yellow(p);
            Brow(p, Vector2(0.26f, 0.7f), Vector2(0.41f, 0.75f), 0.028f);
            Brow(p, Vector2(0.74f, 0.7f), Vector2(0.59f, 0.75f), 0.028f);
            // Big glossy eyes brimming with tears.
            for (float x : {0.36f, 0.64f}) {
                p.Ellipse(Vector2(x, 0.56f), Vector2(0.09f, 0.1f), 0.0f, kInk);
                p.Circle(Vector2(x - 0.03f, 0.6f), 0.03f, kWhite);
                p.Circle(Vector2(x + 0.03f, 0.52f), 0.015f, kWhite);
                p.Fill(
                    [=](Vector2 q) {
                        // Keeps the part of the eye below y 0.51. The eye spans 0.46 to 0.66, so
                        // the tears fill its lowest quarter, and at 85 percent opacity the dark
                        // eye still shows through.
                        return std::max(
                                   glm::length((q - Vector2(x, 0.56f)) / Vector2(0.09f, 0.1f)) -
                                       1.0f,
                                   q.y - 0.51f) *
                               0.09f;
                    },
                    Color(kTear.r, kTear.g, kTear.b, 0.85f));
            }
            Smile(p, Vector2(0.5f, 0.22f), 0.1f, 60.0f, 120.0f);
            break;
        }
        // Sharing this label with default means that Count, or a value outside the enum, also gets
        // the thinking face and never a blank picture.
        case Emote::Thinking:
        default: {
            Yellow(p);
            Brow(p, Vector2(0.27f, 0.69f), Vector2(0.42f, 0.74f), 0.03f);
            Brow(p, Vector2(0.58f, 0.67f), Vector2(0.72f, 0.66f), 0.03f);
            Eye(p, Vector2(0.37f, 0.58f), 0.9f);
            Eye(p, Vector2(0.64f, 0.57f), 0.9f);
            p.Line(Vector2(0.42f, 0.37f), Vector2(0.6f, 0.4f), 0.032f, kInk);
            // A hand under the chin, its index finger up along the cheek.
            const Color hand(1.0f, 0.8f, 0.3f), edge(0.86f, 0.55f, 0.12f);
            auto fist = [](Vector2 q) {
                // The same rounded box formula as the grin: half size 0.14 by 0.085, corners
                // rounded by 0.07.
                const Vector2 d =
                    glm::abs(q - Vector2(0.6f, 0.17f)) - Vector2(0.14f, 0.085f) + Vector2(0.07f);
                return glm::length(glm::max(d, Vector2(0.0f))) +
                       std::min(std::max(d.x, d.y), 0.0f) - 0.07f;
            };
            // The finger is drawn twice, wide in the edge colour and then narrower in the skin
            // colour, which leaves a border of about 0.0175 on both sides. The fist follows and
            // covers the finger's lower end.
            p.Line(Vector2(0.5f, 0.2f), Vector2(0.4f, 0.33f), 0.085f, edge);
            p.Line(Vector2(0.5f, 0.2f), Vector2(0.4f, 0.33f), 0.05f, hand);
            p.Fill(fist, hand);
            p.Stroke(fist, 0.018f, edge);
            p.Line(Vector2(0.53f, 0.15f), Vector2(0.68f, 0.15f), 0.014f, edge);
            break;
        }
    }
}

// Makes a new material on each call, while the texture passed in can be shared between many. It is
// unlit, so scene lights do not change the painted colours.
std::shared_ptr<Material> ParticleMaterial(std::shared_ptr<Texture2D> texture,
                                           bool additive = false) {
    auto m = std::make_shared<Material>(Color::White(),
                                        additive ? BlendMode::Additive : BlendMode::Transparent);
    m->mainTexture = std::move(texture);
    m->lit = false;
    return m;
}

}  // namespace

const char* EmoteSprites::Name(Emote emote) {
    // The order must match the Emote enum, because the value is used directly as the index. A new
    // emote needs its name here at the same position.
    static const char* names[] = {"Angry",     "Cool",      "Cry",     "Happy",
                                  "Kiss",      "LaughCry",  "Like",    "Nervous",
                                  "QuietEasy", "TearyEyes", "Thinking"};
    // Count and values outside the enum give an empty string rather than a read past the table.
    const int i = static_cast<int>(emote);
    return i >= 0 && i < static_cast<int>(Emote::Count) ? names[i] : "";
}

// Compares against Name, so the table there is the single list of names. The match is exact,
// including upper and lower case, and callers must check for Count before using the result as an
// index.
EmoteSprites::Emote EmoteSprites::FromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(Emote::Count); ++i)
        if (name == Name(static_cast<Emote>(i))) return static_cast<Emote>(i);
    return Emote::Count;
}

// Paints a new texture on every call and keeps none; Face is the one that caches.
std::shared_ptr<Texture2D> EmoteSprites::DrawFace(Emote emote, int size) {
    PixelPainter p(size);
    DrawEmote(p, emote);
    auto t = p.ToTexture();
    t->name = Name(emote);
    return t;
}

std::shared_ptr<Texture2D> EmoteSprites::Face(Emote emote) {
    // Count is 11 and the last slot is 10, so passing Count is clamped to Thinking, the same face
    // DrawEmote falls back to.
    const int i = std::clamp(static_cast<int>(emote), 0, static_cast<int>(Emote::Count) - 1);
    // The callback copies just the index and does not capture this, so it stays valid even if the
    // texture outlives this object. DrawFace runs with its default size, which has to equal the
    // FACE_SIZE given here.
    if (!m_faces[i])
        m_faces[i] = Texture2D::Deferred(FACE_SIZE, FACE_SIZE,
                                         [i] { return DrawFace(static_cast<Emote>(i)); });
    return m_faces[i];
}

void EmoteSprites::ConfigureFace(ParticleSystem& ps, Emote emote) {
    // Comes first so that the values set below have the last word over the shared ones.
    EffectPresets::OneShot(ps, DURATION);
    ps.bursts = {ParticleBurst{0.0f, 1, 1}};
    ps.maxParticles = 1;
    ps.shape = ParticleShape::Point;
    // The one particle lives as long as the emote shows, so the curves below, which run from 0 to
    // 1 over its life, span the full 2.4 s.
    ps.startLifetime = DURATION;
    ps.startSpeed = 0.35f;  // drifts up a little while it shows
    ps.startSize = 1.6f;    // about a toy's width, read at a glance from across the desk
    ps.startRotation = RandomRange(-8.0f, 8.0f);
    ps.startColor = Color::White();
    // Pops in with an overshoot, holds, shrinks away at the end.
    ps.sizeOverLifetime = {{0.0f, 0.2f},  {0.1f, 1.18f}, {0.18f, 0.95f},
                           {0.24f, 1.0f}, {0.82f, 1.0f}, {1.0f, 0.0f}};
    // Fades in over the first 6 percent, about 0.14 s, and starts to fade out at 85 percent, about
    // 2.04 s, shortly after the size begins to shrink at 82 percent.
    ps.colorOverLifetime = {{0.0f, Color(1, 1, 1, 0)},
                            {0.06f, Color::White()},
                            {0.85f, Color::White()},
                            {1.0f, Color(1, 1, 1, 0)}};
    ps.material = ParticleMaterial(Face(emote));
}

void EmoteSprites::ConfigureBits(ParticleSystem& ps, Emote emote) {
    // Picks the texture slot. Count becomes 10, Thinking, and the switch below sends it to the
    // same case through default, so slot and shape agree.
    const int i = std::clamp(static_cast<int>(emote), 0, static_cast<int>(Emote::Count) - 1);
    // From here to the switch are the defaults for all emotes. Each case then replaces only what
    // differs, so changing a default also changes every emote that does not set it.
    EffectPresets::OneShot(ps, DURATION);
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = 0.45f;
    ps.startLifetime = RandomRange(0.6f, 1.0f);
    ps.startSpeed = RandomRange(0.8f, 1.6f);
    ps.startSize = RandomRange(0.18f, 0.3f);
    ps.startRotation = RandomRange(-20.0f, 20.0f);
    ps.startDelay = 0.12f;  // after the face has popped
    ps.sizeOverLifetime = {{0.0f, 0.3f}, {0.2f, 1.0f}, {1.0f, 0.6f}};
    ps.colorOverLifetime = {
        {0.0f, Color::White()}, {0.7f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
    ps.bursts = {ParticleBurst{0.0f, 6, 8}};
    // Points at the function that paints the bit's shape. Each case has to set it, because it is
    // handed to Deferred after the switch.
    std::shared_ptr<Texture2D> (*tex)() = nullptr;
    switch (emote) {
        case Emote::Angry:
            tex = &ParticleSprites::Anger;
            ps.startColor = ColorRange(Color(0.95f, 0.15f, 0.1f), Color(1.0f, 0.35f, 0.2f));
            ps.shape = ParticleShape::Cone;
            ps.shapeAngle = 50.0f;
            ps.shapeRadius = 0.5f;
            ps.bursts = {ParticleBurst{0.0f, 2, 3, 3, 0.25f}};
            ps.startSize = RandomRange(0.25f, 0.38f);
            break;
        case Emote::Cool:
            tex = &ParticleSprites::Sparkle;
            ps.startColor = ColorRange(Color(1.0f, 0.95f, 0.6f), Color::White());
            ps.startSpeed = RandomRange(0.1f, 0.4f);
            ps.shapeRadius = 0.75f;
            ps.bursts = {ParticleBurst{0.0f, 3, 4, 3, 0.3f}};
            // Grows from nothing and shrinks back to nothing, so slow sparkles twinkle in place
            // instead of flying off.
            ps.sizeOverLifetime = {{0.0f, 0.0f}, {0.4f, 1.0f}, {1.0f, 0.0f}};
            break;
        case Emote::Cry:
        case Emote::LaughCry:
        case Emote::TearyEyes:
            tex = &ParticleSprites::Drop;
            ps.startColor = ColorRange(Color(0.5f, 0.78f, 1.0f), Color(0.7f, 0.9f, 1.0f));
            ps.shape = ParticleShape::Cone;
            // The three crying faces share this case. LaughCry sprays its drops twice as wide, 70
            // degrees against 35.
            ps.shapeAngle = emote == Emote::LaughCry ? 70.0f : 35.0f;
            ps.shapeRadius = 0.3f;
            ps.startSpeed = RandomRange(1.2f, 2.0f);
            // Drops leave faster than the default and are then pulled down, so they arc and fall.
            ps.gravityModifier = 0.45f;
            // Replaces the random tilt from the defaults so that drops start upright.
            ps.startRotation = 0.0f;
            ps.bursts = {ParticleBurst{0.0f, 3, 4, emote == Emote::TearyEyes ? 2 : 4, 0.25f}};
            ps.startSize = RandomRange(0.14f, 0.22f);
            break;
        case Emote::Happy:
            tex = &ParticleSprites::Star;
            ps.startColor = ColorRange(Color(1.0f, 0.85f, 0.2f), Color(1.0f, 0.95f, 0.5f));
            ps.angularVelocity = RandomRange(-180.0f, 180.0f);
            ps.bursts = {ParticleBurst{0.0f, 8, 10}};
            break;
        case Emote::Kiss:
        case Emote::Like:
            tex = &ParticleSprites::Heart;
            // Kiss and Like throw the same hearts; only the tint differs, pink for Kiss and red
            // for Like.
            ps.startColor = emote == Emote::Kiss
                                ? ColorRange(Color(1.0f, 0.45f, 0.65f), Color(1.0f, 0.6f, 0.75f))
                                : ColorRange(Color(0.95f, 0.15f, 0.3f), Color(1.0f, 0.35f, 0.45f));
            ps.shape = ParticleShape::Cone;
            ps.shapeAngle = 45.0f;
            ps.gravityModifier = -0.05f;  // hearts float up
            ps.bursts = {ParticleBurst{0.0f, 3, 4, 3, 0.2f}};
            break;
        case Emote::Nervous:
            tex = &ParticleSprites::Drop;
            ps.startColor = ColorRange(Color(0.6f, 0.85f, 1.0f), Color(0.8f, 0.95f, 1.0f));
            ps.shape = ParticleShape::Circle;
            ps.shapeRadius = 0.55f;
            ps.startSpeed = RandomRange(0.2f, 0.5f);
            ps.gravityModifier = 0.25f;
            ps.startRotation = 0.0f;
            ps.bursts = {ParticleBurst{0.0f, 2, 2, 4, 0.25f}};
            ps.startSize = RandomRange(0.12f, 0.18f);
            break;
        case Emote::QuietEasy:
            tex = &ParticleSprites::Note;
            ps.startColor = ColorRange(Color(0.55f, 0.8f, 1.0f), Color(0.8f, 0.65f, 1.0f));
            ps.shape = ParticleShape::Cone;
            ps.shapeAngle = 40.0f;
            ps.startSpeed = RandomRange(0.6f, 1.0f);
            ps.bursts = {ParticleBurst{0.0f, 1, 2, 4, 0.3f}};
            break;
        case Emote::Thinking:
        default:
            tex = &ParticleSprites::Question;
            ps.startColor = ColorRange(Color(0.45f, 0.7f, 1.0f), Color(0.6f, 0.85f, 1.0f));
            ps.shape = ParticleShape::Cone;
            ps.shapeAngle = 30.0f;
            ps.startSpeed = RandomRange(0.7f, 1.1f);
            ps.bursts = {ParticleBurst{0.0f, 1, 1, 3, 0.35f}};
            ps.startSize = RandomRange(0.28f, 0.36f);
            break;
    }
    // Slots are kept per emote, not per shape, so Cry and Nervous each hold a drop texture of
    // their own. Colour comes from startColor and is not part of what is cached.
    if (!m_bits[i])
        m_bits[i] = Texture2D::Deferred(ParticleSprites::SIZE, ParticleSprites::SIZE, tex);
    ps.material = ParticleMaterial(m_bits[i]);
}

void EmoteSprites::AddTo(SceneObject& effect, Emote emote) {
    // The effect must already belong to a scene, since the pointer is followed without a check.
    Scene& scene = *effect.scene();
    SceneObject* face = scene.CreateObject("Face", effect.transform());
    ConfigureFace(*face->AddComponent<ParticleSystem>(), emote);
    SceneObject* bits = scene.CreateObject("Bits", effect.transform());
    // Drawn a touch in front of the face.
    bits->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -0.05f));
    ConfigureBits(*bits->AddComponent<ParticleSystem>(), emote);
}
