#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Font.h"

/// Puts one typeface on every rich-text label of the loaded scenes, inactive ones too.
class ZevChangeTMPFont : public Component {
    DW_COMPONENT(ZevChangeTMPFont, Component)
public:
    std::shared_ptr<Font> m_newAsset;

    void ChangeFont();
};
