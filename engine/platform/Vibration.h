#pragma once
#include <functional>

/// The device's vibration motor. Every pulse is counted; a device, when one is connected,
/// plays it. Counts start again with every new engine.
class Vibration {
public:
    /// Plays one pulse of a strength (0..1) for some seconds.
    static void Pulse(float strength, float seconds);
    /// One plain vibration of the device.
    static void Vibrate() { Pulse(1.0f, 0.4f); }
    /// Pulses since the current engine started.
    static int Count();
    /// Connects the motor that plays pulses (nullptr: pulses are only counted).
    static void SetDevice(std::function<void(float strength, float seconds)> device);
};
