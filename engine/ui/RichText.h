#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

/// A text label that understands the rich-text tags (<size=N%>, <color=#RRGGBBAA>, <sprite=N>).
class RichText : public Component {
public:
    /// The label's text, tags included.
    std::string text;
    /// The label's base colour.
    Color color = Color::White();
};
