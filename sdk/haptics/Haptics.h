#pragma once
#include <memory>

/// The kinds of haptic pulse the game asks for.
enum class HapticType : int {
    Selection = 0,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Vibrate,  // the plug-in's plain vibration
    Count
};

/// The haptics plug-in: short pulses of several kinds. The current engine owns one; the local
/// one is made on first use.
class Haptics {
public:
    virtual ~Haptics() = default;

    /// Plays one pulse of a kind.
    virtual void Pulse(HapticType type) = 0;

    /// A tick for a changed selection.
    void Selection() { Pulse(HapticType::Selection); }
    /// Something went well.
    void Success() { Pulse(HapticType::Success); }
    /// A warning.
    void Warning() { Pulse(HapticType::Warning); }
    /// Something failed.
    void Failure() { Pulse(HapticType::Failure); }
    /// A light knock.
    void LightImpact() { Pulse(HapticType::LightImpact); }
    /// A medium knock.
    void MediumImpact() { Pulse(HapticType::MediumImpact); }
    /// A heavy knock.
    void HeavyImpact() { Pulse(HapticType::HeavyImpact); }
    /// A plain vibration.
    void Vibrate() { Pulse(HapticType::Vibrate); }

    /// The current service: the one set, or a local one.
    static Haptics& Get();
    /// Replaces the current service; nullptr goes back to the local default.
    static void Set(std::unique_ptr<Haptics> haptics);
};
