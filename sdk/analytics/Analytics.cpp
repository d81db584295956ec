/*
 * Finds or creates the analytics service held by the current engine, and names progression
 * statuses for event records. Get installs the local service when the engine has none, so later
 * calls return that same instance.
 */
#include "sdk/analytics/Analytics.h"

#include "engine/core/Engine.h"
#include "sdk/analytics/LocalAnalytics.h"

// Each engine owns its service: a fresh local one writes into that engine's data directory.
Analytics& Analytics::Get() {
    Engine& engine = Engine::Get();
    if (Analytics* current = engine.TryService<Analytics>()) return *current;
    // Get does not call Initialize; until someone does, the local service answers every remote key
    // with the caller's default.
    return *engine.SetService<Analytics>(
        std::make_unique<LocalAnalytics>(engine.options().dataDir, engine.options().stateDir));
}

void Analytics::Set(std::unique_ptr<Analytics> analytics) {
    Engine::Get().SetService<Analytics>(std::move(analytics));
}

const char* Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        // Shares the final return with values outside the enum.
        case ProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}
