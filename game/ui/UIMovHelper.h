#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// A sliding part of a page: it moves between its shown and its hidden position, switched and
/// stepped by its page.
class UIMovHelper : public Component {
public:
    /// Target state: true slides the part to its hidden position.
    bool m_bHide = false;
    /// 1 is shown, 0 is hidden.
    float m_fTransitionFactor = 0.0f;
    /// Velocity state of the smoothing.
    float m_fVelocity = 0.0f;
    /// Smoothing time in seconds.
    float m_fSmoothDampTime = 0.25f;
    /// An editor setting the motion does not read.
    float m_fMaxSpeed = 1000.0f;
    /// The shown local position.
    Vector3 m_vOrgPosition{0.0f};
    /// The hidden local position before the direction factor.
    Vector3 m_vOrgHidePosition{0.0f};
    /// Per-axis factor of the hidden position.
    Vector3 m_dir{1.0f, 1.0f, 1.0f};
    /// The positions have been taken.
    bool m_bSetUp = false;

    /// Per-axis factor of the hidden position.
    Vector3 Dir() const { return m_dir; }
    void SetDir(const Vector3& d) { m_dir = d; }
    /// Takes the positions once: shown = here; hidden = here plus the "markerOut" child's offset.
    void OnCreate() override;
    /// One step toward the target state (the page calls it every frame).
    void OnUpdate();
    /// Jumps to the hidden position with the factor at 0.
    void ResetMe();
    /// Slides in (true) or out (false).
    void Show(bool bShow) { m_bHide = !bShow; }
    /// Whether it is sliding in or in.
    bool IsShowing() const { return !m_bHide; }
    /// The hidden local position before the direction factor.
    Vector3 GetOrgHidePosition() const { return m_vOrgHidePosition; }

private:
    Vector3 HiddenPosition() const { return m_vOrgHidePosition * m_dir; }
};
