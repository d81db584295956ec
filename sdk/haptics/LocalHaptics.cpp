#include "sdk/haptics/LocalHaptics.h"

#include <numeric>

#include "engine/platform/Vibration.h"

namespace {

struct Feel {
    float strength;
    float seconds;
};

// How each kind feels on a plain motor: ticks are short and soft, knocks grow with weight.
constexpr Feel FEELS[] = {
    {0.2f, 0.01f},  // Selection
    {0.5f, 0.08f},  // Success
    {0.7f, 0.12f},  // Warning
    {1.0f, 0.16f},  // Failure
    {0.3f, 0.02f},  // LightImpact
    {0.6f, 0.04f},  // MediumImpact
    {1.0f, 0.06f},  // HeavyImpact
    {1.0f, 0.40f},  // Vibrate
};

}  // namespace

void LocalHaptics::Pulse(HapticType type) {
    const auto i = static_cast<size_t>(type);
    if (i >= m_counts.size()) return;
    ++m_counts[i];
    Vibration::Pulse(FEELS[i].strength, FEELS[i].seconds);
}

int LocalHaptics::Total() const {
    return std::accumulate(m_counts.begin(), m_counts.end(), 0);
}
