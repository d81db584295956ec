#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/ZevOnValidate.h"

class ParticleSystem;
class Transform;

/// A group of particle systems played as one effect, optionally following an object. The
/// effect shows while any of its particle systems plays and hides itself once none does.
class CombineEffect : public ZevOnValidate {
    DW_COMPONENT(CombineEffect, ZevOnValidate)
public:
    /// The effect is playing.
    bool m_isPlaying = false;
    /// Every particle system among the effect's children (gathered when validated).
    std::vector<Ref<ParticleSystem>> m_particles;
    /// The object followed while playing, or none.
    Ref<Transform> m_followObj;
    /// Offset from the followed object.
    Vector3 m_offsetPos{0.0f};
    /// Seconds (real time) a play lasts when the effect has no particle system at all.
    float m_duration = 1.0f;

    /// Gathers the particle systems below the effect.
    bool OnValidate() override;
    /// Gathers them when no one has yet.
    void OnCreate() override;

    /// Plays at followObj's position + pos (or at pos without one); ignored while playing.
    void Play(const Vector3& pos, Transform* followObj);
    /// Plays where the effect stands; ignored while playing.
    void Play();
    /// Stops emitting when playing, or always with reset; live particles run out.
    void Stop(bool reset);
    /// Whether the effect is playing.
    bool IsPlaying() const { return m_isPlaying; }

    void OnFrame() override;

private:
    void Begin();
    void ResetMe();
    bool AnyParticlePlaying() const;
    void GatherParticles();
    float m_timer = 0.0f;
};
