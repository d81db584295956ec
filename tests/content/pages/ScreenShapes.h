#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextGraphic.h"

/// The screen shapes players hold, from the small 9:16 phone through the tall phones and the
/// tablet to the landscape windows, for layout tests run over all of them.
struct ScreenShape {
    const char* name;
    int width, height;
};
inline void PrintTo(const ScreenShape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
inline constexpr ScreenShape kScreenShapes[] = {
    {"Phone540x960", 540, 960},      {"Phone720x1280", 720, 1280},
    {"Phone1080x1920", 1080, 1920},  {"Tall1170x2532", 1170, 2532},
    {"Tall1080x2400", 1080, 2400},   {"Tall1080x2520", 1080, 2520},
    {"Tablet1536x2048", 1536, 2048}, {"Landscape1920x1080", 1920, 1080},
    {"Landscape800x600", 800, 600}};

/// Rectangle checks in screen pixels, with half a pixel of slack for rounding.
namespace ScreenRects {
inline constexpr float kSlack = 0.5f;

/// The screen rectangle of a user-interface rectangle on a screen-overlay canvas.
inline Rect Of(const RectTransform& rt) {
    return RectTransformUtility::ScreenBounds(rt, rt.rect(), nullptr);
}
inline bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}
/// The two cover a common area (more than touching edges).
inline bool Overlap(const Rect& a, const Rect& b) {
    const Rect o = a.Overlap(b);
    return o.width > kSlack && o.height > kSlack;
}
/// The text at its font size fits its rectangle's width (and height, when it does not wrap).
inline bool TextFits(const TextGraphic& text) {
    const std::shared_ptr<Font> font = text.font ? text.font : Font::Default();
    const Vector2 need = TextLayout::PreferredSize(*font, text.Runs(), text.lineSpacing);
    const Rect box = static_cast<const RectTransform*>(text.transform())->rect();
    return need.x <= box.width + kSlack && (text.wrap || need.y <= box.height + kSlack);
}
inline std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.xMin()) + ", " + std::to_string(r.yMin()) + ") - (" +
           std::to_string(r.xMax()) + ", " + std::to_string(r.yMax()) + ")";
}
}  // namespace ScreenRects
