#include "game/ui/RadiusRaycaster.h"

#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/RadiusRaycastHandler.h"
#include "game/ui/RadiusTouchUI.h"

namespace {

constexpr float kFar = 1000000.0f;

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The inner border of a touch UI that asks for it, else nothing.
Margins InnerBorder(const RadiusTouchUI* t) {
    if (!t || !t->m_useInnerBorderOffset) return {};
    return {t->m_innerBorderOffsetLeft, t->m_innerBorderOffsetTop, t->m_innerBorderOffsetRight,
            t->m_innerBorderOffsetBottom};
}

// The margins of the radius case: the touch UI's radii or the global ones, plus the inner border.
Margins TouchMargins(const RadiusTouchUI* t, const RadiusRaycaster* caster) {
    Margins m;
    if (t && t->m_overloadGlobalTouchRadius) {
        m = {t->m_touchRadiusLeft, t->m_touchRadiusTop, t->m_touchRadiusRight,
             t->m_touchRadiusBottom};
    } else {
        const float x = caster ? caster->m_globalRadiusOverloadX : 0.0f;
        const float y = caster ? caster->m_globalRadiusOverloadY : 0.0f;
        m = {x, y, x, y};
    }
    const Margins inner = InnerBorder(t);
    m.left += inner.left;
    m.top += inner.top;
    m.right += inner.right;
    m.bottom += inner.bottom;
    return m;
}

// The graphic's rectangle with each side moved out by its margin. Growing the size while
// shifting the pivot by the margins weighted with it keeps the opposite side in place; in the
// rectangle's own space that is exactly the plain rectangle widened per side, so the test runs
// on that and the stored rectangle is never touched (nothing to restore, nothing to lose).
Rect GrownRect(const RectTransform& rt, const Margins& m) {
    return rt.GrownRect(m.left, m.top, m.right, m.bottom);
}

bool Contains(const Graphic* g, const Margins& m, Camera* cam, Vector2 p) {
    const RectTransform* rt = g ? g->rectTransform() : nullptr;
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, GrownRect(*rt, m), p, cam);
}

// Squared distance from the pointer to the rectangle, per axis to the nearest edge; 0 inside.
float SqrDistance(const Graphic* g, const Margins& m, Camera* cam, Vector2 p) {
    const RectTransform* rt = g ? g->rectTransform() : nullptr;
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, p, cam, local))
        return 2.0f * kFar * kFar;
    const Rect r = GrownRect(*rt, m);
    Vector2 gap(kFar);
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = r.min()[axis], hi = r.max()[axis], v = local[axis];
        gap[axis] = v <= lo ? lo - v : (v >= hi ? v - hi : 0.0f);
    }
    return gap.x * gap.x + gap.y * gap.y;
}

int DepthFirst(const Graphic* g1, const Graphic* g2) {
    const int d1 = g1->depth(), d2 = g2->depth();
    return d1 > d2 ? -1 : (d1 < d2 ? 1 : 0);
}

// One side has a touch UI: its priority, and for Normal whether the finger is on it, decide.
int OneSided(const Graphic* withUi, const RadiusTouchUI* t, const Graphic* g1, const Graphic* g2,
             Camera* cam, Vector2 p) {
    const int first = withUi == g1 ? -1 : 1;  // "withUi comes first"
    if (t->m_priority == RadiusTouchUI::Priority::Low) return -first;
    if (t->m_priority == RadiusTouchUI::Priority::High) return first;
    if (!Contains(withUi, InnerBorder(t), cam, p)) return -first;
    return DepthFirst(g1, g2);
}

// The scratch list belongs to the engine, like the graphics it holds.
struct Scratch {
    std::vector<Graphic*> graphics;
};

}  // namespace

std::vector<Graphic*>& RadiusRaycaster::s_SortedGraphics() {
    return Engine::Get().Service<Scratch>().graphics;
}

Canvas* RadiusRaycaster::canvas() {
    if (!m_Canvas) m_Canvas = GetComponent<Canvas>();
    return m_Canvas.get();
}

Camera* RadiusRaycaster::eventCamera() const {
    const Canvas* c = m_Canvas ? m_Canvas.get() : GetComponent<Canvas>();
    if (!c || c->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (c->renderMode == RenderMode::ScreenSpaceCamera && !c->worldCamera) return nullptr;
    return c->worldCamera ? c->worldCamera.get() : Camera::main();
}

int RadiusRaycaster::sortOrderPriority() const {
    const Canvas* c = m_Canvas ? m_Canvas.get() : GetComponent<Canvas>();
    if (c && c->renderMode == RenderMode::ScreenSpaceOverlay) return INT_MAX - c->sortingOrder();
    return GraphicRaycaster::sortOrderPriority();
}

int RadiusRaycaster::renderOrderPriority() const {
    const Canvas* c = m_Canvas ? m_Canvas.get() : GetComponent<Canvas>();
    if (c && c->renderMode == RenderMode::ScreenSpaceOverlay) return INT_MAX - c->renderOrder();
    return GraphicRaycaster::renderOrderPriority();
}

void RadiusRaycaster::OnEnable() {
    // With a handler present the page reports to it only; the event system asks the handler.
    if (RadiusRaycastHandler* h = RadiusRaycastHandler::I())
        h->AddToList(this);
    else
        RegisterWithEventSystem();
}

void RadiusRaycaster::ReportTo(RadiusRaycastHandler& handler) {
    UnregisterFromEventSystem();
    handler.AddToList(this);
}

void RadiusRaycaster::OnDisable() {
    if (RadiusRaycastHandler* h = RadiusRaycastHandler::I()) h->RemoveFromList(this);
    UnregisterFromEventSystem();
}

void RadiusRaycaster::Raycast(PointerEventData& eventData,
                              std::vector<RaycastResult>& resultAppendList) {
    if (!RadiusRaycastHandler::I()) RaycastManual(eventData, resultAppendList);
}

void RadiusRaycaster::RaycastManual(PointerEventData& eventData,
                                    std::vector<RaycastResult>& resultAppendList) {
    Canvas* c = canvas();
    if (!c) return;
    Camera* cam = eventCamera();
    const Vector2 p = eventData.position;
    if (!InsideViewport(p, cam)) return;

    // Physics objects in front of a camera canvas may block the pointer. The engine has 3D
    // physics only, so the 2D part of the test finds nothing.
    float blockingDistance = INFINITY;
    if (c->renderMode != RenderMode::ScreenSpaceOverlay &&
        blockingObjects != BlockingObjects::None && cam) {
        const Ray ray = cam->ScreenPointToRay(p);
        const float length = cam->farClipPlane - cam->nearClipPlane;
        if (blockingObjects == BlockingObjects::ThreeD || blockingObjects == BlockingObjects::All) {
            RaycastHit hit;
            if (Physics::Raycast(ray, length, &hit, m_BlockingMask))
                blockingDistance = hit.distance;
        }
    }

    m_RaycastResults.clear();
    Raycast(c, cam, p, m_RaycastResults, this);
    for (Graphic* g : m_RaycastResults) {
        if (ignoreReversedGraphics && !FacesViewer(*g, cam)) continue;
        float distance = 0.0f;
        if (cam && c->renderMode != RenderMode::ScreenSpaceOverlay)
            distance = glm::length(cam->transform()->position() - c->transform()->position());
        if (blockingDistance <= distance) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.module = this;
        r.distance = distance;
        r.index = static_cast<float>(resultAppendList.size());
        r.depth = g->depth();
        resultAppendList.push_back(r);
    }
}

void RadiusRaycaster::Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition,
                              std::vector<Graphic*>& results, RadiusRaycaster* caster) {
    if (!canvas) return;
    canvas->EnsureDepths();  // before the walk: it may re-register graphics
    std::vector<Graphic*>& sorted = s_SortedGraphics();
    sorted.clear();
    for (Graphic* g : canvas->graphics()) {
        // Hidden pages and switched-off graphics go for a compare, before any rectangle test.
        if (!g->TakesRaycasts() || g->depth() == -1) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const RadiusTouchUI* t = g->GetComponent<RadiusTouchUI>();
        const bool radius = t || (caster && caster->m_globalRadiusOverload);
        const Rect test = radius ? GrownRect(*rt, TouchMargins(t, caster)) : rt->rect();
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, test, pointerPosition,
                                                                eventCamera))
            continue;
        if (!g->Raycast(pointerPosition, eventCamera)) continue;
        sorted.push_back(g);
    }
    // The first after sorting is the minimum; the rule is not a strict ordering (ties go to the
    // second argument), so pick the minimum in one pass instead of sorting.
    Graphic* best = nullptr;
    for (Graphic* g : sorted)
        if (!best || CompareGraphics(g, best, eventCamera, pointerPosition, caster) < 0) best = g;
    if (best) results.push_back(best);
    sorted.clear();
}

int RadiusRaycaster::CompareGraphics(Graphic* g1, Graphic* g2, Camera* eventCamera,
                                     Vector2 pointerPosition, RadiusRaycaster* caster) {
    if (g1 == g2) return 0;
    const RadiusTouchUI* t1 = g1->GetComponent<RadiusTouchUI>();
    const RadiusTouchUI* t2 = g2->GetComponent<RadiusTouchUI>();
    if ((t1 && t2) || (caster && caster->m_globalRadiusOverload)) {
        if (t1 && t2 && t1->m_priority != t2->m_priority)
            return t1->m_priority > t2->m_priority ? -1 : 1;
        const bool in1 = Contains(g1, InnerBorder(t1), eventCamera, pointerPosition);
        const bool in2 = Contains(g2, InnerBorder(t2), eventCamera, pointerPosition);
        if (in1 != in2) return in1 ? -1 : 1;
        if (!in1) {
            const float d1 = SqrDistance(g1, InnerBorder(t1), eventCamera, pointerPosition);
            const float d2 = SqrDistance(g2, InnerBorder(t2), eventCamera, pointerPosition);
            return d1 < d2 ? -1 : 1;
        }
        return DepthFirst(g1, g2);
    }
    if (t1) return OneSided(g1, t1, g1, g2, eventCamera, pointerPosition);
    if (t2) return OneSided(g2, t2, g1, g2, eventCamera, pointerPosition);
    return DepthFirst(g1, g2);
}

bool RadiusRaycaster::IsWithin(Graphic* g, Camera* eventCamera, Vector2 pointerPosition,
                               RadiusRaycaster*, float& bestDistances) {
    bestDistances = kFar;
    if (!g) return false;
    const Margins inner = InnerBorder(g->GetComponent<RadiusTouchUI>());
    const bool within = Contains(g, inner, eventCamera, pointerPosition);
    bestDistances = SqrDistance(g, inner, eventCamera, pointerPosition);
    return within;
}

Rect RadiusRaycaster::RectTransformToScreenSpace(RectTransform* transform) {
    if (!transform) return Rect();
    const Vector3 s = transform->lossyScale();
    const Vector2 size = transform->rect().size() * Vector2(s.x, s.y);
    const Vector3 p = transform->position();
    const float screenH = static_cast<float>(Engine::Get().screenHeight());
    const Vector2 pivot = transform->pivot();
    return Rect(p.x - pivot.x * size.x, screenH - p.y - (1.0f - pivot.y) * size.y, size.x, size.y);
}
