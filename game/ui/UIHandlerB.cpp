#include "game/ui/UIHandlerB.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace {
bool IsExactly(const UIPage* p, UIHandlerB::MenuType t) {
    return p && UIHandlerB::MenuType(typeid(*p)) == t;
}

void RemoveFrom(std::vector<Ref<UIPage>>& list, const UIPage* page) {
    std::erase_if(list, [page](const Ref<UIPage>& r) { return r.get() == page; });
}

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

UIPage* UIHandlerB::GetMenu(MenuType menuType) const {
    for (const Ref<UIPage>& p : m_menus)
        if (IsExactly(p.get(), menuType)) return p.get();
    return nullptr;
}

SceneObject* UIHandlerB::GetMenuObj(MenuType menuType) const {
    UIPage* p = GetMenu(menuType);
    return p ? p->gameObject() : nullptr;
}

UIPage* UIHandlerB::GetCurrMenu() const {
    for (auto it = m_menuStack.rbegin(); it != m_menuStack.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

bool UIHandlerB::IsCurrMenu(MenuType menuType) const {
    return IsExactly(GetCurrMenu(), menuType);
}

bool UIHandlerB::IsMenuShowing(MenuType menuType) const {
    UIPage* p = GetMenu(menuType);
    return p && p->gameObject()->activeSelf();
}

bool UIHandlerB::IsMenuEnabled(MenuType menuType) const {
    return std::any_of(m_activedMenus.begin(), m_activedMenus.end(),
                       [&](const Ref<UIPage>& p) { return IsExactly(p.get(), menuType); });
}

void UIHandlerB::Show(MenuType menuType, bool bShow) {
    if (UIPage* p = GetMenu(menuType)) p->Show(bShow);
}

void UIHandlerB::Enable(MenuType menuType, bool bEnable) {
    if (UIPage* p = GetMenu(menuType)) p->Enable(bEnable);
}

void UIHandlerB::UpdateSortingOrder(MenuType menuType) {
    if (UIPage* p = GetMenu(menuType)) p->SetSortingOrder(++m_nSortingOrder);
}

void UIHandlerB::GotoMenu(MenuType menuType, bool bReplaceStack, bool bReplaceLast) {
    UIPage* page = GetMenu(menuType);
    if (!page) return;
    UIPage* current = GetCurrMenu();
    if (bReplaceStack)
        m_menuStack.clear();
    else if (current && bReplaceLast)
        RemoveFrom(m_menuStack, current);
    if (current) current->Enable(false);
    page->UpdateSortingOrder();
    page->Show(false);
    page->Enable(true);
    page->Show(true);
    RemoveFrom(m_menuStack, page);
    m_menuStack.emplace_back(page);
}

void UIHandlerB::GotoMenu(int nIndex) {
    HideAllMenus();
    if (m_menus.empty()) return;
    const int n = static_cast<int>(m_menus.size());
    UIPage* page = m_menus[static_cast<size_t>(((nIndex % n) + n) % n)].get();
    if (!page) return;
    page->Show(true);
    page->Enable(true);
}

void UIHandlerB::PopMenu() {
    while (!m_menuStack.empty() && !m_menuStack.back()) m_menuStack.pop_back();
    if (m_menuStack.empty()) return;
    UIPage* top = m_menuStack.back().get();
    top->Enable(false);
    RemoveFrom(m_menuStack, top);
    if (UIPage* next = GetCurrMenu()) next->Enable(true);
}

void UIHandlerB::HideAllMenus() {
    for (const Ref<UIPage>& p : m_menus)
        if (p) p->Show(false);
}

void UIHandlerB::OnMenuEnable(UIPage* menu) {
    if (!menu) return;
    if (std::none_of(m_activedMenus.begin(), m_activedMenus.end(),
                     [menu](const Ref<UIPage>& r) { return r.get() == menu; }))
        m_activedMenus.emplace_back(menu);
    std::erase_if(m_activedMenus, [](const Ref<UIPage>& p) { return !p; });
    std::stable_sort(m_activedMenus.begin(), m_activedMenus.end(),
                     [](const Ref<UIPage>& a, const Ref<UIPage>& b) {
                         return UIPage::SortingOrderSort(a.get(), b.get()) < 0;
                     });
    m_lasMenu = m_activedMenus.front();
    ModalPass();
}

void UIHandlerB::OnMenuDisable(UIPage* menu) {
    if (!menu) return;
    RemoveFrom(m_activedMenus, menu);
    if (!m_activedMenus.empty()) m_lasMenu = m_activedMenus.front();
    ModalPass();
}

void UIHandlerB::ModalPass() {
    bool blocked = false;
    const std::vector<Ref<UIPage>> pages = m_activedMenus;
    for (const Ref<UIPage>& p : pages) {
        if (!p) continue;
        if (blocked) {
            p->DisableRaycaster();
            continue;
        }
        p->EnableRaycaster();
        blocked = p->IsModalUI();
    }
}
