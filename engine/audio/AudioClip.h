#pragma once
#include <string>
#include <vector>

/// A sound in memory: mono float samples at a sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    /// Length in seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f;
    }
};
