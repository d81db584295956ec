#pragma once
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

class RadiusRaycaster;

/// A pooled record of one page raycaster's answer to one pointer event.
class RadiusRaycasterResult {
public:
    /// The pointer event.
    PointerEventData* m_eventData = nullptr;
    /// The page raycaster that answered.
    RadiusRaycaster* m_rayCaster = nullptr;
    /// Its hits (at most one).
    std::vector<RaycastResult> m_list;

    /// Which record's hit wins: negative puts r1 first.
    static int Compare(const RadiusRaycasterResult& r1, const RadiusRaycasterResult& r2);
};
