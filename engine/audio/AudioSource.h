#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

/// Plays a clip: volume, pitch, loop, play now or after a delay, stop. Playback position is
/// kept against the engine's unscaled time, so it reads the same with or without a device.
class AudioSource : public Component {
public:
    /// The clip to play.
    std::shared_ptr<const AudioClip> clip;
    /// Loudness, 0..1.
    float volume = 1.0f;
    /// Playback speed (1 = as recorded).
    float pitch = 1.0f;
    /// Starts again at the end.
    bool loop = false;
    /// Silences the source without stopping it.
    bool mute = false;

    /// Plays the clip from the start.
    void Play() { PlayDelayed(0.0f); }
    /// Plays the clip from the start after a delay in seconds.
    void PlayDelayed(float delay);
    /// Stops playback.
    void Stop() { m_playing = false; }
    /// Whether the clip is (or is about to be) playing.
    bool isPlaying() const;
    /// Seconds into the clip (0 before a delayed start).
    float time() const;

private:
    bool m_playing = false;
    double m_startAt = 0.0;  // unscaled engine time the clip starts at
};
