#pragma once
#include <cstdint>

/// The one seedable random source (xorshift128): the same seed gives the same run.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 1) { Seed(seed); }
    /// Restarts the sequence from a seed.
    void Seed(uint32_t seed);
    /// An integer in [a, b); a when a == b; in (b, a] when b < a.
    int Range(int a, int b);
    /// A float in [a, b], both ends included.
    float Range(float a, float b);
    /// A float in [0, 1], both ends included.
    float Value();
    /// The next raw 32-bit number.
    uint32_t Next();

private:
    uint32_t m_s[4] = {};
};

/// Static shortcuts to the current engine's random source.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float Value();
};
