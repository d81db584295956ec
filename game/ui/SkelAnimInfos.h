#pragma once
#include "engine/core/Component.h"

/// Marks an object that carries a skeletal model's animation names.
class SkelAnimInfos : public Component {
    DW_COMPONENT(SkelAnimInfos, Component)
};
