/*
 * Feeds an SDL audio device from a mixer, with work split over two threads: SDL's audio thread
 * pulls samples through the callback, while Update on the game's side starts, adjusts and stops
 * voices. A voice is identified by its source's address, and `m_started` remembers which play of
 * that source it belongs to.
 */
#include "engine/platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <unordered_set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Create(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = out.get();
    out->m_device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (out->m_device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so the callback cannot run before the next line; the mixer it
    // dereferences must exist by then. It takes `have`, not `want`, because the device may choose
    // its own rate and channel count, say 48000 Hz for the 44100 asked.
    out->m_mixer = std::make_unique<AudioMixer>(have.freq, have.channels);
    SDL_PauseAudioDevice(out->m_device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing the device ends the callbacks before the mixer member is freed.
    if (m_device) SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int len) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // SDL counts bytes, the mixer frames: 8192 bytes of stereo float are 8192 / (4 * 2) = 1024
    // frames.
    const int frames = len / static_cast<int>(sizeof(float) * out->m_mixer->channels());
    out->m_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::SetPaused(bool paused) {
    AudioOutput::SetPaused(paused);
    m_mixer->SetPaused(paused);
}

void SdlAudioOutput::Update() {
    Engine& engine = Engine::Get();
    const double now = PlaybackTime(engine.clock().unscaledTimeD());
    std::unordered_set<const void*> seen;
    for (AudioSource* src : engine.FindObjectsOfType<AudioSource>()) {
        const uint64_t id = reinterpret_cast<uintptr_t>(src);
        if (!src->enabled() || !src->isPlaying()) continue;
        seen.insert(src);
        // A muted source keeps its voice running at volume 0, so unmuting picks up mid-clip.
        const AudioMixer::VoiceParams params{src->mute ? 0.0f : std::max(0.0f, src->volume),
                                             src->pitch, src->loop};
        auto it = m_started.find(src);
        // A changed play count catches a source restarted between two updates.
        if (it == m_started.end() || it->second != src->playCount()) {
            // A new Play: start where the source says it is (a delayed one later).
            const double offset = now - src->startsAt();
            // Elapsed time becomes clip time through the pitch: 0.5 s ago at pitch 2 starts 1.0 s
            // into the clip. A negative offset is a delay still to wait and stays unscaled.
            m_mixer->Start(id, src->clip, offset > 0 ? offset * src->pitch : offset, params);
            m_started[src] = src->playCount();
        } else {
            m_mixer->Update(id, params);
        }
    }
    // Ends voices of sources the loop above did not see. Their pointers serve only as keys here,
    // as the source may be destroyed.
    for (auto it = m_started.begin(); it != m_started.end();) {
        if (!seen.count(it->first)) {
            m_mixer->Stop(reinterpret_cast<uintptr_t>(it->first));
            it = m_started.erase(it);
        } else {
            ++it;
        }
    }
}
