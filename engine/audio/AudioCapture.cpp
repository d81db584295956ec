/*
 * Drives a mixer of its own beside the wrapped device: Update passes the frame on, syncs the
 * voices to the playback clock, then mixes up to the current game time into a buffer that
 * TakeSamples empties.
 */
#include "engine/audio/AudioCapture.h"

#include <cmath>

#include "engine/core/Engine.h"

AudioCapture::AudioCapture(std::unique_ptr<AudioOutput> device, int sampleRate, int channels)
    : m_device(std::move(device)), m_mixer(sampleRate, channels) {
    if (m_device && m_device->IsPaused()) SetPaused(true);
}

void AudioCapture::SetPaused(bool paused) {
    AudioOutput::SetPaused(paused);
    m_mixer.SetPaused(paused);
    if (m_device) m_device->SetPaused(paused);
}

void AudioCapture::Update() {
    if (m_device) m_device->Update();
    Engine& engine = Engine::Get();
    const double now = engine.clock().unscaledTimeD();
    m_voices.Sync(engine, m_mixer, PlaybackTime(now));
    // The recording's time is the game's unscaled time: a pause still runs its pictures, so it
    // runs its (silent) sound too.
    const long long due = std::llround(now * m_mixer.sampleRate());
    if (due <= m_written) return;
    const size_t at = m_pending.size();
    // Taking the difference of rounded totals keeps rounding from adding up: at 44100 Hz, going
    // from 1.0 s to 1.5 s appends 22050 frames.
    m_pending.resize(at + static_cast<size_t>(due - m_written) * m_mixer.channels());
    m_mixer.Mix(m_pending.data() + at, static_cast<int>(due - m_written));
    m_written = due;
}

std::vector<float> AudioCapture::TakeSamples() {
    std::vector<float> out;
    out.swap(m_pending);
    return out;
}
