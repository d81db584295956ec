#pragma once
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/ui/ZevOnValidate.h"

/// Drives whichever label is set: the plain one first, else the rich-text one.
class ZevText : public ZevOnValidate {
    DW_COMPONENT(ZevText, ZevOnValidate)
public:
    /// The plain label.
    Ref<Text> m_text;
    /// The rich-text label.
    Ref<RichText> m_tmpText;

    /// Sets the label's text.
    void SetText(const std::string& s);
    /// The label's text, or none when no label is set.
    std::optional<std::string> GetText() const;
    /// Sets the label's colour.
    void SetColor(const Color& c);
    /// The label's colour; white when no label is set.
    Color GetColor() const;
    /// Property-style read of the text ("" when no label is set).
    std::string text() const { return GetText().value_or(""); }
    /// Property-style write of the text.
    void set_text(const std::string& s) { SetText(s); }
    /// Takes both labels from this object when validation is due.
    bool OnValidate() override;
};
