#include "engine/platform/Vibration.h"

#include <utility>

#include "engine/core/Engine.h"

namespace {

// The motor stays connected across engines, as the window that connected it outlives an
// engine restart; the count belongs to the engine, so a new run starts from 0.
std::function<void(float, float)> g_device;
struct PulseCount {
    int value = 0;
};
int& Pulses() {
    return Engine::Get().Service<PulseCount>().value;
}

}  // namespace

void Vibration::Pulse(float strength, float seconds) {
    ++Pulses();
    if (g_device) g_device(strength, seconds);
}

int Vibration::Count() {
    return Pulses();
}

void Vibration::SetDevice(std::function<void(float strength, float seconds)> device) {
    g_device = std::move(device);
}
