#include "sdk/haptics/Haptics.h"

#include "engine/core/PerEngine.h"
#include "sdk/haptics/LocalHaptics.h"

namespace {
// A new engine is a new process: the service set by the last one goes.
std::unique_ptr<Haptics>& Current() {
    static PerEngine<Haptics> current;
    return current.Get();
}
}  // namespace

Haptics& Haptics::Get() {
    auto& current = Current();
    if (!current) current = std::make_unique<LocalHaptics>();
    return *current;
}

void Haptics::Set(std::unique_ptr<Haptics> haptics) { Current() = std::move(haptics); }
