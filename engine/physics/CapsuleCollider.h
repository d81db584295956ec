#pragma once
#include "engine/physics/Collider.h"

/// A capsule (a cylinder with round ends) along one local axis.
class CapsuleCollider final : public Collider {
    DW_COMPONENT(CapsuleCollider, Collider)
public:
    /// Radius of the round ends and the cylinder.
    ColliderField<float> radius{m_fieldChanges, 0.5f};
    /// Length from end to end, the ends included (never shorter than 2 × radius).
    ColliderField<float> height{m_fieldChanges, 2.0f};
    /// The local axis it lies along: 0 x, 1 y, 2 z.
    ColliderField<int> direction{m_fieldChanges, 1};
    /// The capsule.
    Shape shape() const override;
};
