#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Turns its image's picture into a nine-slice one before the first frame: the same texture
/// area, centred pivot, 100 pixels per unit, with `m_border` (left, bottom, right, top pixels)
/// kept unstretched.
class UIScalable : public Component {
    DW_COMPONENT(UIScalable, Component)
public:
    Vector4 m_border{0.0f};

    void OnStart() override;
};
