/*
 * Keeps a list of inactive child copies of one template and hands them out on request. New copies
 * pass from MakeCopy to Adopt, which parents, deactivates and lists them, while surplus ones leave
 * through Discard. Depending on m_autoReturn, Get either picks an inactive copy that stays listed
 * or takes the front one off the list. The template must be set before the pool has to grow,
 * because MakeCopy asserts on it.
 */
#include "game/ui/ZevObjectPool.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void ZevObjectPool::OnCreate() {
    ListChildren();
}

void ZevObjectPool::ListChildren() {
    m_list.clear();
    for (size_t i = 0; i < gameObject()->ChildCount(); ++i)
        m_list.emplace_back(gameObject()->Child(i));
}

ZevObjectPool* ZevObjectPool::CreatePool(const ObjectTemplate& prefab, int count, Transform* par,
                                         bool editor) {
    SceneObject* obj = Engine::Get().CreateObject(prefab.name + "Pool");
    auto* pool = obj->AddComponent<ZevObjectPool>();
    if (par) obj->transform()->SetParent(par, false);
    pool->m_prefab = prefab;
    pool->m_count = count;
    pool->SetUpPool(editor);
    return pool;
}

SceneObject* ZevObjectPool::MakeCopy() {
    DW_ASSERT(m_prefab, "ZevObjectPool: the pool has no template to copy; set m_prefab first");
    SceneObject* copy = m_prefab.make(transform());
    DW_ASSERT(copy, "ZevObjectPool: the template's builder made no object");
    return copy;
}

void ZevObjectPool::Adopt(SceneObject* copy) {
    copy->transform()->SetParent(transform(), false);
    copy->SetActive(false);
    m_list.emplace_back(copy);
}

void ZevObjectPool::Discard(SceneObject* obj, bool now) {
    if (now) {
        engine().DestroyNow(obj);
        return;
    }
    // Detached at once, so it no longer counts as one of the pool's children; gone at the end
    // of the frame.
    obj->transform()->SetParent(nullptr, false);
    engine().Destroy(obj);
}

void ZevObjectPool::SetUpPool(bool editor) {
    Engine& engine = this->engine();
    if (editor) {
        while (gameObject()->ChildCount() > 0) engine.DestroyNow(gameObject()->Child(0));
        m_list.clear();
    }
    ListChildren();
    // A negative count is treated as zero; cast directly, it would become a huge size.
    const size_t target = static_cast<size_t>(std::max(m_count, 0));
    // The loop can end because both branches change the child count at once: Adopt adds a child,
    // and Discard destroys or detaches one.
    while (gameObject()->ChildCount() != target) {
        if (gameObject()->ChildCount() > target) {
            SceneObject* first = gameObject()->Child(0);
            std::erase_if(m_list, [&](const Ref<SceneObject>& r) { return r.get() == first; });
            Discard(first, editor);
        } else {
            SceneObject* copy = MakeCopy();
            // Numbered from the list size: with two copies present and a target of four, the new
            // ones end in -3 and -4.
            copy->SetName(m_prefab.name + "-" + std::to_string(m_list.size() + 1));
            Adopt(copy);
        }
    }
}

void ZevObjectPool::SetUpPool(const ObjectTemplate& prefab, int count) {
    m_prefab = prefab;
    m_count = count;
    for (int i = 0; i < count; ++i) Adopt(MakeCopy());
}

SceneObject* ZevObjectPool::Get() {
    if (m_autoReturn) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (const auto& copy : m_list)
                if (copy && !copy->activeSelf()) return copy.get();
            if (m_visual && !m_list.empty() && m_list.front()) return m_list.front().get();
            // Grows by at least one even when m_step is zero or negative, so the second pass has a
            // free copy to find.
            if (attempt == 0) CreateMore(std::max(1, m_step), true);
        }
        return nullptr;  // not reached: growth always adds an inactive copy
    }
    if (m_list.empty() && m_step > 0) CreateMore(m_step, true);
    while (!m_list.empty()) {
        Ref<SceneObject> first = m_list.front();
        m_list.erase(m_list.begin());
        if (first) return first.get();  // a copy destroyed by someone else is skipped
    }
    Debug::LogWarning(
        "ZevObjectPool: a manual pool with no copies and no growth step has none to hand out");
    return nullptr;
}

void ZevObjectPool::Return(SceneObject* obj) {
    if (!obj || m_autoReturn) return;
    // Handing a copy out does not lower m_count, so with a target of 5 a list of 4 takes this one
    // back, while a list of 5 has it destroyed.
    if (m_list.size() < static_cast<size_t>(std::max(m_count, 0))) {
        Adopt(obj);
        return;
    }
    Discard(obj, false);
}

void ZevObjectPool::CreateMore(int count, bool bAdd) {
    if (count <= 0) return;
    if (bAdd) m_count += count;
    for (int i = 0; i < count; ++i) Adopt(MakeCopy());
}

void ZevObjectPool::ResetPool(int count, bool clear) {
    m_count = count;
    while (!m_list.empty() &&
           (clear || m_list.size() > static_cast<size_t>(std::max(m_count, 0)))) {
        Ref<SceneObject> first = m_list.front();
        m_list.erase(m_list.begin());
        if (first) Discard(first.get(), false);
    }
    // With 5 listed and a count of 3, two go and none is made; with clear, all 5 go and 3 are
    // made.
    CreateMore(m_count - static_cast<int>(m_list.size()), false);
}

void ZevObjectPool::DisableAll() {
    for (const auto& copy : m_list)
        if (copy) copy->SetActive(false);
}
