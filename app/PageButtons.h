#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

class Button;
class Scene;
class SceneObject;

/// The autoplay player's index of a page's buttons by name. Looking a button up walked the
/// whole page every frame; the index is made once per page and made again only when an object
/// of the page's scene was made or destroyed since; when two buttons of a name show at once
/// (their order may have moved) it walks as before. So it answers as the walk would.
class PageButtons {
public:
    /// The first usable, shown button of that name on the page (its object and those below) (in the
    /// page's depth-first order), or nullptr.
    Button* Shown(const SceneObject& page, const std::string& name);

private:
    struct Index {
        Ref<SceneObject> page;
        const Scene* scene = nullptr;
        size_t objects = 0;                 // the scene's object count when indexed
        const SceneObject* last = nullptr;  // and its newest object
        std::unordered_map<std::string, std::vector<Ref<Button>>> byName;
    };
    static bool Current(const Index& index, const SceneObject& page);
    static void Build(Index& index, const SceneObject& page);

    std::unordered_map<const SceneObject*, Index> m_pages;
};
