#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/TextGraphic.h"

class Font;

/// One square of laid-out text: a glyph of the font atlas, or an inline sprite.
struct TextQuad {
    /// Where it is drawn, in the label's local units (y up).
    Rect rect;
    /// The atlas area of a glyph (unused for a sprite).
    Rect uv;
    /// Colour of its span.
    Color color = Color::White();
    /// Index into the label's sprite list, or -1 for a glyph.
    int sprite = -1;
};

/// Lays rich-text spans out in a rectangle: words wrap at the width (a word longer than a line
/// breaks between letters), lines stack by the tallest span in them, and the block is aligned by
/// the anchor. Overflowing text is not clipped.
class TextLayout {
public:
    /// Width over height of inline sprite n (1 when unknown).
    using SpriteAspect = std::function<float(int)>;

    /// The squares to draw for the spans inside the rectangle.
    static std::vector<TextQuad> Build(Font& font, const std::vector<TextRun>& runs,
                                       const Rect& box, TextAnchor alignment, float lineSpacing,
                                       bool wrap, const SpriteAspect& spriteAspect = {});
    /// Width and height the spans take without wrapping.
    static Vector2 PreferredSize(Font& font, const std::vector<TextRun>& runs, float lineSpacing,
                                 const SpriteAspect& spriteAspect = {});
};
