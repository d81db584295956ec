#pragma once
#include "engine/physics/Collider.h"

/// A ball around its centre; the largest axis of the object's scale sets its size.
class SphereCollider final : public Collider {
    DW_COMPONENT(SphereCollider, Collider)
public:
    /// Radius before scaling.
    ColliderField<float> radius{m_fieldChanges, 0.5f};
    /// The ball.
    Shape shape() const override;
};
