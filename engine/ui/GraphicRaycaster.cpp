/*
 * Raycast gathers the graphics of its canvas under the pointer, sorts them by depth and appends
 * those that face the viewer and do not lie behind the camera. It adds to the caller's list
 * without clearing it, and the priorities given here let EventSystem order the hits of several
 * canvases. The canvas decides which camera is used; without one, points are taken as plain screen
 * positions and distances are 0.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

Canvas* GraphicRaycaster::canvas() const {
    if (!m_canvas) m_canvas = GetComponent<Canvas>();
    return m_canvas.get();
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = canvas();
    // Only overlays rank by their canvas; the other modes keep the base class's priority.
    if (c && c->renderMode == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* c = canvas();
    if (c && c->renderMode == RenderMode::ScreenSpaceOverlay) return c->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

bool GraphicRaycaster::InsideViewport(Vector2 p, const Camera* cam) {
    Vector2 v;
    if (cam) {
        // At least 1, so a screen of size zero cannot cause a division by zero.
        const int w = std::max(1, cam->engine().screenWidth()),
                  h = std::max(1, cam->engine().screenHeight());
        v = Vector2(p.x / w, p.y / h);
    } else {
        Engine& e = Engine::Get();
        v = Vector2(p.x / std::max(1, e.screenWidth()), p.y / std::max(1, e.screenHeight()));
    }
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

bool GraphicRaycaster::FacesViewer(const Graphic& g, const Camera* cam) {
    const Vector3 viewer = cam ? cam->transform()->forward() : Vector3(0.0f, 0.0f, 1.0f);
    // Positive means the graphic's forward points the way the viewer looks. Edge-on gives 0 and
    // counts as not facing; a half turn about y gives a negative value.
    return glm::dot(g.transform()->forward(), viewer) > 0.0f;
}

float GraphicRaycaster::HitDistance(const Graphic& g, Vector2 screenPoint, const Camera* cam) {
    if (!cam) return 0.0f;
    const Ray ray = cam->ScreenPointToRay(screenPoint);
    const Vector3 n = g.transform()->forward();
    const float denom = glm::dot(n, ray.direction);
    // The plane equation is solved for the distance along the ray. With n and the direction both
    // (0, 0, 1), an origin at z = -10 and a graphic at z = 5, it gives 15 / 1 = 15. A ray parallel
    // to the plane has no single crossing and returns 0.
    if (denom == 0.0f) return 0.0f;
    return glm::dot(n, g.transform()->position() - ray.origin) / denom;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData,
                               std::vector<RaycastResult>& resultAppendList) {
    Canvas* c = canvas();
    if (!c) return;
    Camera* cam = eventCamera();
    const Vector2 p = eventData.position;
    if (!InsideViewport(p, cam)) return;
    struct Hit {
        Graphic* g;
        int depth;
    };
    std::vector<Hit> hits;
    for (Graphic* g : c->graphics()) {
        if (!g->TakesRaycasts()) continue;  // hidden pages go for a compare
        const int d = g->depth();
        // A depth of -1 marks a graphic that is not being drawn.
        if (d == -1) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, p, cam)) continue;
        if (const auto clip = RectMask::ClipOf(g->gameObject()); clip && !clip->Contains(p))
            continue;  // clipped away where the finger is
        if (!g->Raycast(p, cam)) continue;
        hits.push_back({g, d});
    }
    // Higher depth is drawn later and so lies on top. Equal depths keep the canvas's order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    for (const Hit& h : hits) {
        if (ignoreReversedGraphics && !FacesViewer(*h.g, cam)) continue;
        const float dist =
            c->renderMode == RenderMode::ScreenSpaceOverlay ? 0.0f : HitDistance(*h.g, p, cam);
        if (cam && dist < 0.0f) continue;  // behind the camera
        RaycastResult r;
        r.gameObject = h.g->gameObject();
        r.module = this;
        r.distance = dist;
        // Numbering continues from the hits already in the list: after three earlier ones the
        // first here gets 3. EventSystem uses it as the last tie-break.
        r.index = static_cast<float>(resultAppendList.size());
        r.depth = h.depth;
        r.sortingOrder = c->sortingOrder();
        r.screenPosition = p;
        resultAppendList.push_back(r);
    }
}
