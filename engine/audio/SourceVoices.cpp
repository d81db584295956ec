/*
 * Sync first walks the engine's sources, then sweeps the table of started voices for those no
 * longer playing. A source's address is both its table key and its mixer voice id. A play count
 * unlike the stored one restarts the voice.
 */
#include "engine/audio/SourceVoices.h"

#include <algorithm>
#include <unordered_set>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

void SourceVoices::Sync(Engine& engine, AudioMixer& mixer, double now) {
    std::unordered_set<const void*> seen;
    for (AudioSource* src : engine.FindObjectsOfType<AudioSource>()) {
        const uint64_t id = reinterpret_cast<uintptr_t>(src);
        if (!src->enabled() || !src->isPlaying()) continue;
        seen.insert(src);
        const AudioMixer::VoiceParams params{src->mute ? 0.0f : std::max(0.0f, src->volume),
                                             src->pitch, src->loop, src->pan};
        auto it = m_started.find(src);
        if (it == m_started.end() || it->second != src->playCount()) {
            // A new Play: start where the source says it is (a delayed one later).
            const double offset = now - src->startsAt();
            // With now at 10, startsAt at 8 and pitch 1.5, the clip starts 3 seconds in; startsAt
            // at 11 gives -1, a wait that pitch does not scale.
            mixer.Start(id, src->clip, offset > 0 ? offset * src->pitch : offset, params);
            m_started[src] = src->playCount();
        } else {
            mixer.Update(id, params);
        }
    }
    for (auto it = m_started.begin(); it != m_started.end();) {
        // The key may be a destroyed source, so it is compared but never dereferenced.
        if (!seen.count(it->first)) {
            mixer.Stop(reinterpret_cast<uintptr_t>(it->first));
            it = m_started.erase(it);
        } else {
            ++it;
        }
    }
}
