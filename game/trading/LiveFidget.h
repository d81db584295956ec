#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

class CharacterEntity;
class Collider;
class DPResourcesManager;
class FidgetObj;
class FidgetNode;
class FinishBin;
class MeshRenderer;
class Rigidbody;
class Transform;

/// The live side of a toy on the desk, beside its FidgetObj: picked and carried along the drag
/// plane by a trader, dropped, landed when inside the desk area (or on touching a "Block"),
/// pushed around by touch once landed, and flown into a bin at the end of the round. It moves
/// by its rigid body: the carry steers the body's velocity, a released toy falls onto the desk.
/// A toy let go where another already lies glides to the nearest clear spot before it falls, so
/// no toy ever hides another; a player's toy let go off the desk flies back into its card. A
/// landed toy of the player pushed off the desk toward the strip is taken back the same way
/// while the round takes picks; any other shakes and stays.
class LiveFidget : public Component {
    DW_COMPONENT(LiveFidget, Component)
public:
    /// World z of the drag plane.
    static constexpr float DRAG_Z = -6.15f;
    /// Size of the box collider a toy gets when its model has no collider of its own.
    static constexpr float DEFAULT_SIZE_XY = 0.6f;
    static constexpr float DEFAULT_SIZE_Z = 0.35f;
    /// Seconds a toy let go off the desk takes to fly back into its card.
    static constexpr float RETURN_TIME = 0.4f;
    /// Shortest time between two toys' landing knocks.
    static constexpr float LAND_GAP = 0.08f;
    /// Its size on arrival at the card, as a share of its own.
    static constexpr float RETURN_SCALE = 0.45f;
    /// Room left between a toy settling beside another and that one.
    static constexpr float SETTLE_GAP = 0.03f;
    /// The shake of a landed toy pushed off the desk that may not be taken back: seconds,
    /// wobbles a second and top sideways speed.
    static constexpr float SHAKE_TIME = 0.4f;
    static constexpr float SHAKE_HZ = 7.5f;
    static constexpr float SHAKE_SPEED = 2.5f;

    /// The toy's renderer, collider and body, found among its children (a body and a box
    /// collider are added when the model has none).
    Ref<MeshRenderer> m_meshRenderer;
    Ref<Collider> m_collider;
    Ref<Rigidbody> m_rgBody;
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

    /// The live part of a toy, or none for a template or a missing toy.
    static LiveFidget* Of(const FidgetObj* fidgetObj);
    /// A live toy made by the catalogue from a template under a parent, at a world point.
    static FidgetObj* Create(const DPResourcesManager& catalogue, const FidgetObj& prefab,
                             Transform* parent, const Vector3& position);
    /// The toy's catalogue side.
    FidgetObj* fidget() const;

    /// Finds the renderer, collider and body; a mesh collider takes the renderer's mesh.
    void OnCreate() override;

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
    /// The toy counts twice in the bin.
    void SetDouble();
    /// Whether the toy's collider takes part in physics (off while carried or flying).
    bool IsColliderEnabled() const;
    /// The toy is flying back into its card (it never landed and leaves the desk).
    bool IsReturning() const { return m_returning; }
    /// The toy is gliding clear of the toys it was let go over, before it falls.
    bool IsSettling() const { return m_settling; }
    /// The toy is shaking: it was pushed off the desk but may not be taken back.
    bool IsShaking() const { return m_shaking; }
    /// Half the toy's extent in world x and y as it lies now: its collider, turned and scaled.
    Vector2 HalfFootprint() const;
    /// The nearest point to `want` where a footprint of half size `half` overlaps none of the
    /// `taken` rectangles (with SETTLE_GAP to spare): `want` itself when it is clear, else the
    /// first clear point on rings of growing radius round it whose centre lies in `area`;
    /// `want` when there is none within reach.
    static Vector2 FindFreeSpot(Vector2 want, Vector2 half, const std::vector<Rect>& taken,
                                const Rect& area);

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
    /// The rigid body, looked up on the toy when missing.
    Rigidbody* GetRgBody();

    /// A landed toy is picked by the player's hand and pushed by the touch.
    void OnTouchDown() override;
    void OnTouchDrag() override;
    void OnTouchUp() override;
    /// A released toy that touches a "Block" lands.
    void OnCollisionEnter(const Collision& c) override;

private:
    Routine FlyToBin(Ref<FinishBin> bin, Vector3 target, Vector3 targetScale);
    /// Flies the toy back into its strip card and destroys it there.
    void ReturnTo(FidgetNode* card);
    Routine FlyBack(Ref<FidgetNode> card);
    Routine GlideTo(Vector2 spot);
    Routine Shake();
    /// The pointer lies below the desk, on the player's side toward the strip.
    bool FingerOffDesk() const;
    /// A landed toy pushed off the desk: back into its card when the player may take it back,
    /// else a shake.
    void TakeBackOrShake();
    /// A landed toy let go over others moves clear of them first.
    void SettleClear();
    /// The player's own card for this toy, when it is one the strip shows.
    FidgetNode* HomeCard() const;
    void Validate();
    void StopBody();
    /// Ends a hold, by the carrier or by a push: the body falls again and its landing counts.
    void LetGo();
    void SetColliderEnabled(bool on);
    bool PlayerHitsButton() const;
    CharacterEntity* PlayerTrader() const;
    bool m_touchHeld = false;
    bool m_returning = false;
    bool m_settling = false;
    bool m_shaking = false;
    /// Where a settling toy is gliding to (world x, y).
    Vector2 m_settleSpot{0.0f};
};
