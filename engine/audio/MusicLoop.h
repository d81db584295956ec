#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

/// The game's background tune, written out in code: a light plucked melody over soft chords
/// and a walking bass, eight sections of eight bars on a few chord rounds, each section's
/// melody drawn afresh from a fixed-seed generator of its own (never the game's random
/// sequence), so it runs a couple of minutes before it repeats. The loop is seamless: the
/// notes ringing past the end carry on at the start.
class MusicLoop {
public:
    MusicLoop() = delete;
    /// The whole loop at `sampleRate`, mono, peaking at `peak`.
    static std::shared_ptr<AudioClip> Make(int sampleRate, float peak);
    /// Beats per minute.
    static constexpr float kTempo = 112.0f;
    /// Bars in the whole loop (four beats each).
    static constexpr int kBars = 64;
};
