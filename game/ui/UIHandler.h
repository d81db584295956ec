#pragma once
#include "game/ui/UIMenuSet.h"

/// The screen stack: the one manager of every page. Pages are named by class, exactly (a class
/// derived from the named one does not match): `UIHandler::I()->GotoMenu<UIShop>()`.
/// It keeps all pages (its direct children), the navigation stack (top = current page) and
/// the active list (the enabled pages, highest sorting order first), which decides who takes
/// touches: a modal page blocks every page drawn below it.
class UIHandler : public UIMenuSet {
    DW_COMPONENT(UIHandler, UIMenuSet)
public:
    /// The last canvas sorting order handed out.
    int m_nSortingOrder = 0;

    /// The registered manager, or nullptr (never creates one).
    static UIHandler* I() { return _instanceT().get(); }
    /// The last sorting order handed out.
    int SortingOrder() const { return m_nSortingOrder; }
    /// Sets the last sorting order handed out.
    void SetSortingOrder(int v) { m_nSortingOrder = v; }

    using UIMenuSet::GotoMenu;
    /// Opens a given page.
    void GotoMenu(UIPage* gotoPage, bool bReplaceStack);
    /// Goes back one page; the page below runs the full opening cycle.
    void PopMenu();
    /// Disables and hides every page at once and empties the stack.
    void HideAllMenus() override;
    /// Empties the stack; no page changes state.
    void ClearMenuStack() { m_menuStack.clear(); }

    /// Gives that page the next sorting order (pinned or fixed pages too).
    void UpdateSortingOrder(MenuType menuType);
    /// UpdateSortingOrder by class.
    template <class T>
    void UpdateSortingOrder() {
        UpdateSortingOrder(MenuType(typeid(T)));
    }
    /// Whether an enabled page is modal.
    bool HaveModalNode() const;

    /// The hook every page's base click and back handlers call.
    static void ButtonClicked() {}

    /// Raises the counter and answers it. Canvas sorting orders are 16-bit: before the counter
    /// would pass 32766, the pages it stacks are renumbered from 1 in their current order.
    int NextSortingOrder();

    /// The creation step: registers, survives scene loads, collects the pages; a second
    /// manager destroys its own object.
    void OnCreate() override;

private:
    void RenumberSortingOrders();
    // The current engine's registered manager.
    static Ref<UIHandler>& _instanceT();
};
