#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

/// A group of particle systems played as one effect, optionally following an object. Until the
/// particle systems exist, a play lasts m_duration seconds, as long as its particles would.
class CombineEffect : public Component {
public:
    /// The effect is playing.
    bool m_isPlaying = false;
    /// The object followed while playing, or none.
    Ref<Transform> m_followObj;
    /// Offset from the followed object.
    Vector3 m_offsetPos{0.0f};
    /// Seconds one play lasts.
    float m_duration = 1.0f;

    /// Plays at followObj's position + pos (or at pos without one); ignored while playing.
    void Play(const Vector3& pos, Transform* followObj);
    /// Plays where the effect stands; ignored while playing.
    void Play();
    /// Stops when playing, or always with reset.
    void Stop(bool reset);
    /// Whether the effect is playing.
    bool IsPlaying() const { return m_isPlaying; }

    void OnFrame() override;

private:
    void Begin();
    void ResetMe();
    float m_timer = 0.0f;
};
