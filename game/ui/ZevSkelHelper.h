#pragma once
#include "engine/core/Component.h"

/// Marks the root of a skeletal model; the animation set-up finds the model by it.
class ZevSkelHelper : public Component {
    DW_COMPONENT(ZevSkelHelper, Component)
};
