/*
 * Plays the engine's sound through an SDL audio device. SDL's audio thread pulls samples from the
 * mixer through Callback, while Update syncs the voices into that same mixer.
 */
#include "engine/platform/sdl/SdlAudioOutput.h"

#include "engine/platform/sdl/SdlLibrary.h"

#include "engine/core/Engine.h"

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Create(std::string& error) {
    if (!SdlLibrary::Load(error)) return nullptr;
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = Sdl().SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    // Format changes aren't allowed below, so SDL converts if needed and Callback can rely on
    // floats.
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = out.get();
    out->m_device = Sdl().SDL_OpenAudioDevice(
        nullptr, 0, &want, &have,
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (out->m_device == 0) {
        error = Sdl().SDL_GetError();
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so the mixer exists before Callback first uses it. Rate and
    // channels come from have, as they may differ from want.
    out->m_mixer = std::make_unique<AudioMixer>(have.freq, have.channels);
    Sdl().SDL_PauseAudioDevice(out->m_device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callbacks before m_mixer is destroyed.
    if (m_device) Sdl().SDL_CloseAudioDevice(m_device);
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int len) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // len is in bytes: 8192 in stereo gives 8192 / (4 * 2) = 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * out->m_mixer->channels());
    out->m_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::SetPaused(bool paused) {
    AudioOutput::SetPaused(paused);
    m_mixer->SetPaused(paused);
}

void SdlAudioOutput::Update() {
    Engine& engine = Engine::Get();
    m_voices.Sync(engine, *m_mixer, PlaybackTime(engine.clock().unscaledTimeD()));
}
