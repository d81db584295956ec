#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CharacterEntity;
class DPResourcesManager;
class FidgetObj;
class FinishBin;
class Transform;

/// The live side of a toy on the desk, beside its FidgetObj: picked and carried along the drag
/// plane by a trader, dropped, landed when inside the desk area, and flown into a bin at the end
/// of the round. Until the desk has physics, the body is a velocity this component integrates
/// itself; a body with gravity on rests where it was let go.
class LiveFidget : public Component {
public:
    /// World z of the drag plane.
    static constexpr float DRAG_Z = -6.15f;

    /// Offset added to the pointer point; zero after a pick.
    Vector3 m_mouseOffset{0.0f};
    /// Depth of the current carry.
    float m_zCoord = -1.0f;
    /// Released at least once.
    bool m_isDirty = false;
    /// Landed on the desk; never cleared in a round.
    bool m_isSendOut = false;
    /// On its way to, or in, a bin.
    bool m_isFinished = false;
    /// Local position and angles at creation and at each pick.
    Vector3 m_orgPos{0.0f}, m_orgRot{0.0f};
    /// Being carried (or flown to the bin).
    bool m_isMouseDown = false;
    /// Game time of the pick (shifted for the bin flight).
    float m_timeSinceMouseDown = 0.0f;
    /// The press point in screen pixels: where the carry started.
    Vector3 m_mouseDownSP{0.0f};
    /// The trader who created the toy.
    Ref<CharacterEntity> m_owned;

    /// The body: velocity, gravity, kinematic flag, collider switch.
    Vector3 m_velocity{0.0f};
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_colliderEnabled = true;

    /// The live part of a toy, or none for a template or a missing toy.
    static LiveFidget* Of(const FidgetObj* fidgetObj);
    /// A live toy made by the catalogue from a template under a parent, at a world point.
    static FidgetObj* Create(const DPResourcesManager& catalogue, const FidgetObj& prefab,
                             Transform* parent, const Vector3& position);
    /// The toy's catalogue side.
    FidgetObj* fidget() const;

    /// A trader picks the toy; false when the pick is refused.
    bool OnMouseDownT();
    /// One frame of carrying toward a screen point; true when an automatic carry arrived.
    bool OnFakeMouseDrag(const Vector3& screenDesc);
    /// The trader releases the toy; it lands when it lies inside the desk.
    void OnMouseUpT();
    /// The round director's desk test for this toy.
    bool IsInDesk() const;
    /// The toy lands (once).
    void SetSendOut();
    /// The toy flies into a bin: its owner's when cancelled, else the other trader's.
    void MoveToBin(bool isDraw);
    /// Plays the toy's end-of-round animation, when it has one.
    void CheckFinalBehavior();

    /// A screen point carried onto the drag plane.
    Vector3 GetWPFromSP(const Vector3& sp) const;
    /// The same, by its other name.
    Vector3 GetWorldPos(const Vector3& screenPos) const { return GetWPFromSP(screenPos); }
    /// The pointer carried onto the drag plane.
    Vector3 GetMouseWorldPos() const;
    /// The screen point of the body, z 0.
    Vector3 GetScreenPos() const;
    /// Game time since the pick, or -1 when not carried.
    float GetTimeSinceMouseDown() const;

    void OnFrame() override;

private:
    Routine FlyToBin(Ref<FinishBin> bin, Vector3 target);
    void StopBody();
};
