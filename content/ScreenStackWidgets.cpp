/*
 * Builds the pages' UI pieces as scene objects, each helper adding components, setting their
 * fields and answering the part a caller goes on to adjust. AddRect does the placing for the text,
 * image and label helpers, and AddButton is put together from AddImage and AddLabel. Generated
 * pictures pass through CachedSprite, where the resource path alone decides which sprite is
 * shared. The namespace holds no state of its own: results live in the scene and in the engine's
 * resources.
 */
#include "content/ScreenStackWidgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/look/CrownPicture.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/RadiusTouchUI.h"
#include "game/ui/ZevText.h"

namespace ScreenStackWidgets {

// The cast is unchecked, so the component must sit on an object created with a RectTransform, as
// the helpers here do.
RectTransform* RectOf(Component* c) {
    return static_cast<RectTransform*>(c->transform());
}

bool TakesDisplayFont(const std::string& text, float fontSize) {
    if (fontSize >= kHeadingSize) return true;
    // Skips leading signs: "+5" gives 1 and passes, "BUY" gives 0 but B is no digit. The cast
    // below matters because isdigit is undefined for negative char values, which non-ASCII bytes
    // can be.
    const size_t first = text.find_first_not_of("$+-x");
    // A number within the first few characters (npos, no character left, is past them too).
    return first <= 2 && std::isdigit(static_cast<unsigned char>(text[first]));
}

Text* AddText(Scene& scene, Transform* parent, const std::string& name, const std::string& text,
              Vector2 pos, Vector2 size, float fontSize, Color color, TextAnchor alignment) {
    RectTransform* rt = AddRect(scene, parent, name, pos, size);
    auto* label = rt->gameObject()->AddComponent<Text>();
    if (TakesDisplayFont(text, fontSize)) label->font = Font::Display();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->wrap = false;
    return label;
}

Image* AddPicture(Scene& scene, Transform* parent, const std::string& name, Vector2 pos,
                  Vector2 size, Color color, std::shared_ptr<Sprite> sprite) {
    Image* img = AddImage(scene, parent, name, pos, size, color, std::move(sprite));
    img->raycastTarget = false;
    return img;
}

Transform* AddBackdropCanvas(Scene& scene, const std::string& name) {
    SceneObject* canvasObj = scene.CreateObject<RectTransform>(name);
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<CanvasScaler>();
    Transform* root = canvasObj->transform();
    // The size given here is only a start; stretching then ties the picture to the canvas,
    // whatever its shape.
    Image* bg =
        AddImage(scene, root, "Background", Vector2(0.0f), Vector2(1080.0f, 1920.0f), kPanel);
    RectOf(bg)->StretchToParent();
    return root;
}

Canvas* AddOverlay(Scene& scene, const std::string& name, int order) {
    SceneObject* obj = scene.CreateObject<RectTransform>(name);
    auto* canvas = obj->AddComponent<Canvas>();
    obj->AddComponent<CanvasScaler>();
    canvas->SetSortingOrder(order);
    return canvas;
}

// A hit ignores `make`, so two pictures must not share a path even if their size or painter
// differs. `make` must not answer null, since its result is named at once.
std::shared_ptr<Sprite> CachedSprite(Engine& engine, const std::string& path,
                                     const std::function<std::shared_ptr<Sprite>()>& make) {
    if (auto s = engine.resources().Load<Sprite>(path)) return s;
    std::shared_ptr<Sprite> s = make();
    s->name = path;
    engine.resources().Register<Sprite>(path, s);
    return s;
}

std::shared_ptr<Sprite> PaintedSprite(Engine& engine, const std::string& path, int w, int h,
                                      Texture2D::Painter paint, Vector4 border) {
    // Capturing by reference and moving `paint` out is sound because CachedSprite calls this at
    // most once, before it returns.
    return CachedSprite(engine, path, [&] {
        return Sprite::Create(Texture2D::Deferred(w, h, std::move(paint)), Rect(), border);
    });
}

std::shared_ptr<Sprite> RoundedSprite(Engine& engine) {
    // The 36-pixel border is wider than the 32-pixel corner radius, so the curves stay in the
    // unstretched corners and 96 - 2 * 36 = 24 pixels remain in the middle to stretch.
    return PaintedSprite(
        engine, "Sprites/UI/Rounded", 96, 96,
        [] { return Texture2D::RoundedRect(96, 96, 32.0f, Color::White()); }, Vector4(36.0f));
}

std::shared_ptr<Sprite> StarSprite(Engine& engine) {
    return PaintedSprite(engine, "Sprites/UI/Star", 96, 96, [] {
        const int n = 96;
        // Clear pixels carry the gold's RGB at zero alpha, so filtering across the edge brings in
        // no foreign hue.
        auto tex = std::make_shared<Texture2D>(n, n, Color(1.0f, 0.82f, 0.25f, 0.0f));
        tex->name = "Star";
        const Color gold(1.0f, 0.82f, 0.25f, 1.0f), rim(0.85f, 0.55f, 0.10f, 1.0f);
        // Inside when inside the ten-cornered outline: tips alternate with inner corners, the
        // first tip pointing up (texture rows run bottom to top).
        const float outer = 0.47f * n, inner = outer * 0.45f, pi = 3.14159265f;
        float cx[10], cy[10];
        // Corners lie 36 degrees apart, starting at 90: k = 0 is the tip at about (48, 93.1), k =
        // 1 the inner corner at about (36.1, 64.4).
        for (int k = 0; k < 10; ++k) {
            const float a = pi / 2.0f + k * pi / 5.0f, r = k % 2 == 0 ? outer : inner;
            cx[k] = n * 0.5f + r * std::cos(a);
            cy[k] = n * 0.5f + r * std::sin(a);
        }
        // Even-odd test: each outline edge crossed to the right of the point flips the answer. `l`
        // trails `k` from 9, which closes the outline, and the first condition skips level edges,
        // so the division never meets zero.
        auto inside = [&](float px, float py) {
            bool in = false;
            for (int k = 0, l = 9; k < 10; l = k++)
                if ((cy[k] > py) != (cy[l] > py) &&
                    px < (cx[l] - cx[k]) * (py - cy[k]) / (cy[l] - cy[k]) + cx[k])
                    in = !in;
            return in;
        };
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                if (!inside(px, py)) continue;
                // A darker rim: the point is near the outline when a nudge leaves the star.
                const bool rimmed = !inside(px + 3.0f, py) || !inside(px - 3.0f, py) ||
                                    !inside(px, py + 3.0f) || !inside(px, py - 3.0f);
                tex->SetPixel(x, y, rimmed ? rim : gold);
            }
        return tex;
    });
}

std::shared_ptr<Sprite> CrownSprite(Engine& engine) {
    return PaintedSprite(engine, "Sprites/UI/Crown", CrownPicture::WIDTH, CrownPicture::HEIGHT,
                         &CrownPicture::Paint);
}

RectTransform* AddRect(Scene& scene, Transform* parent, const std::string& name, Vector2 pos,
                       Vector2 size, Vector2 anchor) {
    SceneObject* obj = scene.CreateObject<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(obj->transform());
    // With both anchors on one point the size delta is the full size; a caller that spreads the
    // anchors later must set the size again.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* AddImage(Scene& scene, Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                Color color, std::shared_ptr<Sprite> sprite) {
    RectTransform* rt = AddRect(scene, parent, name, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    // Has to be read before the next line moves the sprite away.
    if (sprite && sprite->hasBorder()) img->type = Image::Type::Sliced;
    img->sprite = std::move(sprite);
    return img;
}

ZevText* AddLabel(Scene& scene, Transform* parent, const std::string& name, const std::string& text,
                  Vector2 pos, Vector2 size, float fontSize, Color color) {
    RectTransform* rt = AddRect(scene, parent, name, pos, size);
    auto* label = rt->gameObject()->AddComponent<RichText>();
    // Decided once, from the starting text: a label made empty at size 54 keeps its default font
    // when a number is written later, unless the caller sets the font.
    if (TakesDisplayFont(text, fontSize)) label->font = Font::Display();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    auto* zt = rt->gameObject()->AddComponent<ZevText>();
    zt->m_tmpText = label;
    zt->m_validate = false;
    return zt;
}

Button* AddButton(Scene& scene, Transform* parent, const std::string& name,
                  const std::string& caption, Vector2 pos, Vector2 size, Color color,
                  ZevText** label) {
    Image* img = AddImage(scene, parent, name, pos, size, color, RoundedSprite(scene.engine()));
    SceneObject* obj = img->gameObject();
    auto* button = obj->AddComponent<Button>();
    button->targetGraphic = img;
    obj->AddComponent<RadiusTouchUI>();
    // The caption follows the button's height up to the heading size: 110 high gives 49.5, while
    // 170 would give 76.5 and is held at 56.
    ZevText* text = AddLabel(scene, obj->transform(), "Label", caption, Vector2(0.0f), size,
                             std::min(kHeadingSize, size.y * 0.45f), Color::White());
    // Set outright because AddLabel would pass over a word such as "BACK" at 49.5, below the
    // heading size.
    text->m_tmpText->font = Font::Display();
    if (label) *label = text;
    return button;
}

Image* AddDarkPanel(Scene& scene, Transform* page, bool clickable) {
    SceneObject* obj = scene.CreateObject<RectTransform>("DarkPanel", page);
    static_cast<RectTransform*>(obj->transform())->StretchToParent();
    auto* img = obj->AddComponent<Image>();
    img->color = kDim;
    // Set whether or not the panel is clickable, so it still catches touches when it carries no
    // Button.
    img->raycastTarget = true;
    if (clickable) {
        auto* b = obj->AddComponent<Button>();
        b->targetGraphic = img;
        b->pressedColor = b->normalColor;  // the background does not flash when tapped
    }
    return img;
}

}  // namespace ScreenStackWidgets
