#include "game/ui/UIHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace {
bool IsExactly(const UIPage* p, UIHandler::MenuType t) {
    return p && UIHandler::MenuType(typeid(*p)) == t;
}

void RemoveFrom(std::vector<Ref<UIPage>>& list, const UIPage* page) {
    std::erase_if(list, [page](const Ref<UIPage>& r) { return r.get() == page; });
}

bool Contains(const std::vector<Ref<UIPage>>& list, const UIPage* page) {
    return std::any_of(list.begin(), list.end(),
                       [page](const Ref<UIPage>& r) { return r.get() == page; });
}

// The opening cycle: raise, then hide and show again so every on-enable effect restarts.
void Open(UIPage* page) {
    page->UpdateSortingOrder();
    page->Show(false);
    page->Enable(true);
    page->Show(true);
}
}  // namespace

void UIHandler::OnCreate() {
    if (_instanceT && _instanceT.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    _instanceT = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
    m_menus.clear();
    for (size_t i = 0; i < gameObject()->ChildCount(); ++i) {
        UIPage* page = gameObject()->Child(i)->GetComponent<UIPage>();
        m_menus.emplace_back(page);
        if (page) page->SetIndex(static_cast<int>(i));
    }
}

int UIHandler::NextSortingOrder() {
    if (m_nSortingOrder >= 32766) RenumberSortingOrders();
    return ++m_nSortingOrder;
}

void UIHandler::RenumberSortingOrders() {
    // Only the pages the counter stacks: pinned (32767) and fixed pages keep theirs.
    std::vector<UIPage*> stacked;
    for (const Ref<UIPage>& p : m_menus)
        if (p && !p->m_dontChangeOrder && p->GetSortingOrder() != 32767) stacked.push_back(p.get());
    std::stable_sort(stacked.begin(), stacked.end(), [](const UIPage* a, const UIPage* b) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    m_nSortingOrder = 0;
    for (UIPage* p : stacked) p->SetSortingOrder(++m_nSortingOrder);
}

UIPage* UIHandler::GetMenu(MenuType menuType) const {
    for (const Ref<UIPage>& p : m_menus)
        if (IsExactly(p.get(), menuType)) return p.get();
    return nullptr;
}

SceneObject* UIHandler::GetMenuObj(MenuType menuType) const {
    UIPage* p = GetMenu(menuType);
    return p ? p->gameObject() : nullptr;
}

UIPage* UIHandler::GetCurrMenu() const {
    // Pages destroyed meanwhile drop out of the stack's answer.
    for (auto it = m_menuStack.rbegin(); it != m_menuStack.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

bool UIHandler::IsCurrMenu(MenuType menuType) const {
    return IsExactly(GetCurrMenu(), menuType);
}

bool UIHandler::IsMenuShowing(MenuType menuType) const {
    UIPage* p = GetMenu(menuType);
    return p && p->gameObject()->activeSelf();
}

bool UIHandler::IsMenuEnabled(MenuType menuType) const {
    return std::any_of(m_activedMenus.begin(), m_activedMenus.end(),
                       [&](const Ref<UIPage>& p) { return IsExactly(p.get(), menuType); });
}

void UIHandler::Show(MenuType menuType, bool bShow) {
    if (UIPage* p = GetMenu(menuType)) p->Show(bShow);
}

void UIHandler::Enable(MenuType menuType, bool bEnable) {
    if (UIPage* p = GetMenu(menuType)) p->Enable(bEnable);
}

void UIHandler::UpdateSortingOrder(MenuType menuType) {
    if (UIPage* p = GetMenu(menuType)) p->SetSortingOrder(NextSortingOrder());
}

void UIHandler::GotoMenu(MenuType menuType, bool bReplaceStack, bool bReplaceLast) {
    UIPage* page = GetMenu(menuType);
    if (!page) return;
    UIPage* current = GetCurrMenu();
    if (bReplaceStack)
        m_menuStack.clear();
    else if (current && bReplaceLast)
        RemoveFrom(m_menuStack, current);
    if (current) current->Enable(false);
    Open(page);
    RemoveFrom(m_menuStack, page);
    m_menuStack.emplace_back(page);
}

void UIHandler::GotoMenu(UIPage* gotoPage, bool bReplaceStack) {
    if (!gotoPage) return;
    if (UIPage* current = GetCurrMenu()) current->Enable(false);
    if (bReplaceStack) m_menuStack.clear();
    Open(gotoPage);
    RemoveFrom(m_menuStack, gotoPage);
    m_menuStack.emplace_back(gotoPage);
}

void UIHandler::GotoMenu(int nIndex) {
    HideAllMenus();
    if (m_menus.empty()) return;
    const int n = static_cast<int>(m_menus.size());
    UIPage* page = m_menus[static_cast<size_t>(((nIndex % n) + n) % n)].get();
    if (!page) return;
    page->Show(true);
    page->Enable(true);
}

void UIHandler::PopMenu() {
    // Pages destroyed meanwhile are dropped from the top first.
    while (!m_menuStack.empty() && !m_menuStack.back()) m_menuStack.pop_back();
    if (m_menuStack.empty()) return;
    UIPage* top = m_menuStack.back().get();
    top->Enable(false);
    RemoveFrom(m_menuStack, top);
    if (UIPage* next = GetCurrMenu()) Open(next);
}

void UIHandler::HideAllMenus() {
    for (const Ref<UIPage>& p : m_menus) {
        if (!p) continue;
        p->Enable(false);
        p->Show(false);
    }
    m_menuStack.clear();
}

bool UIHandler::HaveModalNode() const {
    return std::any_of(m_activedMenus.begin(), m_activedMenus.end(),
                       [](const Ref<UIPage>& p) { return p && p->IsModalUI(); });
}

void UIHandler::OnMenuEnable(UIPage* menu) {
    if (!menu) return;
    if (!Contains(m_activedMenus, menu)) m_activedMenus.emplace_back(menu);
    std::erase_if(m_activedMenus, [](const Ref<UIPage>& p) { return !p; });
    std::stable_sort(m_activedMenus.begin(), m_activedMenus.end(),
                     [](const Ref<UIPage>& a, const Ref<UIPage>& b) {
                         return UIPage::SortingOrderSort(a.get(), b.get()) < 0;
                     });
    m_lasMenu = m_activedMenus.front();
    ModalPass();
}

void UIHandler::OnMenuDisable(UIPage* menu) {
    if (!menu) return;
    RemoveFrom(m_activedMenus, menu);
    if (!m_activedMenus.empty()) m_lasMenu = m_activedMenus.front();
    ModalPass();
}

void UIHandler::ModalPass() {
    // Top down: pages take touches until the first modal one; everything below it is blocked.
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
