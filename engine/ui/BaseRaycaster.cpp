#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace {
std::vector<BaseRaycaster*>& List() {
    static std::vector<BaseRaycaster*> list;
    return list;
}
}  // namespace

BaseRaycaster::~BaseRaycaster() {
    UnregisterFromEventSystem();
}

const std::vector<BaseRaycaster*>& BaseRaycaster::RegisteredRaycasters() {
    return List();
}

void BaseRaycaster::RegisterWithEventSystem() {
    if (!IsRegisteredWithEventSystem()) List().push_back(this);
}

void BaseRaycaster::UnregisterFromEventSystem() {
    std::erase(List(), this);
}

bool BaseRaycaster::IsRegisteredWithEventSystem() const {
    return std::find(List().begin(), List().end(), this) != List().end();
}
