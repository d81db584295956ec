#include "engine/platform/Vibration.h"

#include <utility>

#include "engine/core/Engine.h"

namespace {

int g_count = 0;
std::function<void(float, float)> g_device;

// A new engine is a new run: the count starts from 0. The device stays connected, as the
// window that connected it outlives an engine restart.
const bool g_resetRegistered = [] {
    Engine::AddStaticReset([] { g_count = 0; });
    return true;
}();

}  // namespace

void Vibration::Pulse(float strength, float seconds) {
    ++g_count;
    if (g_device) g_device(strength, seconds);
}

int Vibration::Count() {
    return g_count;
}

void Vibration::SetDevice(std::function<void(float strength, float seconds)> device) {
    g_device = std::move(device);
}
