#pragma once
#include "game/ui/UIMovHelperBase.h"

/// A sliding part of a page: it moves between its shown and its hidden position, switched and
/// stepped by its page. Its hidden position is scaled per axis by a direction factor.
class UIMovHelper : public UIMovHelperBase {
    DW_COMPONENT(UIMovHelper, UIMovHelperBase)
public:
    /// Per-axis factor of the hidden position.
    Vector3 m_dir{1.0f, 1.0f, 1.0f};

    /// Per-axis factor of the hidden position.
    Vector3 Dir() const { return m_dir; }
    void SetDir(const Vector3& d) { m_dir = d; }
    /// One step toward the target state (the page calls it every frame).
    void OnUpdate() { Step(); }
    /// The hidden local position before the direction factor.
    Vector3 GetOrgHidePosition() const { return m_vOrgHidePosition; }

protected:
    Vector3 HiddenPosition() const override { return m_vOrgHidePosition * m_dir; }
};
