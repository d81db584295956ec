#include "game/ui/PreSet.h"

#include <vector>

#include "engine/core/Engine.h"

void PreSet::SetUpS(SceneObject* obj) {
    std::vector<Ref<PreSet>> all;
    if (obj) {
        for (PreSet* p : obj->GetComponentsInChildren<PreSet>(true)) all.emplace_back(p);
    } else {
        for (PreSet* p : Engine::Get().FindObjectsOfType<PreSet>()) all.emplace_back(p);
    }
    // A set-up step may destroy objects: skip entries that are gone.
    for (const Ref<PreSet>& p : all)
        if (PreSet* s = p.get(); s && !s->gameObject()->destroyRequested()) s->SetUp(true);
}
