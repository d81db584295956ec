/*
 * Collects the unset references of a scene: each component that is a Declarer fills a fresh Needs,
 * and its missing fields become lines that name the object's path. Check joins the lines into one
 * assertion message, so a single run reports all the gaps.
 */
#include "game/base/Needs.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

std::string PathOf(const SceneObject& object) {
    std::string path = object.name();
    // Climbs to the root, putting each parent in front: Button in Panel in Canvas gives
    // "Canvas/Panel/Button".
    for (Transform* t = object.transform()->parent(); t; t = t->parent()) {
        path.insert(0, "/");
        path.insert(0, t->gameObject()->name());
    }
    return path;
}

}  // namespace

std::vector<std::string> Needs::Findings(const Scene& scene) {
    std::vector<std::string> out;
    for (const auto& object : scene.Objects()) {
        for (Needs::Declarer* d : object->GetComponents<Needs::Declarer>()) {
            Needs needs;
            d->DeclareNeeds(needs);
            // Declarer is unrelated to Component, so only a dynamic_cast can cross from one base
            // of the object to the other.
            const char* kind = dynamic_cast<Component*>(d)->componentType()->name;
            for (const std::string& field : needs.m_missing)
                out.push_back(PathOf(*object) + ": " + kind + "." + field +
                              " is unset: set it in the builder");
        }
    }
    return out;
}

void Needs::Check(const Scene& scene) {
    const std::vector<std::string> findings = Findings(scene);
    std::string message;
    for (const std::string& f : findings) message += f + "\n";
    DW_ASSERT(findings.empty(), message);
}
