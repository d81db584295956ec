#include "app/PageButtons.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace {
bool Usable(Button& b, const std::string& name) {
    return b.gameObject()->name() == name && b.gameObject()->activeInHierarchy() &&
           b.IsInteractable() && b.GetComponent<Graphic>();
}
// The first usable one of the name in the page's order, by a walk of the page.
Button* Walked(const SceneObject& page, const std::string& name) {
    for (Button* b : page.GetComponentsInChildren<Button>())
        if (Usable(*b, name)) return b;
    return nullptr;
}
const SceneObject* Newest(const Scene& scene) {
    return scene.Objects().empty() ? nullptr : scene.Objects().back().get();
}
}  // namespace

bool PageButtons::Current(const Index& index, const SceneObject& page) {
    const Scene* scene = page.scene();
    // A new object goes to the back of its scene's list and a destroyed one leaves it: either
    // changes the count or the newest object.
    return index.page.get() == &page && index.scene == scene &&
           index.objects == scene->Objects().size() && index.last == Newest(*scene);
}

void PageButtons::Build(Index& index, const SceneObject& page) {
    const Scene* scene = page.scene();
    index.page = const_cast<SceneObject*>(&page);
    index.scene = scene;
    index.objects = scene->Objects().size();
    index.last = Newest(*scene);
    index.byName.clear();
    // Inactive ones too, in the walk's order: they may show later without the scene changing.
    for (Button* b : page.GetComponentsInChildren<Button>(true))
        index.byName[b->gameObject()->name()].emplace_back(b);
}

Button* PageButtons::Shown(const SceneObject& page, const std::string& name) {
    auto found = m_pages.find(&page);
    if (found == m_pages.end() || !Current(found->second, page)) {
        // Pages come and go with their scenes: the indexes of those gone go with them.
        std::erase_if(m_pages, [](const auto& entry) { return !entry.second.page; });
        found = m_pages.try_emplace(&page).first;
        Build(found->second, page);
    }
    Index& index = found->second;
    const auto it = index.byName.find(name);
    if (it == index.byName.end()) return nullptr;
    Button* shown = nullptr;
    for (const Ref<Button>& ref : it->second) {
        Button* b = ref.get();
        if (!b) {  // gone without the scene's list showing it yet: walk again
            Build(index, page);
            return Shown(page, name);
        }
        if (!Usable(*b, name)) continue;
        // Two shown at once: which comes first may have changed with a reorder, so walk.
        if (shown) return Walked(page, name);
        shown = b;
    }
    return shown;
}
