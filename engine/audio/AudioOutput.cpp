/*
 * Keeps a playback clock that excludes pauses: pausing at 10 s and resuming at 14 s adds 4 to
 * m_pausedTotal, so playback continues from 10.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/core/Engine.h"

void AudioOutput::SetPaused(bool paused) {
    if (paused == m_paused) return;
    const double now = Engine::HasCurrent() ? Engine::Get().clock().unscaledTimeD() : 0.0;
    if (paused)
        m_pausedAt = now;
    else
        m_pausedTotal += now - m_pausedAt;
    m_paused = paused;
}

double AudioOutput::PlaybackTime(double unscaledNow) const {
    return (m_paused ? m_pausedAt : unscaledNow) - m_pausedTotal;
}
