#pragma once
#include <array>
#include <cstddef>

#include "sdk/haptics/Haptics.h"

/// Haptics on the engine's vibration: every pulse is counted by kind and played on the
/// device motor with a strength and length that suit its kind.
class LocalHaptics final : public Haptics {
public:
    void Pulse(HapticType type) override;

    /// Pulses of a kind played by this service.
    int Count(HapticType type) const { return m_counts[static_cast<size_t>(type)]; }
    /// Pulses of every kind played by this service.
    int Total() const;

private:
    std::array<int, static_cast<size_t>(HapticType::Count)> m_counts{};
};
