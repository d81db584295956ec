#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextGraphic.h"

/// A text label that understands the rich-text tags the game uses: <size=N%> (or <size=N> in
/// canvas units) ... </size>, <color=#RRGGBBAA> (or #RRGGBB, #RGB, a few names) ... </color>,
/// <sprite=N>, <br> and line feeds. Anything else in angle brackets is shown as written.
class RichText : public TextGraphic {
    DW_COMPONENT(RichText, TextGraphic)
public:
    /// The sprites <sprite=N> draws, by index.
    std::vector<std::shared_ptr<Sprite>> spriteAsset;

    /// The text cut into spans by its tags.
    std::vector<TextRun> Runs() const override;
    /// The text without its tags (what a person reads; sprites drop out).
    std::string PlainText() const;
    /// Cuts a tagged text into spans, starting from a base colour and size.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize);
    /// Reads "#RRGGBBAA", "#RRGGBB", "#RGBA", "#RGB" or a colour name; false when it is neither.
    static bool ParseColor(std::string_view s, Color& out);
};
