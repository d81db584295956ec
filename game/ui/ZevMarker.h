#pragma once
#include "engine/core/Component.h"

/// A placement marker: visible while the scene is laid out, its own renderer is switched off
/// before its first frame so nothing of it shows at run time.
class ZevMarker : public Component {
    DW_COMPONENT(ZevMarker, Component)
public:
    void OnStart() override;
};
