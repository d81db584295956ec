/*
 * Runs the engine's registered screen stack: creation collects the child pages, and navigation
 * then moves them on and off the stack. Opening a page goes through the inherited Open, which
 * first asks the page to update its sorting order. The orders come from one counter, which is
 * wound back by renumbering before it leaves the canvas range.
 */
#include "game/ui/UIHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace {
// The registered manager belongs to the engine: another engine has its own.
struct Registered {
    Ref<UIHandler> handler;
};
}  // namespace

Ref<UIHandler>& UIHandler::_instanceT() {
    return Engine::Get().Service<Registered>().handler;
}

void UIHandler::OnCreate() {
    // A duplicate leaves before it collects or numbers pages, so the registered manager's pages
    // keep their indices.
    if (_instanceT() && _instanceT().get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    _instanceT() = this;
    engine().scenes().DontDestroyOnLoad(gameObject());
    m_menus.clear();
    for (size_t i = 0; i < gameObject()->ChildCount(); ++i) {
        UIPage* page = gameObject()->Child(i)->GetComponent<UIPage>();
        // A child without a page still gets an empty entry, so list positions equal child indices;
        // loops over the list must test for null.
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
    // Stable, so pages with equal orders keep their list order.
    std::stable_sort(stacked.begin(), stacked.end(), [](const UIPage* a, const UIPage* b) {
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    m_nSortingOrder = 0;
    // Orders 5, 900 and 32766 become 1, 2 and 3, and the next page raised gets 4.
    for (UIPage* p : stacked) p->SetSortingOrder(++m_nSortingOrder);
}

void UIHandler::UpdateSortingOrder(MenuType menuType) {
    if (UIPage* p = GetMenu(menuType)) p->SetSortingOrder(NextSortingOrder());
}

void UIHandler::GotoMenu(UIPage* gotoPage, bool bReplaceStack) {
    if (!gotoPage) return;
    // The current page is read from the stack, so it must be disabled before the stack is cleared.
    if (UIPage* current = GetCurrMenu()) current->Enable(false);
    if (bReplaceStack) m_menuStack.clear();
    Open(gotoPage);
    // Removing the page before pushing it keeps it on the stack once, even when it was opened
    // earlier.
    RemoveFrom(m_menuStack, gotoPage);
    m_menuStack.emplace_back(gotoPage);
}

void UIHandler::PopMenu() {
    if (UIPage* next = DropTop()) Open(next);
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
