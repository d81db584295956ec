/*
 * Turns pointer drags into movement of the content's anchored position and, after release, lets it
 * coast or spring back to its end. The drag handlers place the content directly, while OnLateFrame
 * samples the velocity during a drag and applies it afterwards. Both rely on view and content
 * bounds that UpdateBounds caches in the view's local space, so it has to run before
 * CalculateOffset. OnDrag does nothing until OnBeginDrag has accepted the gesture.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
// Null when no canvas is found above; RectTransformUtility then takes world coordinates as screen
// pixels.
Camera* CameraOf(const Component& c) {
    const Canvas* canvas = c.GetComponentInParent<Canvas>(true);
    return canvas ? canvas->eventCamera() : nullptr;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (viewport) return viewport.get();
    return Component::As<RectTransform>(transform());
}

// The result approaches viewSize without reaching it, and keeps the sign of the pull. With a view
// of 100, a pull of 100 shows as about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = ViewRect();
    if (!view || !content) return;
    const BoundsInputs now{view,
                           content.get(),
                           view->rect(),
                           content->rect(),
                           content->pivot(),
                           view->localToWorldMatrix(),
                           content->localToWorldMatrix()};
    if (now == m_boundsInputs) return;
    m_boundsInputs = now;
    m_viewBounds = now.viewRect;
    // The content's corners in the viewport's space.
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const Vector3& w : content->GetWorldCorners()) {
        const Vector2 p(view->InverseTransformPoint(w));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view sticks to the side of its pivot.
    const Vector2 size = hi - lo, viewSize = m_viewBounds.size(), pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis)
        if (size[axis] < viewSize[axis]) {
            // Padding makes the bounds as large as the view. Content 60 high in a view of 100 with
            // pivot y 1 gets 40 below and none above, so its top edge is the one held.
            const float diff = viewSize[axis] - size[axis];
            lo[axis] -= diff * pivot[axis];
            hi[axis] += diff * (1.0f - pivot[axis]);
        }
    m_contentBounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// Gives the shift that closes the gap at an end once the content has moved by delta. With the view
// at 0..100, content at -50..150 moved by 70 would start at 20, so the shift is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = m_contentBounds.min(), hi = m_contentBounds.max();
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        if (lo.x > m_viewBounds.xMin())
            offset.x = m_viewBounds.xMin() - lo.x;
        else if (hi.x < m_viewBounds.xMax())
            offset.x = m_viewBounds.xMax() - hi.x;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        if (hi.y < m_viewBounds.yMax())
            offset.y = m_viewBounds.yMax() - hi.y;
        else if (lo.y > m_viewBounds.yMin())
            offset.y = m_viewBounds.yMin() - lo.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!content) return;
    const Vector2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    m_velocity = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (!isActiveAndEnabled() || !view || !content) return;
    UpdateBounds();
    // A failed conversion leaves its output unwritten, so the start is then zero and not the
    // previous drag's point.
    m_pointerStartLocalCursor = Vector2(0.0f);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, CameraOf(*this),
                                                             m_pointerStartLocalCursor);
    m_contentStartPosition = content->anchoredPosition();
    m_prevPosition = m_contentStartPosition;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (!m_dragging || !isActiveAndEnabled() || !view || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position,
                                                                  CameraOf(*this), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag, not added up per event, so the rubber band's damping
    // does not accumulate.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
    // Past an end the content follows the finger less and less (or not at all when clamped).
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This lands exactly on the end; subtracting the damped offset below, which has the same sign,
    // lets part of the pull show again.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, m_viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, m_viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, so OnLateFrame can coast with it.
    m_dragging = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = Vector2(0.0f);
}

void ScrollRect::OnLateFrame() {
    if (!content) return;
    UpdateBounds();
    // Scrolling feels the same whatever the game's time scale.
    const float dt = engine().clock().unscaledDeltaTime();
    // The velocity sample below divides by dt.
    if (dt <= 0.0f) return;
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (!m_dragging && (offset != Vector2(0.0f) || m_velocity != Vector2(0.0f))) {
        const Vector2 cur = content->anchoredPosition();
        Vector2 position = cur;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_velocity[axis];
                position[axis] =
                    Mathf::SmoothDamp(cur[axis], cur[axis] + offset[axis], speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                m_velocity[axis] = speed;
            } else if (inertia) {
                // The power makes coasting independent of frame rate: at 0.135, a speed of 1000
                // drops to about 367 after half a second and 135 after a full one.
                m_velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        // Corrects the new position before it is applied, so coasting never shows a gap.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - cur);
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia) {
        const Vector2 v = (content->anchoredPosition() - m_prevPosition) / dt;
        // Blends towards the latest speed to even out jerky frames: at dt 0.05 half the difference
        // is taken, from 0.1 up all of it. A finger held still drains the velocity before release.
        m_velocity = m_velocity + (v - m_velocity) * Mathf::Clamp01(dt * 10.0f);
    }
    m_prevPosition = content->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() const {
    UpdateBounds();
    Vector2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = m_contentBounds.size()[axis] - m_viewBounds.size()[axis];
        // Padded content can match the view's size exactly, which would otherwise divide by zero.
        if (range <= 0.0f) {
            out[axis] = m_viewBounds.min()[axis] > m_contentBounds.min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        out[axis] = (m_viewBounds.min()[axis] - m_contentBounds.min()[axis]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    if (!content) return;
    UpdateBounds();
    Vector2 p = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = m_contentBounds.size()[axis] - m_viewBounds.size()[axis];
        // With a range of 200 and the view starting at 0, v = 0.25 puts the content's lower edge
        // at -50. Values outside 0..1 are not clamped here and place it past an end.
        const float want = m_viewBounds.min()[axis] - v[axis] * range;
        p[axis] += want - m_contentBounds.min()[axis];
    }
    SetContentAnchoredPosition(p);
}
