#pragma once
#include <cstdint>
#include <unordered_map>

class AudioMixer;
class Engine;

/// Keeps a mixer's voices matched with the engine's playing audio sources, frame by frame: a
/// new Play starts a voice at the source's position (a delayed one waits its time), volume,
/// pitch and looping follow the source, and a stopped, muted away or destroyed source's voice
/// ends. A device output and a recording each keep their own.
class SourceVoices {
public:
    /// Brings the mixer's voices in line with the sources at playback time `now` (seconds).
    void Sync(Engine& engine, AudioMixer& mixer, double now);

private:
    std::unordered_map<const void*, uint64_t> m_started;  // source -> its play count with a voice
};
