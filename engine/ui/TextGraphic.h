#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

/// Base of the text labels: the text, its font, size and alignment; layout and glyphs are the
/// renderer's.
class TextGraphic : public Graphic {
    DW_COMPONENT(TextGraphic, Graphic)
public:
    /// The label's text.
    std::string text;
    /// The typeface (none: the engine's user-interface font).
    std::shared_ptr<Font> font;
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
