/*
 * Registers one manager per engine and keeps a page stack whose sorting counter lives in the
 * engine, not in the instance. Creation settles which manager stays, the start step fills and
 * numbers the pages, and destruction frees the registration.
 */
#include "game/ui/UIHandlerB.h"

#include "engine/core/Engine.h"

namespace {
// The shared counter belongs to the engine: each one starts it at 0.
struct SortingCounter {
    int value = 0;
};
// So does the registered manager.
struct Registered {
    Ref<UIHandlerB> handler;
};
}  // namespace

int& UIHandlerB::m_nSortingOrder() {
    return Engine::Get().Service<SortingCounter>().value;
}
Ref<UIHandlerB>& UIHandlerB::_instanceT() {
    return Engine::Get().Service<Registered>().handler;
}

void UIHandlerB::OnCreate() {
    if (_instanceT() && _instanceT().get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    _instanceT() = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void UIHandlerB::OnStart() {
    // A list filled beforehand is kept as it is; its pages are still numbered below, by list
    // position.
    if (m_menus.empty())
        for (size_t i = 0; i < gameObject()->ChildCount(); ++i)
            m_menus.emplace_back(gameObject()->Child(i)->GetComponent<UIPage>());
    for (size_t i = 0; i < m_menus.size(); ++i)
        if (m_menus[i]) m_menus[i]->SetIndex(static_cast<int>(i));
}

void UIHandlerB::OnDestroy() {
    // The test matters for a rejected duplicate: its destruction must not unregister the manager
    // that stayed.
    if (_instanceT().get() == this) _instanceT().reset();
}

void UIHandlerB::UpdateSortingOrder(MenuType menuType) {
    if (UIPage* p = GetMenu(menuType)) p->SetSortingOrder(++m_nSortingOrder());
}

void UIHandlerB::PopMenu() {
    // DropTop has already disabled the old top; the new one is only enabled, without being raised
    // or shown again.
    if (UIPage* next = DropTop()) next->Enable(true);
}

void UIHandlerB::HideAllMenus() {
    for (const Ref<UIPage>& p : m_menus)
        if (p) p->Show(false);
}
