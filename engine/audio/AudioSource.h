#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

/// Plays a clip: volume, pitch, loop, play now or after a delay, stop. Playback position is
/// kept against the audio output's playback clock (real time less the time spent in the global
/// pause), so it reads the same with or without a device.
class AudioSource : public Component {
    DW_COMPONENT(AudioSource, Component)
public:
    /// The clip to play.
    std::shared_ptr<const AudioClip> clip;
    /// Loudness, 0..1.
    float volume = 1.0f;
    /// Playback speed (1 = as recorded).
    float pitch = 1.0f;
    /// Starts again at the end.
    bool loop = false;
    /// Where it sounds from left (-1) to right (1); 0 is the middle.
    float pan = 0.0f;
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
    /// Counts Play calls, so an output can tell a restart from a sound still playing.
    uint64_t playCount() const { return m_playCount; }
    /// Playback-clock seconds the current play starts at (later than now while delayed).
    double startsAt() const { return m_startAt; }

    /// A deactivated source falls silent.
    void OnDisable() override { m_playing = false; }

private:
    double Now() const;

    bool m_playing = false;
    double m_startAt = 0.0;  // playback-clock time the clip starts at
    uint64_t m_playCount = 0;
};
