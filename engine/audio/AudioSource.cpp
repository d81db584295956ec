/*
 * Derives a source's position from its start time and the playback clock, so nothing has to
 * advance it each frame.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/core/Engine.h"

double AudioSource::Now() const {
    return engine().audio().PlaybackTime(engine().clock().unscaledTimeD());
}

void AudioSource::PlayDelayed(float delay) {
    m_playing = true;
    ++m_playCount;
    m_startAt = Now() + std::max(0.0f, delay);
}

float AudioSource::time() const {
    if (!m_playing || !clip) return 0.0f;
    // The current pitch scales the whole elapsed time: 2 s at pitch 1.5 reads as 3 s into the
    // clip.
    const double elapsed = (Now() - m_startAt) * pitch;
    if (elapsed <= 0) return 0.0f;
    const double len = clip->length();
    if (loop && len > 0) return static_cast<float>(std::fmod(elapsed, len));
    return static_cast<float>(std::min(elapsed, len));
}

bool AudioSource::isPlaying() const {
    if (!m_playing || !clip) return false;
    if (loop) return true;
    // Negative during a delay, which still counts as playing.
    const double elapsed = (Now() - m_startAt) * pitch;
    return elapsed < clip->length();
}
