#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

/// One named sound: its recording, base volume and pitch with random spreads, and the source
/// it plays on.
class SoundDesc {
public:
    /// The name the sound is asked for by.
    std::string name;
    /// The recording.
    std::shared_ptr<const AudioClip> clip;
    /// Base volume.
    float volume = 1.0f;
    /// Width of the random volume spread, as a fraction.
    float volumeVariance = 0.0f;
    /// Base pitch.
    float pitch = 1.0f;
    /// Width of the random pitch spread, as a fraction.
    float pitchVariance = 0.0f;
    /// Where the sound plays.
    Ref<AudioSource> source;

    /// Plays on the source with a volume factor, after a delay (0 or less: now), looping or
    /// not; then resets the one-shot pitch factor. Without `vary` the random spreads are left
    /// out and the game's random sequence is not drawn from.
    void Play(float vFactor, float delay, bool loop, bool vary = true);
};
