#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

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

/// Base of the text labels: the text, its size and alignment; layout and glyphs are the
/// renderer's (it owns the font).
class TextGraphic : public Graphic {
public:
    /// The label's text.
    std::string text;
    /// Font size in canvas units.
    float fontSize = 40.0f;
    /// Where the text block sits in the rectangle.
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Line height as a multiple of the font's.
    float lineSpacing = 1.0f;
    /// Break lines at the rectangle's width.
    bool wrap = true;

    /// The text cut into spans; a plain label breaks only at line feeds.
    virtual std::vector<TextRun> Runs() const;
    /// Labels take no hits unless asked to: they sit on buttons whose image should get them.
    TextGraphic() { raycastTarget = false; }
};
