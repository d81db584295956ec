#pragma once
#include "engine/core/Component.h"

/// The logo itself: plays its object's sound once, when sound is on.
class ZevLogo : public Component {
    DW_COMPONENT(ZevLogo, Component)
public:
    void OnStart() override;
};
