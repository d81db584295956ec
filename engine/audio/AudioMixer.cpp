/*
 * Keeps the voices in a list behind one mutex, so starting, updating and stopping can interleave
 * with mixing on another thread. Start turns an offset into a clip position or a countdown of
 * output frames; Mix runs the countdown, reads the clip from that position and drops voices that
 * reach their end. The finished sum then goes through Limit, whose gain carries over from one
 * buffer to the next.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kSqrt2 = 1.41421356f;
}  // namespace

AudioMixer::AudioMixer(int sampleRate, int channels)
    : m_rate(std::max(1, sampleRate)), m_channels(std::max(1, channels)) {}

void AudioMixer::Start(uint64_t id, std::shared_ptr<const AudioClip> clip, double offsetSeconds,
                       const VoiceParams& params) {
    // Mix indexes the samples without checking, so an empty clip must never enter the list.
    // Returning here also leaves a voice already playing under this id alone.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return;
    Voice v;
    v.params = params;
    if (offsetSeconds < 0) {
        // The wait counts output frames, so pitch does not stretch it: an offset of -0.5 at 48000
        // Hz waits 24000 frames.
        v.wait = static_cast<long long>(std::llround(-offsetSeconds * m_rate));
    } else {
        v.position = offsetSeconds * clip->sampleRate;
        const double len = static_cast<double>(clip->samples.size());
        if (params.loop) v.position = std::fmod(v.position, len);
        if (v.position >= len) return;  // already over
    }
    v.clip = std::move(clip);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The replacement goes to the end of the list, so a restarted voice also takes a new place in
    // the summing order.
    if (auto it = Find(id); it != m_voices.end()) m_voices.erase(it);
    m_voices.emplace_back(id, std::move(v));
}

// The caller must already hold m_mutex; it is not recursive, so locking again here would deadlock.
std::vector<std::pair<uint64_t, AudioMixer::Voice>>::iterator AudioMixer::Find(uint64_t id) {
    return std::find_if(m_voices.begin(), m_voices.end(),
                        [id](const auto& entry) { return entry.first == id; });
}

void AudioMixer::Update(uint64_t id, const VoiceParams& params) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (auto it = Find(id); it != m_voices.end()) it->second.params = params;
}

void AudioMixer::Stop(uint64_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (auto it = Find(id); it != m_voices.end()) m_voices.erase(it);
}

bool AudioMixer::IsActive(uint64_t id) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

std::vector<uint64_t> AudioMixer::ActiveVoices() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint64_t> ids;
    for (const auto& [id, v] : m_voices) ids.push_back(id);
    return ids;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = paused;
}

void AudioMixer::Mix(float* out, int frames) {
    // Cleared ahead of the pause check, so a paused mixer still hands back silence.
    std::fill(out, out + static_cast<size_t>(frames) * m_channels, 0.0f);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused) return;
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = v.clip->samples;
        const double len = static_cast<double>(s.size());
        // Clip samples per output frame: a 22050 Hz clip at pitch 1.5 into 44100 Hz steps 0.75. A
        // negative pitch counts as zero, which keeps the position from running below the first
        // sample.
        const double step = std::max(0.0f, v.params.pitch) * v.clip->sampleRate / m_rate;
        // An equal-power curve scaled so the centre is at full volume, held at full on the near
        // side: panning never makes a voice louder than it is in mono.
        float gains[2] = {1.0f, 1.0f};
        if (m_channels == 2) {
            // Pan maps to an angle from 0 to a quarter turn. Pan 0.5 gives about 0.54 on the left
            // and 1.31 on the right, which is then capped at 1.
            const float angle = (std::clamp(v.params.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
            gains[0] = std::min(1.0f, std::cos(angle) * kSqrt2);
            gains[1] = std::min(1.0f, std::sin(angle) * kSqrt2);
        }
        bool done = false;
        for (int f = 0; f < frames && !done; ++f) {
            if (v.wait > 0) {
                --v.wait;
                continue;
            }
            const size_t i = static_cast<size_t>(v.position);
            const double frac = v.position - static_cast<double>(i);
            const float a = s[i];
            const float b = i + 1 < s.size() ? s[i + 1] : (v.params.loop ? s[0] : 0.0f);
            const float sample = static_cast<float>(a + (b - a) * frac) * v.params.volume;
            for (int c = 0; c < m_channels; ++c)
                out[static_cast<size_t>(f) * m_channels + c] +=
                    sample * gains[m_channels == 2 ? c : 0];
            v.position += step;
            if (v.position >= len) {
                if (v.params.loop && step > 0)
                    v.position = std::fmod(v.position, len);
                else
                    done = true;
            }
        }
        it = done ? m_voices.erase(it) : std::next(it);
    }
    Limit(out, frames);
}

void AudioMixer::Limit(float* out, int frames) {
    // The gain drops at once to hold a frame's loudest channel at the ceiling (no look-ahead, so
    // no latency) and recovers over about 60 ms, slow enough not to pump or distort.
    const float release = std::exp(-1.0f / (0.06f * static_cast<float>(m_rate)));
    for (int f = 0; f < frames; ++f) {
        float* frame = out + static_cast<size_t>(f) * m_channels;
        float peak = 0.0f;
        for (int c = 0; c < m_channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // The gap to unity shrinks by the same factor each frame: from a gain of 0.5 it is back to
        // about 0.82 after 60 ms.
        m_gain = 1.0f - (1.0f - m_gain) * release;
        if (m_gain > 0.9999f) m_gain = 1.0f;  // the last step back lands exactly on unity
        if (peak * m_gain > kCeiling) m_gain = kCeiling / peak;
        if (m_gain >= 1.0f) continue;  // below the ceiling the sound passes untouched
        for (int c = 0; c < m_channels; ++c)
            frame[c] = std::clamp(frame[c] * m_gain, -kCeiling, kCeiling);
    }
}
