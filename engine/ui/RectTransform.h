#pragma once
#include <array>

#include "engine/core/Transform.h"
#include "engine/render/Rect.h"

/// The transform of a user-interface element: a rectangle placed by anchors inside its parent's
/// rectangle. The anchors (0..1 of the parent's rectangle) give a reference point or area; the
/// anchored position is the pivot's offset from that reference, the size delta how much larger
/// the rectangle is than the anchor area. The local position stays the stored truth (as for
/// any transform), so code may move an element with SetLocalPosition as well.
class RectTransform : public Transform {
    DW_COMPONENT(RectTransform, Transform)
public:
    /// Lower-left anchor, as a fraction of the parent's rectangle.
    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    /// Upper-right anchor, as a fraction of the parent's rectangle.
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    /// Sets both anchors to one point.
    void SetAnchors(Vector2 min, Vector2 max);
    /// The point the rectangle is placed, rotated and scaled about (fraction of its own size).
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 v);
    /// The pivot's offset from the anchor reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    /// The size minus the size of the anchor area.
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    /// Lower-left corner's offset from the lower-left anchor.
    Vector2 offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }
    void SetOffsetMin(Vector2 v);
    /// Upper-right corner's offset from the upper-right anchor.
    Vector2 offsetMax() const {
        return anchoredPosition() + m_sizeDelta * (Vector2(1.0f) - m_pivot);
    }
    void SetOffsetMax(Vector2 v);

    /// The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    /// The rectangle's size.
    Vector2 size() const { return rect().size(); }
    /// The rectangle grown by per-side margins in local space, as if the sides had moved outwards
    /// while the opposite sides stayed (the pivot and the size change together).
    Rect GrownRect(float left, float top, float right, float bottom) const {
        return rect().Grown(left, top, right, bottom);
    }
    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// Corners in world space, in the same order.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Corners of a local-space rectangle in world space, in the same order.
    std::array<Vector3, 4> WorldCornersOf(const Rect& r) const;
    /// The parent's rectangle, or an empty one at the origin when the parent has none.
    Rect parentRect() const;

    /// Stretches to fill the parent, the sides inset by a margin each.
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);

private:
    // Where anchoredPosition is measured from, in the parent's local space.
    Vector2 AnchorReference() const;
    // Runs a change of anchors, pivot or size: every rectangle below keeps its anchored position.
    template <class F>
    void ChangeRect(F&& mutate);

    // The parent as a rectangle; the cast is cached while the same parent stays alive.
    const RectTransform* ParentAsRect() const;
    mutable Ref<Transform> m_castParent;
    mutable const RectTransform* m_castParentRect = nullptr;

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_sizeDelta{100.0f};
};
