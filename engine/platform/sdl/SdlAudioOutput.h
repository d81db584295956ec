#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

/// Plays the engine's audio sources on an SDL audio device. Each frame the playing sources are
/// matched with mixer voices: a new Play starts a voice at the source's position (a delayed one
/// waits its time), volume, pitch and looping follow the source, and a stopped, muted away or
/// destroyed source's voice ends. The global pause silences the device and holds every voice.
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
    std::unordered_map<const void*, uint64_t>
        m_started;  // source -> its play count that has a voice
};
