#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// The slide both sliding parts share: shown where it was created, hidden at its "markerOut"
/// child's offset, and smoothed between the two. Subclasses say who steps it and where hidden is.
class UIMovHelperBase : public Component {
    DW_COMPONENT(UIMovHelperBase, Component)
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
    /// The hidden local position (before any direction factor).
    Vector3 m_vOrgHidePosition{0.0f};
    /// The positions have been taken.
    bool m_bSetUp = false;

    /// Takes the positions once: shown = here; hidden = here plus the "markerOut" child's offset.
    void OnCreate() override;
    /// Jumps to the hidden position with the factor at 0.
    void ResetMe();
    /// Slides in (true) or out (false).
    void Show(bool bShow) { m_bHide = !bShow; }
    /// Whether it is sliding in or in.
    bool IsShowing() const { return !m_bHide; }

protected:
    /// One step toward the target state.
    void Step();
    /// Where the part rests when hidden.
    virtual Vector3 HiddenPosition() const { return m_vOrgHidePosition; }
};
