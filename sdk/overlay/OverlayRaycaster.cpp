/*
 * Answers both priority queries with the largest int, which no other raycaster can exceed.
 */
#include "sdk/overlay/OverlayRaycaster.h"

#include <climits>

int OverlayRaycaster::sortOrderPriority() const {
    return INT_MAX;
}

int OverlayRaycaster::renderOrderPriority() const {
    return INT_MAX;
}
