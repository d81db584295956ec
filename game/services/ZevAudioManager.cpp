/*
 * Plays sounds by name on a fixed pool of sources, through one live manager per engine that
 * survives scene loads. The static play calls check the sound setting and the live manager, then
 * lead to PlayNamed, which finds the settings and the clip, takes a source from NextSource and
 * records a loop in m_loopAudios. That list is shared: NextSource reads it to pass over busy
 * sources, and the stop calls use it to find what to stop.
 */
#include "game/services/ZevAudioManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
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

void ZevAudioManager::Play(const std::string& sound, float factor, float delay, bool loop) {
    if (!ZevMusicSave::SoundIsOn() || !instance()) return;
    instance()->PlayNamed(sound, factor, delay, loop, true);
}

void ZevAudioManager::PlayCue(const std::string& sound, float factor, float minGap) {
    if (!ZevMusicSave::SoundIsOn() || !instance()) return;
    const float now = Time::unscaledTime();
    // The time is inserted only for a name not seen before; a repeat gets its old entry. With a
    // minGap of 0.1, a cue played at 2.00 is skipped at 2.05 without moving its time, so it plays
    // again at 2.12.
    auto [last, first] = instance()->m_lastCue.try_emplace(sound, now);
    if (!first && minGap > 0.0f && now - last->second < minGap) return;
    last->second = now;
    instance()->PlayNamed(sound, factor, 0.0f, false, false);
}

void ZevAudioManager::PlayRandom(const std::string& sound, int maxNumber, float factor, float delay,
                                 bool loop) {
    // No variants to pick from: nothing to play (and no division by zero).
    if (!ZevMusicSave::SoundIsOn() || !instance() || maxNumber < 1) return;
    // The remainder runs from 0 to maxNumber - 1, and adding 1 matches the numbering: a draw of 57
    // with 8 variants gives 2, so the name ends in "02".
    const int n = ::Random::Range(0, 100000) % maxNumber + 1;
    Play(fmt::format("{}{:02d}", sound, n), factor, delay, loop);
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
                                bool vary) {
    if (m_audioSources.empty()) return;  // the pool is made before the first frame
    auto named = std::find_if(sounds.begin(), sounds.end(),
                              [&](const SoundDesc& d) { return d.name == sound; });
    SoundDesc plain;
    plain.name = sound;
    // The reference binds to the list's entry when there is one, so the source set below stays on
    // that entry; for an unlisted name it goes away with `plain`.
    SoundDesc& desc = named != sounds.end() ? *named : plain;
    std::shared_ptr<const AudioClip> clip = desc.clip;
    if (!clip) clip = engine().resources().Load<AudioClip>(ClipPath(sound));
    if (!clip) return;
    AudioSource* source = NextSource();
    if (!source) return;
    // A pool source keeps no volume of its own from the sound before.
    source->volume = 1.0f;
    desc.source = source;
    // A clip loaded by path is lent to the desc just for Play and then taken back, so a listed
    // sound without its own clip is looked up again next time.
    const std::shared_ptr<const AudioClip> own = desc.clip;
    desc.clip = clip;
    desc.Play(factor * m_volumeFactor(), delay, loop, vary);
    desc.clip = own;
    if (loop) {
        // The list gets a copy, so a later play of the same sound on another source does not
        // change which source this loop is stopped on.
        m_loopAudios.push_back(desc);
        m_loopAudios.back().clip = clip;
    }
}

}  // namespace Zev
