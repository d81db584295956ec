#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/TextGraphic.h"

/// A plain text label (the public `text` and `color` come from its bases).
class Text : public TextGraphic {
    DW_COMPONENT(Text, TextGraphic)
};
