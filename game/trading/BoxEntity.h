#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SceneObject;
class Transform;

/// A rectangular area of the desk, given by four markers (only their world y, x, y and x count).
class BoxEntity : public Component {
    DW_COMPONENT(BoxEntity, Component)
public:
    /// Top edge (its world y).
    Ref<Transform> m_topMarker;
    /// Left edge (its world x).
    Ref<Transform> m_leftMarker;
    /// Bottom edge (its world y).
    Ref<Transform> m_bottomMarker;
    /// Right edge (its world x).
    Ref<Transform> m_rightMarker;
    /// The area's centre.
    Ref<Transform> m_centerMarker;

    /// Whether the object's world position lies inside, at least radius from every edge; depth is
    /// ignored.
    bool IsInside(const SceneObject* obj, float radius) const;
    /// The screen point of the box's own origin, z 0.
    Vector3 GetRandomScreenPos() const;
    /// World x of the left edge.
    float GetLeftMarker() const;
    /// World x of the right edge.
    float GetRightMarker() const;
    /// World y of the top edge.
    float GetTopMarker() const;
    /// World y of the bottom edge.
    float GetBottomMarker() const;
};
