#pragma once
#include "engine/core/Component.h"

/// Marks an item of a circular scroll list; the list finds its items by it.
class UICirScrollItem : public Component {
    DW_COMPONENT(UICirScrollItem, Component)
};
