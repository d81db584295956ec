#include "sdk/analytics/Analytics.h"

#include "engine/core/Engine.h"
#include "engine/core/PerEngine.h"
#include "sdk/analytics/LocalAnalytics.h"

namespace {
// A new engine is a new process: it gets a fresh service for its own data directory.
std::unique_ptr<Analytics>& Current() {
    static PerEngine<Analytics> current;
    return current.Get();
}
}  // namespace

Analytics& Analytics::Get() {
    auto& current = Current();
    if (!current) {
        const std::string dir =
            Engine::HasCurrent() ? Engine::Get().options().dataDir : std::string();
        current = std::make_unique<LocalAnalytics>(dir);
    }
    return *current;
}

void Analytics::Set(std::unique_ptr<Analytics> analytics) {
    Current() = std::move(analytics);
}

const char* Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}
