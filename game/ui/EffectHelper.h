#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/EffectRules.h"
#include "game/ui/EffectSoundTrigger.h"
#include "game/ui/EffectTrigger.h"

class MovEffect;
class ParticleSystem;
class Transform;

/// One piece of a composite effect (MovEffect): its own particle system, started at a time
/// into the effect or when another piece triggers it, flying from a start to an end position
/// while it plays, and ended by time, by a trigger or when its flight completes. It advances
/// only when its effect's update runs it.
class EffectHelper : public Component, public EffectRules {
    DW_COMPONENT(EffectHelper, Component)
public:
    /// The name triggers find the piece by.
    std::string m_name;
    START m_startType = START::Time;
    float m_startTime = 0.0f;
    END m_endType = END::Time;
    float m_endTime = 1.0f;
    /// Multiplies the local scale at set-up.
    Vector3 m_scale{1.0f, 1.0f, 1.0f};
    /// Which stored position each end of the flight uses.
    loc m_from = loc::Invalid, m_to = loc::Invalid;
    /// x: flight speed (progress per second); y: its change per second.
    Vector2 m_vMovementFactor{1.0f, 0.0f};
    bool m_started = false, m_running = false, m_triggered = false, m_endTriggered = false;
    /// Seconds since the piece started (or since it was triggered, while waiting).
    float m_timer = 0.0f;
    /// Flight progress: 0 at the start position, 1 at the end position.
    float m_movementTimer = 0.0f;
    float m_movementFactor = 1.0f, m_movementFactorAcc = 0.0f;
    /// The stored world positions.
    Vector3 m_fromPos{0.0f}, m_toPos{0.0f};
    float m_timeScaler = 1.0f;
    /// Seconds between being triggered and starting, for a piece that starts by trigger.
    float m_stateTime = 0.0f;
    Ref<Transform> m_startMarker, m_endMarker, m_lookAtMarker;
    std::vector<EffectTrigger> m_triggers;
    std::vector<EffectSoundTrigger> m_soundTriggers;
    /// The particle system on the piece's own object (a piece without one plays while it runs).
    Ref<ParticleSystem> m_effect;
    float m_playerZOffest = 5.0f;

    /// Takes its particle system and stops it; hides its markers.
    void OnCreate() override;

    /// Runs the piece one frame; true once it has finished.
    bool OnUpdate(MovEffect& owned);
    /// Readies the piece for its first run: scale, flight speed, triggers.
    void SetUp();
    /// Back to idle: timers, flags, triggers and particles reset.
    void Stop();
    void SetFromToPos(const Vector3& fromPos, const Vector3& toPos) {
        m_fromPos = fromPos;
        m_toPos = toPos;
    }
    void SetFromPos(const Vector3& pos) { m_fromPos = pos; }
    void SetToPos(const Vector3& pos) { m_toPos = pos; }
    /// The flight's two ends after m_from and m_to; answers true.
    virtual bool GetPositionFromLoc(Vector3& fromPos, Vector3& toPos);
    /// Hides the start and end markers.
    void HideMarkers();

private:
    void Begin();
    bool ParticlesLive() const;
    void Fire(EffectTrigger& trigger, MovEffect& owned);
    void TriggerPass(MovEffect& owned);
    void SoundPass();
    void EndPass(MovEffect& owned, float dt);
};
