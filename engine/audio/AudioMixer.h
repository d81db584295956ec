#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

/// Mixes playing voices into interleaved float frames for a device. The game thread starts,
/// updates and stops voices; the device thread calls Mix. Clips are resampled by their pitch
/// and rate with linear interpolation. A limiter on the sum keeps overlapping voices below full
/// scale: it turns the whole mix down for a moment rather than clipping, and leaves a mix that
/// stays under its ceiling untouched. On two channels a voice's pan moves it toward a side: the
/// near side keeps the voice's full volume and the far side falls away along an equal-power
/// curve, so a centred voice sounds as in mono and a panned one is never louder than it.
class AudioMixer {
public:
    /// How one voice sounds.
    struct VoiceParams {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        /// Place in a stereo field: -1 hard left, 0 centre, 1 hard right (ignored in mono).
        float pan = 0.0f;
    };

    /// A mixer for a device's rate and channel count.
    AudioMixer(int sampleRate, int channels);

    /// Starts a voice (replacing one with the same id) at an offset into the clip in seconds;
    /// a negative offset starts it that much later.
    void Start(uint64_t id, std::shared_ptr<const AudioClip> clip, double offsetSeconds,
               const VoiceParams& params);
    /// Changes a voice's volume, pitch or looping.
    void Update(uint64_t id, const VoiceParams& params);
    /// Stops a voice.
    void Stop(uint64_t id);
    /// Whether a voice is still sounding (or waiting to start).
    bool IsActive(uint64_t id) const;
    /// Ids of the voices still sounding.
    std::vector<uint64_t> ActiveVoices() const;
    /// Silences everything and holds every voice where it is.
    void SetPaused(bool paused);
    /// Writes `frames` frames of interleaved samples.
    void Mix(float* out, int frames);

    /// The loudest sample the mixer writes, a little under full scale.
    static constexpr float kCeiling = 0.97f;

    /// Output frames per second.
    int sampleRate() const { return m_rate; }
    /// Output channels.
    int channels() const { return m_channels; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip samples
        long long wait = 0;     // output frames before it starts
        VoiceParams params;
    };

    void Limit(float* out, int frames);

    std::vector<std::pair<uint64_t, Voice>>::iterator Find(uint64_t id);

    mutable std::mutex m_mutex;
    // In the order they started: voices are summed in that order, so a mix is the same from run
    // to run (an order by id would follow where the sources happen to lie in memory).
    std::vector<std::pair<uint64_t, Voice>> m_voices;
    int m_rate, m_channels;
    bool m_paused = false;
    float m_gain = 1.0f;  // the limiter's gain, carried across Mix calls
};
