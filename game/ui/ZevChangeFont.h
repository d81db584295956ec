#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Font.h"

/// Puts one typeface on every plain text label of the loaded scenes, inactive ones too (a
/// language whose letters the default font lacks).
class ZevChangeFont : public Component {
    DW_COMPONENT(ZevChangeFont, Component)
public:
    std::shared_ptr<Font> m_newFont;

    void ChangeFont();
};
