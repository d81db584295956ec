#pragma once
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

class SceneObject;

/// The screen stack: the one manager of every page. Pages are named by class, exactly (a class
/// derived from the named one does not match): `UIHandler::I()->GotoMenu<UIShop>()`.
/// It keeps all pages (its direct children), the navigation stack (top = current page) and
/// the active list (the enabled pages, highest sorting order first), which decides who takes
/// touches: a modal page blocks every page drawn below it.
class UIHandler : public Component {
public:
    /// A page class, as typeid(T) gives it.
    using MenuType = std::type_index;

    /// All pages, in the order of the manager's direct children.
    std::vector<Ref<UIPage>> m_menus;
    /// The navigation stack; the last element is the current page.
    std::vector<Ref<UIPage>> m_menuStack;
    /// The last canvas sorting order handed out.
    int m_nSortingOrder = 0;
    /// The top-most enabled page after the latest change of the active list.
    Ref<UIPage> m_lasMenu;
    /// The enabled pages, highest canvas sorting order first.
    std::vector<Ref<UIPage>> m_activedMenus;

    /// The registered manager, or nullptr (never creates one).
    static UIHandler* I() { return _instanceT.get(); }
    /// The last sorting order handed out.
    int SortingOrder() const { return m_nSortingOrder; }
    void SetSortingOrder(int v) { m_nSortingOrder = v; }
    /// The enabled pages, highest sorting order first.
    const std::vector<Ref<UIPage>>& ActivedMenus() const { return m_activedMenus; }

    /// Opens the page of a class: the current page is disabled (it stays on the stack unless
    /// replaced), the new one raised, shown, enabled and pushed on top.
    void GotoMenu(MenuType menuType, bool bReplaceStack, bool bReplaceLast);
    /// GotoMenu by class.
    template <class T>
    void GotoMenu(bool bReplaceStack = false, bool bReplaceLast = false) {
        GotoMenu(MenuType(typeid(T)), bReplaceStack, bReplaceLast);
    }
    /// Opens a given page.
    void GotoMenu(UIPage* gotoPage, bool bReplaceStack);
    /// Shows one page by position (modulo the number of pages), without history.
    void GotoMenu(int nIndex);
    /// Goes back one page.
    void PopMenu();
    /// Disables and hides every page at once and empties the stack.
    void HideAllMenus();
    /// Empties the stack; no page changes state.
    void ClearMenuStack() { m_menuStack.clear(); }

    /// The first page of exactly that class, or nullptr.
    UIPage* GetMenu(MenuType menuType) const;
    /// The T component of the object of the page of class T, or nullptr.
    template <class T>
    T* GetMenu() const {
        UIPage* p = GetMenu(MenuType(typeid(T)));
        return p ? p->template GetComponent<T>() : nullptr;
    }
    /// The object of the page of that class, or nullptr.
    SceneObject* GetMenuObj(MenuType menuType) const;
    template <class T>
    SceneObject* GetMenuObj() const {
        return GetMenuObj(MenuType(typeid(T)));
    }
    /// The first page of exactly class T on the stack, from the bottom, or nullptr.
    template <class T>
    T* GetUIPage() const {
        for (const Ref<UIPage>& p : m_menuStack) {
            UIPage* page = p.get();
            if (page && MenuType(typeid(*page)) == MenuType(typeid(T)))
                return static_cast<T*>(page);
        }
        return nullptr;
    }
    /// The top of the stack, or nullptr.
    UIPage* GetCurrMenu() const;
    /// Whether the top of the stack is exactly of that class.
    bool IsCurrMenu(MenuType menuType) const;
    template <class T>
    bool IsCurrMenu() const {
        return IsCurrMenu(MenuType(typeid(T)));
    }
    /// Whether that page exists and its own object is active.
    bool IsMenuShowing(MenuType menuType) const;
    template <class T>
    bool IsMenuShowing() const {
        return IsMenuShowing(MenuType(typeid(T)));
    }
    /// The negation of IsMenuShowing.
    bool IsMenuNotShowing(MenuType menuType) const { return !IsMenuShowing(menuType); }
    template <class T>
    bool IsMenuNotShowing() const {
        return !IsMenuShowing<T>();
    }
    /// Whether a page of exactly that class is in the active list.
    bool IsMenuEnabled(MenuType menuType) const;
    template <class T>
    bool IsMenuEnabled() const {
        return IsMenuEnabled(MenuType(typeid(T)));
    }
    /// Forwards to that page's Show.
    void Show(MenuType menuType, bool bShow);
    template <class T>
    void Show(bool bShow) {
        Show(MenuType(typeid(T)), bShow);
    }
    /// Forwards to that page's Enable.
    void Enable(MenuType menuType, bool bEnable);
    template <class T>
    void Enable(bool bEnable) {
        Enable(MenuType(typeid(T)), bEnable);
    }
    /// Gives that page the next sorting order (pinned or fixed pages too).
    void UpdateSortingOrder(MenuType menuType);
    template <class T>
    void UpdateSortingOrder() {
        UpdateSortingOrder(MenuType(typeid(T)));
    }
    /// Whether an enabled page is modal.
    bool HaveModalNode() const;

    /// A page was enabled.
    void OnMenuEnable(UIPage* menu);
    /// A page was disabled.
    void OnMenuDisable(UIPage* menu);
    /// The hook every page's base click and back handlers call.
    static void ButtonClicked() {}

    /// Raises the counter and answers it. Canvas sorting orders are 16-bit: before the counter
    /// would pass 32766, the pages it stacks are renumbered from 1 in their current order.
    int NextSortingOrder();

    /// The creation step: registers, survives scene loads, collects the pages; a second
    /// manager destroys its own object.
    void OnCreate() override;

private:
    void ModalPass();
    void RenumberSortingOrders();
    static inline Ref<UIHandler> _instanceT;
};
