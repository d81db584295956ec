#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/ObjectPoolSettings.h"
#include "game/ui/ObjectTemplate.h"
#include "game/ui/PreSet.h"

class SceneObject;
class ZevObjectPool;

/// Several object pools under one object, looked up by their template's name. The pools are
/// the object's children; the set-up step maps them, CreatePools builds them from m_prefabs.
class ZevCategoryPool : public PreSet {
    DW_COMPONENT(ZevCategoryPool, PreSet)
public:
    /// The templates, one pool each.
    std::vector<ObjectTemplate> m_prefabs;
    /// Applied to every pool CreatePools builds.
    ObjectPoolSettings m_poolSettings;
    /// Template name to pool.
    std::map<std::string, Ref<ZevObjectPool>> m_pools;

    /// Maps each child pool by its template's name; a second pool for a name is refused.
    void SetUp(bool editor) override;
    /// Rebuilds the child pools from m_prefabs and m_poolSettings; the next SetUp maps them.
    void CreatePools();
    /// A copy from the pool of a category, or nullptr (logged) for an unknown category.
    SceneObject* Get(const std::string& category);
    /// Gives a copy back to the pool of its category.
    void Return(const std::string& category, SceneObject* obj);

private:
    ZevObjectPool* Find(const std::string& category) const;
};
