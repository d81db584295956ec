#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

/// The trading scene's camera framings, and the glide of the camera toward the current one.
class PBCameraView : public Component {
public:
    /// One framing: a local pose of the camera and how fast the camera glides into it.
    struct CameraView {
        std::string Name;
        Vector3 LocalPos{0.0f};
        /// Local Euler angles in degrees.
        Vector3 LocalAngle{0.0f};
        /// Higher is faster: the smoothing times are divided by it.
        float SpeedFactor = 1.0f;
        bool ShouldUpdateValue = false;
        bool ShouldApplyValue = false;
    };

    /// The camera being moved.
    Ref<Transform> m_camera;
    CameraView m_homeView, m_homeVipView, m_winView, m_getObjView, m_ingameView;
    /// The camera's pose on creation.
    CameraView m_orgView;
    /// The current target.
    CameraView m_view;
    /// Smoothing velocities of position and angles.
    Vector3 m_vel{0.0f}, m_rotVel{0.0f};
    /// Remaining hold time after a snap.
    float m_timer = 0.0f;

    void OnCreate() override;
    void OnLateFrame() override;

    /// Target the home view; the camera snaps 2 units behind it so that it glides in.
    void Home();
    /// Target the VIP home view.
    void HomeVip() { m_view = m_homeVipView; }
    /// Target the in-game view.
    void OnGameStart() { m_view = m_ingameView; }
    /// Target the collect view.
    void GetObj() { m_view = m_getObjView; }
    /// Target the win view.
    void Win() { m_view = m_winView; }
    /// Snap to a view and hold it 1.25 s; the target stays, at the view's speed.
    void SetView(const CameraView& view);
    /// The camera's local position is within 0.1 of the target's.
    bool IsMoveDone() const;
    /// The angle differences (folded into (-180, 180]) are shorter than 25 degrees.
    bool IsRotateDone() const;
    /// Both.
    bool IsFinished() const { return IsMoveDone() && IsRotateDone(); }
    /// Folds each angle above 180 into the negative range.
    static Vector3 GetNegativeAngle(const Vector3& angles);
};
