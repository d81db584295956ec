/*
 * Generates repeatable random numbers from four words of state; every draw goes through Next, so
 * the order of calls decides each result. The Random statics forward to the current engine's
 * source and share its sequence.
 */
#include "engine/core/RandomSource.h"

#include "engine/core/Engine.h"

void RandomSource::Seed(uint32_t seed) {
    // Spread the seed over the state the usual way (a multiplier of Matsumoto's).
    m_s[0] = seed;
    for (int i = 1; i < 4; ++i)
        m_s[i] = 1812433253u * (m_s[i - 1] ^ (m_s[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // From an all-zero state Next would return 0 forever.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[3] = 1;
}

uint32_t RandomSource::Next() {
    uint32_t t = m_s[0] ^ (m_s[0] << 11);
    m_s[0] = m_s[1];
    m_s[1] = m_s[2];
    m_s[2] = m_s[3];
    m_s[3] = m_s[3] ^ (m_s[3] >> 19) ^ t ^ (t >> 8);
    return m_s[3];
}

int RandomSource::Range(int a, int b) {
    // Returns without a draw, which also keeps the modulo below from dividing by zero.
    if (a == b) return a;
    if (a < b)
        return a + static_cast<int>(Next() % static_cast<uint32_t>(static_cast<int64_t>(b) - a));
    // Range(5, 2) gives 2 + 1 + (0 to 2), so 3 to 5.
    return b + 1 + static_cast<int>(Next() % static_cast<uint32_t>(static_cast<int64_t>(a) - b));
}

float RandomSource::Value() {
    // 23 bits over 2^23 - 1 steps so both 0 and 1 can come out.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomSource::Range(float a, float b) {
    return a + (b - a) * Value();
}

void Random::InitState(uint32_t seed) {
    Engine::Get().random().Seed(seed);
}
int Random::Range(int a, int b) {
    return Engine::Get().random().Range(a, b);
}
float Random::Range(float a, float b) {
    return Engine::Get().random().Range(a, b);
}
float Random::Value() {
    return Engine::Get().random().Value();
}
