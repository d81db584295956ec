/*
 * Keeps just the latest object passed to Take, replacing any earlier one.
 */
#include "game/ui/ScreenShootHelper.h"

#include "engine/core/SceneObject.h"

void ScreenShootHelper::Take(SceneObject* obj) {
    _obj = obj;
}
