#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

/// A plain text label.
class Text : public Component {
public:
    /// The label's text.
    std::string text;
    /// The label's colour.
    Color color = Color::White();
};
