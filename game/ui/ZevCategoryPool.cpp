/*
 * Keeps a map from template name to child pool and passes Get and Return on to the pool found
 * there. CreatePools replaces the children but does not touch the map, so SetUp has to run after
 * it before the new pools can be found.
 */
#include "game/ui/ZevCategoryPool.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ui/ZevObjectPool.h"

void ZevCategoryPool::SetUp(bool /*editor*/) {
    m_pools.clear();
    for (size_t i = 0; i < gameObject()->ChildCount(); ++i) {
        auto* pool = gameObject()->Child(i)->GetComponent<ZevObjectPool>();
        if (!pool) continue;
        const std::string& name = pool->m_prefab.name;
        // An existing entry wins over emplace: of two children whose template is named "Coin", the
        // first in child order stays mapped and the second only causes the warning.
        if (!m_pools.emplace(name, pool).second)
            Debug::LogWarning("ZevCategoryPool '" + gameObject()->name() +
                              "': two pools copy a template named '" + name +
                              "'; only the first is used, give the templates distinct names");
    }
}

void ZevCategoryPool::CreatePools() {
    while (gameObject()->ChildCount() > 0) engine().DestroyNow(gameObject()->Child(0));
    for (const ObjectTemplate& prefab : m_prefabs) {
        ZevObjectPool* pool =
            ZevObjectPool::CreatePool(prefab, m_poolSettings.m_count, transform(), false);
        pool->m_step = m_poolSettings.m_step;
        pool->m_visual = m_poolSettings.m_visual;
        pool->m_autoReturn = m_poolSettings.m_autoReturn;
    }
}

ZevObjectPool* ZevCategoryPool::Find(const std::string& category) const {
    auto it = m_pools.find(category);
    // A mapped name whose Ref is empty counts as missing, just like an unknown name.
    if (it != m_pools.end() && it->second) return it->second.get();
    Debug::LogError("ZevCategoryPool '" + gameObject()->name() + "': no pool for category '" +
                    category + "'; run SetUp after building the pools");
    return nullptr;
}

SceneObject* ZevCategoryPool::Get(const std::string& category) {
    ZevObjectPool* pool = Find(category);
    return pool ? pool->Get() : nullptr;
}

void ZevCategoryPool::Return(const std::string& category, SceneObject* obj) {
    // For an unknown category Find logs the error and obj is left as it is.
    if (ZevObjectPool* pool = Find(category)) pool->Return(obj);
}
