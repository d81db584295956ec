/*
 * Ranks the first hits of two page raycasters through a chain of tests, moving on only when one
 * leaves a tie: pointer inside the graphic, smaller distance when both are outside, higher sorting
 * order, then lower depth.
 */
#include "game/ui/RadiusRaycasterResult.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/RadiusRaycaster.h"

namespace {
Graphic* FirstGraphic(const RadiusRaycasterResult& r) {
    if (r.m_list.empty()) return nullptr;
    SceneObject* obj = r.m_list.front().gameObject.get();
    return obj ? obj->GetComponent<Graphic>() : nullptr;
}
}  // namespace

int RadiusRaycasterResult::Compare(const RadiusRaycasterResult& r1,
                                   const RadiusRaycasterResult& r2) {
    Graphic* g1 = FirstGraphic(r1);
    Graphic* g2 = FirstGraphic(r2);
    // A result of 0 keeps the handler's current best, which only a negative result replaces.
    if (!g1 || !g2 || g1 == g2 || !r1.m_rayCaster || !r2.m_rayCaster) return 0;
    float d1 = 0, d2 = 0;
    const Vector2 p1 = r1.m_eventData ? r1.m_eventData->position : Vector2(0.0f);
    const Vector2 p2 = r2.m_eventData ? r2.m_eventData->position : Vector2(0.0f);
    const bool w1 =
        RadiusRaycaster::IsWithin(g1, r1.m_rayCaster->eventCamera(), p1, r1.m_rayCaster, d1);
    const bool w2 =
        RadiusRaycaster::IsWithin(g2, r2.m_rayCaster->eventCamera(), p2, r2.m_rayCaster, d2);
    if (w1 != w2) return w1 ? -1 : 1;
    // Distances are squared: gaps of 3 and 4 units compare as 9 and 16, so the first wins.
    if (!w1 && d1 != d2) return d1 < d2 ? -1 : 1;
    const Canvas* c1 = r1.m_rayCaster->canvas();
    const Canvas* c2 = r2.m_rayCaster->canvas();
    const int o1 = c1 ? c1->sortingOrder() : 0, o2 = c2 ? c2->sortingOrder() : 0;
    if (o1 != o2) return o1 > o2 ? -1 : 1;
    // With equal sorting orders, depth 2 comes before depth 5, the reverse of the order within one
    // canvas.
    const int dep1 = g1->depth(), dep2 = g2->depth();
    return dep1 < dep2 ? -1 : (dep1 > dep2 ? 1 : 0);
}
