#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/EffectTrigger.h"

class EffectHelper;
class Transform;

/// A composite effect: one object whose child pieces (EffectHelper) start at times or by each
/// other's triggers, fly between stored positions and end by time, trigger or flight. Triggers
/// with an id are reported to the owner through the activated list. Time moves only when the
/// owner calls OnUpdate every frame, so a paused screen or a test controls it fully.
/// The pieces, their timings and triggers are content.
class MovEffect : public Component {
    DW_COMPONENT(MovEffect, Component)
public:
    /// The pieces (gathered from the children when content leaves it empty).
    std::vector<Ref<EffectHelper>> m_spellHelpers;
    /// Fired triggers with an id, waiting for the owner.
    std::vector<EffectTrigger> m_activatedTriggers;
    /// Seconds since the effect started (after its delay).
    float m_time = 0.0f;
    bool m_paused = false, m_bFinished = false, m_bTriggered = false;
    /// An owner-defined handle.
    int m_nHandle = 0;
    /// Seconds left before the effect starts.
    float m_fDelayTime = 0.0f;
    /// Set before the first frame, the effect plays at once (cleared on creation; a tool sets
    /// it afterwards to preview an effect).
    bool TEST = false;
    /// An owner flag the effect itself does not read.
    bool m_immediate = false;
    /// The direct children named "StartPos", "EndPos" and "LookPos", when present.
    Ref<Transform> m_startMarker, m_endMarker, m_lookAtMarker;
    /// The asset the effect was loaded from, held until Unload (none for a built effect).
    std::shared_ptr<const void> m_loadedAsset;

    /// Finds the markers, readies every piece and hands it the markers it lacks.
    void OnCreate() override;
    /// Plays at once when TEST was set.
    void OnStart() override;

    /// Starts afresh after delayTimer seconds.
    void Play(float delayTimer);
    /// Resets every piece, marks the effect finished and hides it.
    void Stop();
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    void SetDelayTime(float t) { m_fDelayTime = t; }
    /// Runs one frame; true when there was nothing to run (finished or paused).
    bool OnUpdate();

    /// Not finished and not paused.
    bool IsPlaying() const { return !m_bFinished && !m_paused; }
    bool IsFinished() const { return m_bFinished; }
    bool IsTriggered() const { return m_bTriggered; }
    bool IsImmediate() const { return m_immediate; }
    void SetImmediate(bool on) { m_immediate = on; }

    const std::vector<EffectTrigger>& GetActivatedTriggers() const { return m_activatedTriggers; }
    /// Whether a trigger with id nIndex was reported; with bRemove the first one is taken.
    bool IsTriggerActivated(int nIndex, bool bRemove);
    /// The first piece named sName, or nullptr.
    EffectHelper* GetEffectHelperByName(const std::string& sName) const;
    /// The piece at an index, or nullptr outside the array.
    EffectHelper* GetEffectHelperByIndex(int nIndex) const;

    int GetHandle() const { return m_nHandle; }
    void SetHandle(int h) { m_nHandle = h; }
    /// The name of the effect's object.
    const std::string& Name() const;

    /// Hides every piece's start and end markers.
    void HideTestNodes();
    /// Stores the flight positions in every piece.
    void SetFromToPos(const Vector3& fromPos, const Vector3& toPos);
    void SetFromPos(const Vector3& pos);
    void SetToPos(const Vector3& pos);

    /// Lets go of the asset the effect was loaded from, when it holds one.
    static void Unload(MovEffect& effect);
};
