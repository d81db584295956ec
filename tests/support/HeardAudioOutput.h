#pragma once
#include "engine/audio/AudioOutput.h"

/// Plays nothing, as the null output, but counts as heard: a test of which sounds play gets
/// the real clips, which the game skips where nothing can hear them.
class HeardAudioOutput final : public AudioOutput {
public:
    bool Audible() const override { return true; }
    void Update() override {}
};
