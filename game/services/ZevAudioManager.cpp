#include "game/services/ZevAudioManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/render/Camera.h"
#include "game/services/ZevMusicSave.h"

namespace Zev {

namespace {
// The manager's shared values, one set per engine.
struct Shared {
    Ref<ZevAudioManager> instance;
    float volumeFactor = 1.0f;
    float pitchFactor = 1.0f;
};
Shared& Current() {
    return Engine::Get().Service<Shared>();
}
}  // namespace

Ref<ZevAudioManager>& ZevAudioManager::instance() {
    return Current().instance;
}
float& ZevAudioManager::m_volumeFactor() {
    return Current().volumeFactor;
}
float& ZevAudioManager::PITCH_FACTOR() {
    return Current().pitchFactor;
}

void ZevAudioManager::OnCreate() {
    if (instance() && instance().get() != this) {
        // The newcomer destroys its own object and leaves instance() alone, so the live manager
        // keeps its pool and loops.
        engine().Destroy(gameObject());
        return;
    }
    instance() = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void ZevAudioManager::OnStart() {
    // A newcomer that gave way to the live manager is gone at the end of this frame.
    if (gameObject()->destroyRequested()) return;
    instance() = this;
    for (int i = 0; i < POOL_SIZE; ++i)
        m_audioSources.emplace_back(gameObject()->AddComponent<AudioSource>());
}

void ZevAudioManager::OnDestroy() {
    // A newcomer that gave way must not clean up, because StopAllSounds works on the live manager.
    // The loops are stopped before the reset, as StopAllSounds does nothing without an instance.
    if (instance().get() != this) return;
    StopAllSounds();
    instance().reset();
}

void ZevAudioManager::Play(const std::string& sound, float factor, float delay, bool loop,
                           float pan) {
    if (!ZevMusicSave::SoundIsOn() || !instance()) return;
    instance()->PlayNamed(sound, factor, delay, loop, true, pan);
}

void ZevAudioManager::PlayCue(const std::string& sound, float factor, float minGap, float pan) {
    if (!ZevMusicSave::SoundIsOn() || !instance()) return;
    const float now = Time::unscaledTime();
    auto [last, first] = instance()->m_lastCue.try_emplace(sound, now);
    if (!first && minGap > 0.0f && now - last->second < minGap) return;
    last->second = now;
    instance()->PlayNamed(sound, factor, 0.0f, false, false, pan);
}

void ZevAudioManager::PlayRandom(const std::string& sound, int maxNumber, float factor, float delay,
                                 bool loop, float pan) {
    // No variants to pick from: nothing to play (and no division by zero).
    if (!ZevMusicSave::SoundIsOn() || !instance() || maxNumber < 1) return;
    const int n = ::Random::Range(0, 100000) % maxNumber + 1;
    Play(fmt::format("{}{:02d}", sound, n), factor, delay, loop, pan);
}

float ZevAudioManager::PanAt(const Vector3& world) {
    const Camera* cam = Camera::main();
    if (!cam) return 0.0f;
    const float x = cam->WorldToViewportPoint(world).x;
    return 0.8f * std::clamp(2.0f * x - 1.0f, -1.0f, 1.0f);
}

void ZevAudioManager::OnFrame() {
    // Only an output that can be heard gets the music: a headless run never spends on it.
    const bool wanted = ZevMusicSave::MusicIsOn() && engine().audio().Audible();
    if (!wanted) {
        if (m_music) m_music->Stop();
        return;
    }
    if (!m_music) {
        m_music = gameObject()->AddComponent<AudioSource>();
        m_music->clip = SoundLibrary::Music();
        m_music->loop = true;
    }
    // Down fast as a sting strikes, back up gently after it.
    const float now = Time::unscaledTime();
    const float target = now < m_duckUntil ? MUSIC_DUCK : 1.0f;
    const float rate = target < m_musicShare ? 12.0f : 1.5f;
    const float step = rate * Time::unscaledDeltaTime();
    m_musicShare = target < m_musicShare ? std::max(target, m_musicShare - step)
                                         : std::min(target, m_musicShare + step);
    m_music->volume = MUSIC_VOLUME * m_musicShare * m_volumeFactor();
    if (!m_music->isPlaying()) m_music->Play();
}

void ZevAudioManager::StopLoopSound(const std::string& s) {
    if (!instance()) return;
    auto& loops = instance()->m_loopAudios;
    const auto it =
        std::find_if(loops.begin(), loops.end(), [&](const SoundDesc& d) { return d.name == s; });
    if (it == loops.end()) return;
    if (it->source) it->source->Stop();
    loops.erase(it);
}

void ZevAudioManager::StopAllSounds() {
    if (!instance()) return;
    for (SoundDesc& d : instance()->m_loopAudios)
        if (d.source) d.source->Stop();
    instance()->m_loopAudios.clear();
}

std::string ZevAudioManager::Random(const std::string& sound, int count) {
    return sound + std::to_string(::Random::Range(1, count + 1));
}

void ZevAudioManager::ButtonClicked() {
    PlayCue(CLICK_SOUND);
}

std::shared_ptr<const AudioClip> ZevAudioManager::LoadClip(const std::string& sound) {
    const std::string path = ClipPath(sound);
    if (engine().audio().Audible()) return engine().resources().Load<AudioClip>(path);
    // Nothing can hear it: a silent stand-in, so the sound is never synthesised, yet plays on
    // a source just as it would (the same source, the same draws from the random sequence).
    if (!engine().resources().Has(path)) return nullptr;
    auto [it, made] = m_unheard.try_emplace(sound);
    if (made) {
        auto silent = std::make_shared<AudioClip>();
        silent->name = sound;
        it->second = std::move(silent);
    }
    return it->second;
}

AudioSource* ZevAudioManager::NextSource() {
    // Round robin, passing over sources that hold a loop while another is free.
    const int n = static_cast<int>(m_audioSources.size());
    if (n == 0) return nullptr;
    for (int tries = 0; tries < n; ++tries) {
        AudioSource* s = m_audioSources[static_cast<size_t>(m_audioSourceIndex)].get();
        // The index moves on even when the source is passed over, and wraps from the last to 0.
        m_audioSourceIndex = (m_audioSourceIndex + 1) % n;
        const bool looping = std::any_of(m_loopAudios.begin(), m_loopAudios.end(),
                                         [s](const SoundDesc& d) { return d.source.get() == s; });
        if (s && !looping) return s;
    }
    // No source was free of loops, so the next in turn is handed out regardless. It can be null,
    // which PlayNamed checks.
    AudioSource* s = m_audioSources[static_cast<size_t>(m_audioSourceIndex)].get();
    m_audioSourceIndex = (m_audioSourceIndex + 1) % n;
    return s;
}

void ZevAudioManager::PlayNamed(const std::string& sound, float factor, float delay, bool loop,
                                bool vary, float pan) {
    if (m_audioSources.empty()) return;  // the pool is made before the first frame
    auto named = std::find_if(sounds.begin(), sounds.end(),
                              [&](const SoundDesc& d) { return d.name == sound; });
    SoundDesc plain;
    plain.name = sound;
    SoundDesc& desc = named != sounds.end() ? *named : plain;
    std::shared_ptr<const AudioClip> clip = desc.clip;
    if (!clip) clip = LoadClip(sound);
    if (!clip) return;
    AudioSource* source = NextSource();
    if (!source) return;
    // A pool source keeps no volume of its own from the sound before.
    source->volume = 1.0f;
    source->pan = pan;
    desc.source = source;
    const std::shared_ptr<const AudioClip> own = desc.clip;
    desc.clip = clip;
    desc.Play(factor * m_volumeFactor(), delay, loop, vary);
    desc.clip = own;
    if (std::find(std::begin(STINGS), std::end(STINGS), sound) != std::end(STINGS))
        m_duckUntil = std::max(m_duckUntil, Time::unscaledTime() + delay + clip->length());
    if (loop) {
        m_loopAudios.push_back(desc);
        m_loopAudios.back().clip = clip;
    }
}

}  // namespace Zev
