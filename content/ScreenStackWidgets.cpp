#include "content/ScreenStackWidgets.h"

#include <algorithm>
#include <cmath>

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

RectTransform* RectOf(Component* c) {
    return static_cast<RectTransform*>(c->transform());
}

Text* AddText(Scene& scene, Transform* parent, const std::string& name, const std::string& text,
              Vector2 pos, Vector2 size, float fontSize, Color color, TextAnchor alignment) {
    RectTransform* rt = AddRect(scene, parent, name, pos, size);
    auto* label = rt->gameObject()->AddComponent<Text>();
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

Canvas* AddOverlay(Scene& scene, const std::string& name, int order) {
    SceneObject* obj = scene.CreateObject<RectTransform>(name);
    auto* canvas = obj->AddComponent<Canvas>();
    obj->AddComponent<CanvasScaler>();
    canvas->SetSortingOrder(order);
    return canvas;
}

std::shared_ptr<Sprite> CachedSprite(Engine& engine, const std::string& path,
                                     const std::function<std::shared_ptr<Sprite>()>& make) {
    if (auto s = engine.resources().Load<Sprite>(path)) return s;
    std::shared_ptr<Sprite> s = make();
    s->name = path;
    engine.resources().Register<Sprite>(path, s);
    return s;
}

std::shared_ptr<Sprite> RoundedSprite(Engine& engine) {
    return CachedSprite(engine, "Sprites/UI/Rounded", [] {
        auto tex = Texture2D::RoundedRect(96, 96, 32.0f, Color::White());
        tex->name = "Rounded";
        return Sprite::Create(tex, Rect(), Vector4(36.0f));
    });
}

std::shared_ptr<Sprite> StarSprite(Engine& engine) {
    return CachedSprite(engine, "Sprites/UI/Star", [] {
        const int n = 96;
        auto tex = std::make_shared<Texture2D>(n, n, Color(1.0f, 0.82f, 0.25f, 0.0f));
        tex->name = "Star";
        const Color gold(1.0f, 0.82f, 0.25f, 1.0f), rim(0.85f, 0.55f, 0.10f, 1.0f);
        // Inside when the point's radius is under the star's outline at its angle: the outline
        // runs straight between five outer tips and five inner corners.
        const float outer = 0.47f * n, inner = outer * 0.45f, pi = 3.14159265f;
        auto outline = [&](float a) {
            const float seg = 2.0f * pi / 10.0f;
            float k = std::fmod(a + pi / 2.0f + 4.0f * pi, 2.0f * seg) / seg;  // 0..2
            const bool fromTip = k < 1.0f;
            const float f = fromTip ? k : k - 1.0f;
            const float r0 = fromTip ? outer : inner, r1 = fromTip ? inner : outer;
            // The straight edge between the two corners, in polar form.
            const float a0 = 0.0f, a1 = seg, x0 = r0, y0 = 0.0f;
            const float x1 = r1 * std::cos(a1), y1 = r1 * std::sin(a1);
            const float t = f * (a1 - a0), dx = std::cos(t), dy = std::sin(t);
            const float ex = x1 - x0, ey = y1 - y0;
            const float denom = dx * ey - dy * ex;
            return denom != 0.0f ? (x0 * ey - y0 * ex) / denom : r0;
        };
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float px = x + 0.5f - n * 0.5f, py = y + 0.5f - n * 0.5f;
                const float r = std::hypot(px, py), edge = outline(std::atan2(py, px));
                if (r <= edge) tex->SetPixel(x, y, r > edge - 4.0f ? rim : gold);
            }
        return Sprite::Create(tex);
    });
}

std::shared_ptr<Sprite> CrownSprite(Engine& engine) {
    return CachedSprite(engine, "Sprites/UI/Crown", [] {
        const int w = 128, h = 96;
        auto tex = std::make_shared<Texture2D>(w, h, Color(1.0f, 0.8f, 0.2f, 0.0f));
        tex->name = "Crown";
        const Color gold(1.0f, 0.8f, 0.2f, 1.0f);
        // A band with three points above it: inside when under the zig-zag line.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
                const bool band = v >= 0.08f && v <= 0.34f && u >= 0.06f && u <= 0.94f;
                const float tri = 1.0f - std::fabs(std::fmod(u * 4.0f + 1.0f, 2.0f) -
                                                   1.0f);  // peaks at u = 0, 0.5, 1
                const bool points =
                    v > 0.34f && u >= 0.06f && u <= 0.94f && v <= 0.34f + 0.58f * tri;
                if (band || points) tex->SetPixel(x, y, gold);
            }
        return Sprite::Create(tex);
    });
}

RectTransform* AddRect(Scene& scene, Transform* parent, const std::string& name, Vector2 pos,
                       Vector2 size, Vector2 anchor) {
    SceneObject* obj = scene.CreateObject<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(obj->transform());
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
    if (sprite && sprite->hasBorder()) img->type = Image::Type::Sliced;
    img->sprite = std::move(sprite);
    return img;
}

ZevText* AddLabel(Scene& scene, Transform* parent, const std::string& name, const std::string& text,
                  Vector2 pos, Vector2 size, float fontSize, Color color) {
    RectTransform* rt = AddRect(scene, parent, name, pos, size);
    auto* label = rt->gameObject()->AddComponent<RichText>();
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
    ZevText* text = AddLabel(scene, obj->transform(), "Label", caption, Vector2(0.0f), size,
                             std::min(56.0f, size.y * 0.45f), Color::White());
    if (label) *label = text;
    return button;
}

Image* AddDarkPanel(Scene& scene, Transform* page, bool clickable) {
    SceneObject* obj = scene.CreateObject<RectTransform>("DarkPanel", page);
    static_cast<RectTransform*>(obj->transform())->StretchToParent();
    auto* img = obj->AddComponent<Image>();
    img->color = kDim;
    img->raycastTarget = true;
    if (clickable) {
        auto* b = obj->AddComponent<Button>();
        b->targetGraphic = img;
        b->pressedColor = b->normalColor;  // the background does not flash when tapped
    }
    return img;
}

}  // namespace ScreenStackWidgets
