#include "sdk/haptics/Haptics.h"

#include "engine/core/Engine.h"
#include "sdk/haptics/LocalHaptics.h"

// Each engine owns its service, so one set for an engine goes with it.
Haptics& Haptics::Get() {
    Engine& engine = Engine::Get();
    if (Haptics* current = engine.TryService<Haptics>()) return *current;
    return *engine.SetService<Haptics>(std::make_unique<LocalHaptics>());
}

void Haptics::Set(std::unique_ptr<Haptics> haptics) {
    Engine::Get().SetService<Haptics>(std::move(haptics));
}
