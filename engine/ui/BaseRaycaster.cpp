/*
 * Maintains the raycaster list held by the engine's UI state. Registering twice keeps one entry,
 * and unregistering an absent raycaster does nothing, so enabling, disabling and destruction can
 * each call these freely.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/Engine.h"

BaseRaycaster::~BaseRaycaster() {
    if (gameObject()) UnregisterFromEventSystem();
}

const std::vector<BaseRaycaster*>& BaseRaycaster::RegisteredRaycasters() {
    return Engine::Get().ui().raycasters;
}

void BaseRaycaster::RegisterWithEventSystem() {
    if (!IsRegisteredWithEventSystem()) engine().ui().raycasters.push_back(this);
}

void BaseRaycaster::UnregisterFromEventSystem() {
    std::erase(engine().ui().raycasters, this);
}

bool BaseRaycaster::IsRegisteredWithEventSystem() const {
    const auto& list = engine().ui().raycasters;
    return std::find(list.begin(), list.end(), this) != list.end();
}
