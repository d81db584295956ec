/*
 * An enabled graphic registers with the nearest canvas above it and relies on that canvas for its
 * depth and its event camera. The canvas, the cast transform and the groups' raycast permission
 * are kept in mutable members, so repeated const queries stay cheap. Disabling drops the canvas,
 * and the next enable looks it up afresh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

Graphic::~Graphic() {
    if (Canvas* c = m_canvas.get(); c && m_registered) c->Unregister(this);
}

Canvas* Graphic::FindCanvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

void Graphic::OnEnable() {
    if (Canvas* c = FindCanvas()) c->Register(this);
}

void Graphic::OnDisable() {
    if (Canvas* c = m_canvas.get(); c && m_registered) c->Unregister(this);
    m_canvas.reset();
}

Canvas* Graphic::canvas() const {
    // A second chance for a graphic that found no canvas when it was enabled: the next query
    // registers it. A disabled one is not registered from here.
    if (!m_canvas && isActiveAndEnabled())
        if (Canvas* c = FindCanvas()) c->Register(const_cast<Graphic*>(this));
    return m_canvas.get();
}

int Graphic::depth() const {
    Canvas* c = canvas();
    if (!c) return -1;
    // The canvas numbers its graphics on demand, so m_depth may be out of date until this call.
    c->EnsureDepths();
    return m_depth;
}

RectTransform* Graphic::rectTransform() const {
    // The separate flag is needed because null is a valid result: an object with a plain transform
    // would otherwise be cast again on every call.
    if (!m_rectCast) {
        m_rect = Component::As<RectTransform>(transform());
        m_rectCast = true;
    }
    return m_rect;
}

bool Graphic::GroupsAllowRaycasts() const {
    const uint64_t version = engine().hierarchyVersion();
    // One compare replaces the walk up the groups until the hierarchy version moves on.
    if (m_groupsVersion != version) {
        m_groupsAllowRaycasts = CanvasGroup::AllowsRaycasts(gameObject());
        m_groupsVersion = version;
    }
    return m_groupsAllowRaycasts;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled() || !GroupsAllowRaycasts()) return false;
    return IsRaycastLocationValid(screenPoint, eventCamera);
}

bool Graphic::TakesRaycasts() const {
    return raycastTarget && isActiveAndEnabled() && GroupsAllowRaycasts();
}

float Graphic::inheritedAlpha() const {
    return CanvasGroup::GroupAlpha(gameObject());
}

Color Graphic::drawColor() const {
    Color c(color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a);
    // Alphas multiply: 0.8 with a tint of 0.5 and a group alpha of 0.5 draws at 0.2.
    c.a *= inheritedAlpha();
    return c;
}

std::array<Vector3, 4> Graphic::GetWorldCorners() const {
    if (const RectTransform* rt = rectTransform()) return rt->GetWorldCorners();
    const Vector3 p = transform()->position();
    return {p, p, p, p};
}

Rect Graphic::screenRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return Rect();
    const Canvas* c = canvas();
    const Camera* cam = c ? c->eventCamera() : nullptr;
    return RectTransformUtility::ScreenBounds(*rt, rt->rect(), cam);
}
