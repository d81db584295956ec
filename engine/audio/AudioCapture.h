#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SourceVoices.h"

/// An audio output that mixes the game's sound into memory as well, for a recording: each
/// frame it writes the samples of the game time that frame covered, so the sound follows the
/// frames exactly however long they took to draw. The device output it wraps (the speakers, or
/// the null output) plays on as before; pausing pauses both, and a paused stretch is silence.
class AudioCapture final : public AudioOutput {
public:
    /// Captures at a rate and channel count, beside the output that was playing.
    AudioCapture(std::unique_ptr<AudioOutput> device, int sampleRate, int channels);

    void SetPaused(bool paused) override;
    void Update() override;

    /// The interleaved samples mixed since the last call, handed over.
    std::vector<float> TakeSamples();
    /// Output frames per second.
    int sampleRate() const { return m_mixer.sampleRate(); }
    /// Channels per frame.
    int channels() const { return m_mixer.channels(); }

private:
    std::unique_ptr<AudioOutput> m_device;
    AudioMixer m_mixer;
    SourceVoices m_voices;
    long long m_written = 0;  // frames mixed since the start
    std::vector<float> m_pending;
};
