#include "game/ui/UIHandlerB.h"

#include "engine/core/Engine.h"

namespace {
// The shared counter is process state: each new engine starts it afresh, like a new process.
const bool g_resetRegistered = [] {
    Engine::AddStaticReset([] { UIHandlerB::SetSortingOrder(0); });
    return true;
}();
}  // namespace

void UIHandlerB::OnCreate() {
    if (_instanceT && _instanceT.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    _instanceT = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void UIHandlerB::OnStart() {
    if (m_menus.empty())
        for (size_t i = 0; i < gameObject()->ChildCount(); ++i)
            m_menus.emplace_back(gameObject()->Child(i)->GetComponent<UIPage>());
    for (size_t i = 0; i < m_menus.size(); ++i)
        if (m_menus[i]) m_menus[i]->SetIndex(static_cast<int>(i));
}

void UIHandlerB::OnDestroy() {
    if (_instanceT.get() == this) _instanceT.reset();
}

void UIHandlerB::UpdateSortingOrder(MenuType menuType) {
    if (UIPage* p = GetMenu(menuType)) p->SetSortingOrder(++m_nSortingOrder);
}

void UIHandlerB::PopMenu() {
    if (UIPage* next = DropTop()) next->Enable(true);
}

void UIHandlerB::HideAllMenus() {
    for (const Ref<UIPage>& p : m_menus)
        if (p) p->Show(false);
}
