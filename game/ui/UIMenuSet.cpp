/*
 * Holds the navigation shared by the screen managers, built on two separate lists. The stack
 * records where the player came from and changes when pages are opened or dropped; the active list
 * records which pages are enabled and changes through the enable and disable reports. Each report
 * ends in a pass over the active list that decides which pages take touches.
 */
#include "game/ui/UIMenuSet.h"

#include <algorithm>

void UIMenuSet::RemoveFrom(std::vector<Ref<UIPage>>& list, const UIPage* page) {
    std::erase_if(list, [page](const Ref<UIPage>& r) { return r.get() == page; });
}

// Hiding before showing again restarts every on-enable effect of the page.
void UIMenuSet::Open(UIPage* page) {
    // The order is raised before enabling, because the active list is sorted by it when a page
    // reports in.
    page->UpdateSortingOrder();
    page->Show(false);
    page->Enable(true);
    page->Show(true);
}

UIPage* UIMenuSet::DropTop() {
    // Pages destroyed meanwhile are dropped from the top first.
    while (!m_menuStack.empty() && !m_menuStack.back()) m_menuStack.pop_back();
    if (m_menuStack.empty()) return nullptr;
    UIPage* top = m_menuStack.back().get();
    top->Enable(false);
    // Every entry of the page goes, so the page answered next is a different one.
    RemoveFrom(m_menuStack, top);
    return GetCurrMenu();
}

UIPage* UIMenuSet::GetMenu(MenuType menuType) const {
    for (const Ref<UIPage>& p : m_menus)
        if (IsExactly(p.get(), menuType)) return p.get();
    return nullptr;
}

SceneObject* UIMenuSet::GetMenuObj(MenuType menuType) const {
    UIPage* p = GetMenu(menuType);
    return p ? p->gameObject() : nullptr;
}

UIPage* UIMenuSet::GetCurrMenu() const {
    // Pages destroyed meanwhile drop out of the stack's answer.
    for (auto it = m_menuStack.rbegin(); it != m_menuStack.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

bool UIMenuSet::IsCurrMenu(MenuType menuType) const {
    return IsExactly(GetCurrMenu(), menuType);
}

bool UIMenuSet::IsMenuShowing(MenuType menuType) const {
    UIPage* p = GetMenu(menuType);
    return p && p->gameObject()->activeSelf();
}

bool UIMenuSet::IsMenuEnabled(MenuType menuType) const {
    return std::any_of(m_activedMenus.begin(), m_activedMenus.end(),
                       [&](const Ref<UIPage>& p) { return IsExactly(p.get(), menuType); });
}

void UIMenuSet::Show(MenuType menuType, bool bShow) {
    if (UIPage* p = GetMenu(menuType)) p->Show(bShow);
}

void UIMenuSet::Enable(MenuType menuType, bool bEnable) {
    if (UIPage* p = GetMenu(menuType)) p->Enable(bEnable);
}

void UIMenuSet::GotoMenu(MenuType menuType, bool bReplaceStack, bool bReplaceLast) {
    UIPage* page = GetMenu(menuType);
    if (!page) return;
    // Read before the stack changes, since clearing or removing would lose the page to disable.
    UIPage* current = GetCurrMenu();
    // From a stack A, B, opening C gives A, B, C; replacing the last gives A, C; replacing the
    // stack gives C and takes precedence over replacing the last.
    if (bReplaceStack)
        m_menuStack.clear();
    else if (current && bReplaceLast)
        RemoveFrom(m_menuStack, current);
    if (current) current->Enable(false);
    Open(page);
    // Going to A from A, B leaves B, A: the page moves to the top instead of appearing twice, and
    // going back leads to B.
    RemoveFrom(m_menuStack, page);
    m_menuStack.emplace_back(page);
}

void UIMenuSet::GotoMenu(int nIndex) {
    HideAllMenus();
    if (m_menus.empty()) return;
    const int n = static_cast<int>(m_menus.size());
    // The double modulo also wraps negative indices: with 5 pages, -1 gives 4 and 7 gives 2.
    UIPage* page = m_menus[static_cast<size_t>(((nIndex % n) + n) % n)].get();
    if (!page) return;
    page->Show(true);
    page->Enable(true);
}

void UIMenuSet::OnMenuEnable(UIPage* menu) {
    if (!menu) return;
    // A page that reports again is not added twice, but the list is still sorted anew, so a
    // changed order takes effect.
    if (std::none_of(m_activedMenus.begin(), m_activedMenus.end(),
                     [menu](const Ref<UIPage>& r) { return r.get() == menu; }))
        m_activedMenus.emplace_back(menu);
    // Destroyed pages leave before the sort, so the comparison gets live pages only; the reporting
    // page remains, so front() below exists.
    std::erase_if(m_activedMenus, [](const Ref<UIPage>& p) { return !p; });
    std::stable_sort(m_activedMenus.begin(), m_activedMenus.end(),
                     [](const Ref<UIPage>& a, const Ref<UIPage>& b) {
                         return UIPage::SortingOrderSort(a.get(), b.get()) < 0;
                     });
    m_lasMenu = m_activedMenus.front();
    ModalPass();
}

void UIMenuSet::OnMenuDisable(UIPage* menu) {
    if (!menu) return;
    RemoveFrom(m_activedMenus, menu);
    // When the last page leaves, the previous value stays.
    if (!m_activedMenus.empty()) m_lasMenu = m_activedMenus.front();
    ModalPass();
}

void UIMenuSet::ModalPass() {
    // Top down: pages take touches until the first modal one; everything below it is blocked.
    bool blocked = false;
    // A copy, so the loop stays valid even if a page's reaction changes the active list.
    const std::vector<Ref<UIPage>> pages = m_activedMenus;
    for (const Ref<UIPage>& p : pages) {
        if (!p) continue;
        if (blocked) {
            p->DisableRaycaster();
            continue;
        }
        p->EnableRaycaster();
        // With a plain page above a modal one above a third, the first two take touches and the
        // third does not.
        blocked = p->IsModalUI();
    }
}
