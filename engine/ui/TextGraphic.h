#pragma once
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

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
