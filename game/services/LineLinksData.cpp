#include "game/services/LineLinksData.h"

#include "engine/core/Engine.h"

namespace {
// The dirty flag belongs to the engine: another engine's storage keeps its own.
struct Dirty {
    bool value = false;
};
}  // namespace

bool& LineLinksData::IsDirty() {
    return Engine::Get().Service<Dirty>().value;
}
