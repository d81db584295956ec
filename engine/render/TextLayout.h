#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

class Font;

/// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One span of text with one look: what a text renderer lays out glyph by glyph.
struct TextRun {
    /// The characters (UTF-8); empty for a sprite or a bare line break.
    std::string text;
    /// Colour of the span (the label's colour unless a tag changed it); the renderer multiplies
    /// it by the label's tint and canvas-group alpha.
    Color color = Color::White();
    /// Font size in canvas units.
    float size = 40.0f;
    /// Index of an inline sprite of the label's sprite list, or -1.
    int sprite = -1;
    /// A line break follows the span.
    bool lineBreak = false;
    bool operator==(const TextRun&) const = default;
};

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
