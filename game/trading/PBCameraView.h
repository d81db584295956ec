#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CanvasScaler;
class Transform;

/// The trading scene's camera framings, and the glide of the camera toward the current one.
/// The in-game and collect framings are fitted to the screen's shape: each places the camera so
/// that its stage (what must show) fills the view's limiting dimension, inside a margin and clear
/// of the screen the heads-up display keeps for itself; where the authored framing already does
/// that without leaving much room (the shape it was made for), it is kept exactly. The other
/// framings keep their authored offsets from those two, scaled with the distance. Framings look
/// straight along +z.
class PBCameraView : public Component {
    DW_COMPONENT(PBCameraView, Component)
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

    /// What a fitted framing must show: a box on a plane facing the camera.
    struct Stage {
        /// The plane's world z.
        float depth = 0.0f;
        /// The world x and y ranges that must show; an empty box keeps the authored framing.
        Vector2 min{0.0f}, max{0.0f};
        /// Above 0: everything up to this world x stays left of the meter.
        float besideMeter = 0.0f;
        /// The box's bottom stays above the strip and the hint bar.
        bool aboveStrip = false;
        /// The box's top stays below the home page's title.
        bool belowTitle = false;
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
    /// The round's stage (the in-game view; the home views follow it) and the closing's (the
    /// collect view; the win view follows it).
    Stage m_playStage, m_closingStage;
    /// The heads-up display's scaler and what it keeps, in its canvas units: the strip's height
    /// along the bottom, the hint bar's top above it (the hint may lie in the margin over the
    /// strip, never over a button), the meter's width with its inset and gap on the right, and
    /// how far down from the top the home page's title reaches. A banner's bottom inset comes
    /// under all of them (the canvases stand on it).
    Ref<CanvasScaler> m_hudScaler;
    float m_stripHeight = 0.0f, m_hintTop = 0.0f, m_meterWidth = 0.0f, m_titleHeight = 0.0f;
    /// Share of the screen's width and height kept free round a stage.
    float m_margin = 0.05f;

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
    /// The camera position that shows a stage on a w x h screen for a vertical field of view (in
    /// degrees), with the engine's bottom inset (a banner) kept free: `from` itself where it
    /// shows the stage and stands at most 5 % farther back than the closest fit; else the
    /// closest distance at which the stage fits, x at `from`'s and y moved from `from`'s only as
    /// far as the fit needs.
    Vector3 Fit(const Stage& stage, int w, int h, float fov, Vector3 from) const;
    /// Fits the framings to a w x h screen and the current bottom inset; the current target
    /// follows.
    void FitViews(int w, int h);
    /// The screen shape the framings were authored for, width to height.
    static constexpr int AUTHORED_W = 9, AUTHORED_H = 16;
    /// The in-game view fitted to an authored-shape screen as wide as the current one, over the
    /// current fit, in distance to the play stage: exactly 1 on an authored-shape screen, below 1
    /// where the view stands farther back. A share of the screen times this covers as much of
    /// the desk as it does on the authored shape.
    float IngameZoom() const;
    /// How far the fitted in-game view shows past that authored-shape one's bottom (x) and top
    /// (y) edges, in world units on any plane facing the camera: exactly 0 on an authored-shape
    /// screen, negative where it shows less.
    Vector2 IngameOverreach() const;
    /// Folds each angle above 180 into the negative range.
    static Vector3 GetNegativeAngle(const Vector3& angles);

private:
    /// What a stage needs on a screen: the least half height of the view on its plane, and the
    /// band of the view's height (shares from the bottom) its box must lie in.
    struct Need {
        float halfH, bottom, top;
    };
    Need NeedOf(const Stage& stage, int w, int h, float fromX) const;
    /// Whether a camera at `at` shows the stage's top inside its band.
    bool ShowsTop(const Stage& stage, int w, int h, float fov, Vector3 at) const;

    /// The framings as authored, which fitting starts from, and the screen and inset last
    /// fitted to.
    CameraView m_authoredIngame, m_authoredGetObj;
    CameraView m_authoredHome, m_authoredHomeVip, m_authoredWin;
    int m_fitWidth = -1, m_fitHeight = -1, m_fitInset = -1;
    /// The in-game view's position fitted to an authored-shape screen as wide as the last one.
    Vector3 AuthoredShapeIngamePos() const;
    float FieldOfView() const;
};
