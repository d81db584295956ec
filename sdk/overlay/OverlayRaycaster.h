#pragma once
#include "engine/ui/GraphicRaycaster.h"

/// The raycaster of the local SDK pages. They stand in for a native view that lies over the
/// whole game, so their hits come before those of every game raycaster, including ones that
/// claim a top priority of their own (the screen pages' touch-radius raycaster does).
class OverlayRaycaster : public GraphicRaycaster {
public:
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
};
