#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SourceVoices.h"

/// Plays the engine's audio sources on an SDL audio device: each frame the playing sources are
/// matched with the mixer's voices (SourceVoices). The global pause silences the device and
/// holds every voice.
class SdlAudioOutput final : public AudioOutput {
public:
    /// Opens the default device; nullptr with the reason in `error` when none opens.
    static std::unique_ptr<SdlAudioOutput> Create(std::string& error);
    ~SdlAudioOutput() override;

    void SetPaused(bool paused) override;
    void Update() override;

    /// The mixer feeding the device.
    AudioMixer& mixer() { return *m_mixer; }

private:
    SdlAudioOutput() = default;
    static void Callback(void* self, uint8_t* stream, int len);

    uint32_t m_device = 0;
    std::unique_ptr<AudioMixer> m_mixer;
    SourceVoices m_voices;
};
