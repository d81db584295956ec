#pragma once
#include <memory>

/// Rumble on a connected game controller or haptic device, when there is one.
class SdlRumble {
public:
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    /// Looks for a device (again, after one was plugged in).
    void Refresh();
    /// Plays one pulse of a strength (0..1) for some seconds; nothing without a device.
    void Play(float strength, float seconds);
    /// Whether a device that can rumble is open.
    bool available() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
