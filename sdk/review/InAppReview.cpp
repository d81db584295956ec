#include "sdk/review/InAppReview.h"

#include "engine/core/Engine.h"
#include "sdk/review/LocalReview.h"

// Each engine owns its review service; the local one unless one was set.
InAppReview& InAppReview::Get() {
    Engine& engine = Engine::Get();
    if (InAppReview* current = engine.TryService<InAppReview>()) return *current;
    return *engine.SetService<InAppReview>(std::make_unique<LocalReview>());
}

void InAppReview::Set(std::unique_ptr<InAppReview> service) {
    Engine::Get().SetService<InAppReview>(std::move(service));
}
