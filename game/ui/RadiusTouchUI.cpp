/*
 * Climbs from the direct parent and stops at the first Canvas; a root or null transform gives
 * nullptr.
 */
#include "game/ui/RadiusTouchUI.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

Canvas* RadiusTouchUI::FindCanvas(Transform* transform) {
    if (!transform) return nullptr;
    for (Transform* t = transform->parent(); t; t = t->parent())
        if (Canvas* c = t->GetComponent<Canvas>()) return c;
    return nullptr;
}
