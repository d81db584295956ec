/*
 * Makes the picture that stands for a toy, either rendered from its 3D model or painted flat as a
 * token. MakeIcon reads the toy's shape and MakeTexture chooses the way: a deferred token when the
 * renderer draws nothing, otherwise a render, with the token again if that fails. Render builds a
 * small stage in a live scene and changes lights, fog and ambient light while it draws, so it has
 * to put them back. Install offers MakeIcon as an engine service, and MakeAll fills in the icons a
 * catalogue lacks.
 */
#include "content/look/ToyIconMaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/look/MeshShapes.h"
#include "content/look/PixelPainter.h"
#include "content/look/ToyKinds.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"

namespace {
// The icon's view: the toy turned a little to the right and tipped towards the camera, so its
// top and one side show next to its front.
Quaternion IconTurn() {
    // The right-hand factor acts first: the tip about x, then the turn about y. Swapping them
    // gives a different pose.
    return glm::angleAxis(24.0f * Mathf::Deg2Rad, Vector3(0, 1, 0)) *
           glm::angleAxis(-20.0f * Mathf::Deg2Rad, Vector3(1, 0, 0));
}

// The studio light: from the upper left, in front. Same direction the models' shine is baked for.
const Vector3 kToLight = glm::normalize(Vector3(-0.45f, 0.65f, -0.6f));
const Color kAmbient(0.5f, 0.5f, 0.54f);
constexpr float kLight = 0.62f;
constexpr float kFov = 20.0f;

// The turned model's extent on the picture plane: centre and half size of a square around it.
struct Framing {
    Vector2 centre{0.0f};
    float half = 0.5f;
    float nearZ = -0.5f;
};

// Measures the model after the turn, so it must get the same turn that Render gives the object. lo
// and hi start crossed; a model without vertices leaves them so and gets the default frame.
Framing Frame(const ToyModelBuilder::Meshes& model, const Quaternion& turn) {
    Vector3 lo(1e9f), hi(-1e9f);
    auto take = [&](const std::shared_ptr<Mesh>& m) {
        if (!m) return;
        for (const Vector3& v : m->vertices) {
            const Vector3 q = turn * v;
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
    };
    take(model.body);
    take(model.glass);
    Framing f;
    if (lo.x > hi.x) return f;
    f.centre = Vector2((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    // Half the longer side plus a tenth of margin: a model 1.0 by 0.6 gets 0.55.
    f.half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f * 1.1f;
    f.nearZ = lo.z;
    return f;
}

// Halves a picture whose colours are premultiplied by alpha (a frame cleared to clear black),
// giving a straight-alpha picture.
std::shared_ptr<Texture2D> Downsample(const Texture2D& big, int size) {
    auto out = std::make_shared<Texture2D>(size, size, Color::Clear());
    const int f = big.width() / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const Color c = big.GetPixel(x * f + dx, y * f + dy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                }
            if (a <= 0.0f) continue;
            // The sums are already weighted by alpha, so dividing by a gives the plain colour. Two
            // opaque red pixels and two clear ones yield full red at alpha 0.5.
            out->SetPixel(x, y, Color(r / a, g / a, b / a, a / (f * f)));
        }
    return out;
}

// A soft dark rim, a little heavier below, under the icon: it keeps a white toy readable on a
// white node and gives every toy a touch of weight.
void AddRim(Texture2D& icon) {
    const int w = icon.width(), h = icon.height();
    const int r = std::max(1, w / 64);
    // Copied first, because the icon is changed in place below and the rim would otherwise feed on
    // itself and spread.
    std::vector<float> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = icon.GetPixel(x, y).a;
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : alpha[static_cast<size_t>(y) * w + x];
    };
    const Color rim(0.08f, 0.08f, 0.14f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = 0.0f;
            // The strongest alpha in reach, with one extra row looked at above, so the rim goes
            // one pixel further down below the toy. At 256 pixels wide r is 4.
            for (int dy = -r; dy <= r + 1; ++dy)
                for (int dx = -r; dx <= r; ++dx) m = std::max(m, at(x + dx, y + dy));
            const float under = 0.4f * m;
            const Color c = icon.GetPixel(x, y);
            if (under <= 0.0f || c.a >= 1.0f) continue;
            // The rim is blended behind the icon: a clear pixel beside a solid one becomes rim
            // colour at alpha 0.4, and an edge pixel at 0.5 ends at 0.7.
            const float a = c.a + under * (1.0f - c.a);
            const float k = under * (1.0f - c.a);
            icon.SetPixel(x, y,
                          Color((c.r * c.a + rim.r * k) / a, (c.g * c.a + rim.g * k) / a,
                                (c.b * c.a + rim.b * k) / a, a));
        }
}
}  // namespace

namespace {
using Shape = CatalogueBuilder::Shape;
using Ink = ToyIconMaker::TokenInk;
const Vector2 kMid(0.5f);
const Color kTokenInk(0.08f, 0.07f, 0.09f);
}  // namespace

// Arms are spread evenly from straight up, at 90, 210 and 330 degrees for three. The hub comes
// last because every arm starts in the middle and would cover it.
void ToyTokens::Spinner(PixelPainter& p, const Ink& ink, const Shape& shape) {
    const int arms = std::max(1, shape.CountOf("arms", 3));
    for (int i = 0; i < arms; ++i) {
        const float a = Mathf::PI * 0.5f + Mathf::PI * 2.0f * i / arms;
        const Vector2 tip = kMid + Vector2(std::cos(a), std::sin(a)) * 0.27f;
        p.Line(kMid, tip, 0.2f, ink.body);
        p.Circle(tip, 0.15f, ink.body);
        p.Circle(tip, 0.08f, shape.ColourOf("bearing", ink.accent));
    }
    p.Circle(kMid, 0.16f, ink.body);
    p.Circle(kMid, 0.09f, shape.ColourOf("bearing", ink.accent));
}

// The face is a rounded box: a core of half size 0.23 grown by a corner radius of 0.12, so it
// reaches 0.35 from the middle and stays inside the bounds.
void ToyTokens::Cube(PixelPainter& p, const Ink& ink, const Shape&) {
    p.Fill(
        [&](Vector2 q) {
            const Vector2 d = glm::abs(q - kMid) - Vector2(0.35f - 0.12f);
            return glm::length(glm::max(d, Vector2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) -
                   0.12f;
        },
        ink.body, Vector4(0.1f, 0.1f, 0.9f, 0.9f));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.Circle(Vector2(0.33f + col * 0.17f, 0.58f - row * 0.17f), 0.06f, ink.accent);
}

void ToyTokens::Popit(PixelPainter& p, const Ink& ink, const Shape&) {
    p.Circle(kMid, 0.42f, ink.body);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const Vector2 q(0.26f + x * 0.12f, 0.26f + y * 0.12f);
            // The corner dots sit 0.339 from the middle, so all 25 pass; a slightly smaller limit
            // would drop them.
            if (glm::length(q - kMid) < 0.34f) p.Circle(q, 0.045f, ink.dark);
        }
}

// The slime is 0.08 narrower than the jar, which leaves 0.04 of glass on each side. The lid goes
// last to cover the top of both.
void ToyTokens::Slime(PixelPainter& p, const Ink& ink, const Shape& shape) {
    p.Line(Vector2(0.5f, 0.24f), Vector2(0.5f, 0.56f), 0.56f, Color(0.85f, 0.92f, 1.0f, 0.6f));
    p.Line(Vector2(0.5f, 0.24f), Vector2(0.5f, 0.46f), 0.48f, ink.body);
    p.Line(Vector2(0.32f, 0.78f), Vector2(0.68f, 0.78f), 0.12f, shape.ColourOf("lid", ink.dark));
}

void ToyTokens::Squishy(PixelPainter& p, const Ink& ink, const Shape&) {
    p.Ellipse(kMid, Vector2(0.4f, 0.32f), 0.0f, ink.body);
    p.Circle(Vector2(0.4f, 0.52f), 0.035f, kTokenInk);
    p.Circle(Vector2(0.6f, 0.52f), 0.035f, kTokenInk);
    p.Arc(Vector2(0.5f, 0.47f), 0.05f, 200.0f, 340.0f, 0.02f, kTokenInk);
}

void ToyTokens::Loop(PixelPainter& p, const Ink& ink, const Shape&) {
    // Eight pieces 45 degrees apart, each 37 long. The 8-degree gap is about 0.042 at this radius
    // while the round caps add 0.06 at each end, so neighbours overlap and the chain stays closed.
    for (int i = 0; i < 8; ++i)
        p.Arc(kMid, 0.3f, i * 45.0f + 4.0f, i * 45.0f + 41.0f, 0.12f,
              i % 2 ? ink.accent : ink.body);
}

void ToyTokens::Rings(PixelPainter& p, const Ink& ink, const Shape&) {
    // A span of 360 degrees makes Arc draw a closed ring. The bands cover 0.31 to 0.41, 0.19 to
    // 0.29 and 0.08 to 0.16, so they never touch.
    p.Arc(kMid, 0.36f, 0.0f, 360.0f, 0.1f, ink.body);
    p.Arc(kMid, 0.24f, 0.0f, 360.0f, 0.1f, ink.accent);
    p.Arc(kMid, 0.12f, 0.0f, 360.0f, 0.08f, ink.body);
}

void ToyTokens::Snake(PixelPainter& p, const Ink& ink, const Shape&) {
    for (int i = 0; i < 6; ++i)
        p.Line(Vector2(0.15f + i * 0.12f, i % 2 ? 0.62f : 0.38f),
               Vector2(0.27f + i * 0.12f, i % 2 ? 0.38f : 0.62f), 0.11f,
               i % 2 ? ink.accent : ink.body);
}

void ToyTokens::Ball(PixelPainter& p, const Ink& ink, const Shape&) {
    p.Circle(kMid, 0.4f, ink.body);
    p.Arc(kMid, 0.3f, 120.0f, 240.0f, 0.07f, ink.accent);
    p.Circle(Vector2(0.38f, 0.64f), 0.08f, ink.light);
}

std::shared_ptr<Texture2D> ToyIconMaker::Token(const CatalogueBuilder::Shape& shape, int size) {
    PixelPainter p(std::max(8, size));
    const Color first =
        shape.colours.empty() ? Color(0.8f, 0.8f, 0.8f) : shape.colours.front().second;
    Ink ink;
    // The other shades derive from the body colour, so it is settled first: a body of 0.8 grey
    // suggests an accent of 0.48 and gives 0.87 for light and 0.52 for dark.
    ink.body = shape.ColourOf("body", first);
    ink.accent = shape.ColourOf("accent", Color::Lerp(ink.body, Color::Black(), 0.4f));
    ink.light = Color::Lerp(ink.body, Color::White(), 0.35f);
    ink.dark = Color::Lerp(ink.body, Color::Black(), 0.35f);
    ToyKinds::Of(shape.kind).token(p, ink, shape);
    return p.ToTexture();
}

std::shared_ptr<Texture2D> ToyIconMaker::Render(Engine& engine,
                                                const ToyModelBuilder::Meshes& model, int size) {
    size = std::max(8, size);
    Scene* scene = engine.scenes().GetActiveScene();
    Scene& stage = scene ? *scene : engine.scenes().persistent();
    const Quaternion turn = IconTurn();
    const Framing f = Frame(model, turn);

    // A private set: the model and a camera under an inactive root (the renderer draws only
    // that tree), and for the moment of the drawing the studio light alone.
    SceneObject* root = stage.CreateObject("ToyIconStage");
    root->SetActive(false);
    SceneObject* obj = stage.CreateObject(ToyModelBuilder::MODEL_NAME, root->transform());
    obj->transform()->SetLocalRotation(turn);
    auto* body = obj->AddComponent<MeshRenderer>();
    body->mesh = model.body;
    body->sharedMaterial = ToyModelBuilder::BodyMaterial();
    if (model.glass) {
        auto* glass = stage.CreateObject("Glass", obj->transform())->AddComponent<MeshRenderer>();
        glass->mesh = model.glass;
        glass->sharedMaterial = ToyModelBuilder::GlassMaterial();
    }
    SceneObject* camObj = stage.CreateObject("IconCamera", root->transform());
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = kFov;
    cam->backgroundColor = Color::Clear();
    // The distance at which the view spans the frame in the plane z = 0: a half of 0.55 gives 0.55
    // / tan(10 degrees), about 3.12.
    const float distance = f.half / std::tan(kFov * 0.5f * Mathf::Deg2Rad);
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = distance + 10.0f;
    camObj->transform()->SetLocalPosition(Vector3(f.centre, -distance));

    // Only lights that are on are noted, so those already off stay off afterwards. The list is
    // taken before the studio light exists, or that one would be switched off too.
    std::vector<Light*> others;
    for (Light* l : engine.FindObjectsOfType<Light>())
        if (l->enabled()) others.push_back(l);
    for (Light* l : others) l->SetEnabled(false);
    SceneObject* lightObj = stage.CreateObject("IconLight");
    auto* light = lightObj->AddComponent<Light>();
    light->intensity = kLight;
    lightObj->transform()->SetRotation(MeshShapes::FromTo(Vector3(0, 0, 1), -kToLight));
    const bool fog = RenderSettings::fog();
    const Color ambient = RenderSettings::ambientLight();
    RenderSettings::fog() = false;
    RenderSettings::ambientLight() = kAmbient;

    // Drawn at double size, so Downsample averages four pixels into one. Target and camera
    // background are both clear, which the premultiplied sums there rely on.
    auto big = std::make_shared<Texture2D>(size * 2, size * 2, Color::Clear());
    const bool drawn = engine.renderer().RenderToTexture(engine, *cam, *big, root);

    // Put back whether or not the drawing worked, hence before the check of drawn. Nothing between
    // the changes and here may return early.
    RenderSettings::fog() = fog;
    RenderSettings::ambientLight() = ambient;
    engine.DestroyNow(lightObj);
    for (Light* l : others) l->SetEnabled(true);
    engine.DestroyNow(root);
    if (!drawn) return nullptr;
    auto icon = Downsample(*big, size);
    AddRim(*icon);
    return icon;
}

std::shared_ptr<Texture2D> ToyIconMaker::MakeTexture(Engine& engine,
                                                     const CatalogueBuilder::Shape& shape,
                                                     int size) {
    // Without a drawing renderer nobody sees the icons: skip building the model at all.
    if (!engine.renderer().Draws()) {
        // The size must match what Token will paint, which is never below 8: a size of 4 gives 8
        // here.
        const int n = std::max(8, std::min(size, TOKEN_SIZE));  // as Token paints it
        // The shape is copied, because the painting may happen after the caller's own is gone.
        return Texture2D::Deferred(n, n, [shape, n] { return Token(shape, n); });
    }
    const ToyModelBuilder::Meshes model = ToyModelBuilder::SharedMeshes(engine, shape);
    if (auto rendered = Render(engine, model, size)) return rendered;
    return Token(shape, size);
}

std::shared_ptr<Sprite> ToyIconMaker::MakeIcon(Engine& engine, const FidgetObj& toy, int size) {
    const auto* look = toy.GetComponent<CatalogueBuilder::Look>();
    if (!look) return nullptr;
    auto texture = MakeTexture(engine, look->m_shape, size);
    texture->name = look->m_displayName;
    auto icon = Sprite::Create(texture);
    icon->name = look->m_displayName;
    return icon;
}

void ToyIconMaker::Install(Engine& engine, int size) {
    // An icon maker already registered wins, so a second call changes nothing, not even the size.
    if (engine.TryService<FidgetObj::IconMaker>()) return;
    auto maker = std::make_unique<FidgetObj::IconMaker>();
    maker->make = [&engine, size](const FidgetObj& toy) { return MakeIcon(engine, toy, size); };
    engine.SetService(std::move(maker));
}

int ToyIconMaker::MakeAll(Engine& engine, DPResourcesManager& catalogue, int size) {
    int made = 0;
    for (const auto* list : {&catalogue.m_allObjs, &catalogue.m_specialObjs})
        for (const Ref<FidgetObj>& ref : *list) {
            FidgetObj* toy = ref.get();
            // Toys that have an icon are skipped, so a repeat call makes just the missing ones and
            // a toy in both lists is not made twice.
            if (!toy || toy->m_icon) continue;
            toy->m_icon = MakeIcon(engine, *toy, size);
            if (toy->m_icon) ++made;
        }
    return made;
}
