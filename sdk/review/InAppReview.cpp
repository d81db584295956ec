#include "sdk/review/InAppReview.h"

#include "engine/core/PerEngine.h"
#include "sdk/review/LocalReview.h"

namespace {
// The engine's review service slot; a new engine starts without one.
std::unique_ptr<InAppReview>& Current() {
    static PerEngine<InAppReview> current;
    return current.Get();
}
}  // namespace

InAppReview& InAppReview::Get() {
    auto& current = Current();
    if (!current) current = std::make_unique<LocalReview>();
    return *current;
}

void InAppReview::Set(std::unique_ptr<InAppReview> service) {
    Current() = std::move(service);
}
