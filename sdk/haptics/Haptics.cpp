#include "sdk/haptics/Haptics.h"

#include "engine/core/Engine.h"
#include "sdk/haptics/LocalHaptics.h"

namespace {

std::unique_ptr<Haptics> g_current;

// A new engine is a new process: the service set by the last one goes.
const bool g_resetRegistered = [] {
    Engine::AddStaticReset([] { g_current.reset(); });
    return true;
}();

}  // namespace

Haptics& Haptics::Get() {
    if (!g_current) g_current = std::make_unique<LocalHaptics>();
    return *g_current;
}

void Haptics::Set(std::unique_ptr<Haptics> haptics) {
    g_current = std::move(haptics);
}
