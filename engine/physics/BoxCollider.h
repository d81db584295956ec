#pragma once
#include "engine/physics/Collider.h"

/// A box around its centre, in the object's own axes.
class BoxCollider final : public Collider {
    DW_COMPONENT(BoxCollider, Collider)
public:
    /// Full size along each local axis.
    ColliderField<Vector3> size{m_fieldChanges, Vector3(1.0f)};
    /// The box.
    Shape shape() const override;
};
