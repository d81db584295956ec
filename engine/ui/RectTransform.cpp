#include "engine/ui/RectTransform.h"

#include <vector>

namespace {
RectTransform* AsRect(Transform* t) {
    return Component::As<RectTransform>(t);
}
}  // namespace

const RectTransform* RectTransform::ParentAsRect() const {
    Transform* p = parent();
    // Hit tests ask this for every graphic of every event: cast once per parent. The handle
    // turns null if that parent goes away, so a new object at the same address is cast anew.
    if (m_castParent.get() != p || !p) {
        m_castParent = p;
        m_castParentRect = Component::As<RectTransform>(p);
    }
    return m_castParentRect;
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* p = ParentAsRect()) return p->rect();
    return Rect();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    const Vector2 a = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return pr.min() + pr.size() * a;
}

Rect RectTransform::rect() const {
    const Vector2 s = parentRect().size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect(-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y);
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    const Vector2 p = AnchorReference() + v;
    SetLocalPosition(Vector3(p, localPosition().z));
}

template <class F>
void RectTransform::ChangeRect(F&& mutate) {
    // Children are placed relative to this rectangle: remember where each rectangle of the
    // subtree sits relative to its anchors, change, and put back the ones whose anchors moved.
    struct Kept {
        RectTransform* rt;
        Vector2 anchored;
        Vector2 reference;
    };
    std::vector<Kept> kept;
    std::vector<RectTransform*> stack{this};
    while (!stack.empty()) {
        RectTransform* rt = stack.back();
        stack.pop_back();
        const Vector2 ref = rt->AnchorReference();
        kept.push_back({rt, Vector2(rt->localPosition()) - ref, ref});
        for (size_t i = rt->childCount(); i-- > 0;)
            if (RectTransform* c = AsRect(rt->GetChild(i))) stack.push_back(c);
    }
    mutate();
    // Parents come before their children in `kept`, so each reference is already final.
    for (const Kept& k : kept) {
        const Vector2 ref = k.rt->AnchorReference();
        if (ref == k.reference) continue;  // untouched: keep the exact stored position
        k.rt->SetLocalPosition(Vector3(ref + k.anchored, k.rt->localPosition().z));
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeRect([&] { m_anchorMin = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeRect([&] { m_anchorMax = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeRect([&] {
        m_anchorMin = min;
        m_anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    // The anchored position stays: the rectangle moves around its pivot point.
    ChangeRect([&] { m_pivot = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == m_sizeDelta) return;
    ChangeRect([&] { m_sizeDelta = v; });
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    const Vector2 ap = anchoredPosition() + d * (Vector2(1.0f) - m_pivot);
    SetSizeDelta(m_sizeDelta - d);
    SetAnchoredPosition(ap);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    const Vector2 ap = anchoredPosition() + d * m_pivot;
    SetSizeDelta(m_sizeDelta + d);
    SetAnchoredPosition(ap);
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    SetAnchors(Vector2(0.0f), Vector2(1.0f));
    SetOffsetMin(Vector2(left, bottom));
    SetOffsetMax(Vector2(-right, -top));
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::WorldCornersOf(const Rect& r) const {
    const Matrix4 m = localToWorldMatrix();
    auto w = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    return {w(r.xMin(), r.yMin()), w(r.xMin(), r.yMax()), w(r.xMax(), r.yMax()),
            w(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    return WorldCornersOf(rect());
}
