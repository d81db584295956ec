#pragma once
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

class SceneObject;

/// What every screen-stack manager keeps and answers: its pages, the navigation stack, the
/// active list and the look-ups by exact page class. How pages are collected, numbered, popped
/// and hidden is each manager's own.
class UIMenuSet : public Component {
    DW_COMPONENT(UIMenuSet, Component)
public:
    /// A page class, as typeid(T) gives it.
    using MenuType = std::type_index;

    /// All pages, in the order of the manager's direct children.
    std::vector<Ref<UIPage>> m_menus;
    /// The navigation stack; the last element is the current page.
    std::vector<Ref<UIPage>> m_menuStack;
    /// The top-most enabled page after the latest change of the active list.
    Ref<UIPage> m_lasMenu;
    /// The enabled pages reported to this manager, highest canvas sorting order first.
    std::vector<Ref<UIPage>> m_activedMenus;

    /// The enabled pages reported to this manager, highest sorting order first.
    const std::vector<Ref<UIPage>>& ActivedMenus() const { return m_activedMenus; }

    /// Opens the page of a class: the current page is disabled (it stays on the stack unless
    /// replaced), the new one raised, shown, enabled and pushed on top.
    void GotoMenu(MenuType menuType, bool bReplaceStack, bool bReplaceLast);
    /// GotoMenu by class.
    template <class T>
    void GotoMenu(bool bReplaceStack = false, bool bReplaceLast = false) {
        GotoMenu(MenuType(typeid(T)), bReplaceStack, bReplaceLast);
    }
    /// Hides every page the manager's way, then shows and enables the page at nIndex modulo
    /// the number of pages, without history.
    void GotoMenu(int nIndex);
    /// Hides every page (whether pages are also disabled and the stack emptied is the
    /// manager's choice).
    virtual void HideAllMenus() = 0;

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
    /// GetMenuObj by class.
    template <class T>
    SceneObject* GetMenuObj() const {
        return GetMenuObj(MenuType(typeid(T)));
    }
    /// The first page of exactly class T on the stack, from the bottom, or nullptr.
    template <class T>
    T* GetUIPage() const {
        for (const Ref<UIPage>& p : m_menuStack)
            if (IsExactly(p.get(), MenuType(typeid(T)))) return static_cast<T*>(p.get());
        return nullptr;
    }
    /// The top of the stack, or nullptr.
    UIPage* GetCurrMenu() const;
    /// Whether the top of the stack is exactly of that class.
    bool IsCurrMenu(MenuType menuType) const;
    /// IsCurrMenu by class.
    template <class T>
    bool IsCurrMenu() const {
        return IsCurrMenu(MenuType(typeid(T)));
    }
    /// Whether that page exists and its own object is active.
    bool IsMenuShowing(MenuType menuType) const;
    /// IsMenuShowing by class.
    template <class T>
    bool IsMenuShowing() const {
        return IsMenuShowing(MenuType(typeid(T)));
    }
    /// The negation of IsMenuShowing.
    bool IsMenuNotShowing(MenuType menuType) const { return !IsMenuShowing(menuType); }
    /// IsMenuNotShowing by class.
    template <class T>
    bool IsMenuNotShowing() const {
        return !IsMenuShowing<T>();
    }
    /// Whether a page of exactly that class is in this manager's active list.
    bool IsMenuEnabled(MenuType menuType) const;
    /// IsMenuEnabled by class.
    template <class T>
    bool IsMenuEnabled() const {
        return IsMenuEnabled(MenuType(typeid(T)));
    }
    /// Forwards to that page's Show.
    void Show(MenuType menuType, bool bShow);
    /// Show by class.
    template <class T>
    void Show(bool bShow) {
        Show(MenuType(typeid(T)), bShow);
    }
    /// Forwards to that page's Enable.
    void Enable(MenuType menuType, bool bEnable);
    /// Enable by class.
    template <class T>
    void Enable(bool bEnable) {
        Enable(MenuType(typeid(T)), bEnable);
    }

    /// A page was enabled: it joins the active list, which is re-sorted and re-gated.
    void OnMenuEnable(UIPage* menu);
    /// A page was disabled: it leaves the active list, which is re-gated.
    void OnMenuDisable(UIPage* menu);

protected:
    /// Whether p is a page of exactly that class (a derived class does not match).
    static bool IsExactly(const UIPage* p, MenuType t) { return p && MenuType(typeid(*p)) == t; }
    /// Removes every entry of page from list.
    static void RemoveFrom(std::vector<Ref<UIPage>>& list, const UIPage* page);
    /// The opening cycle: raise, hide, enable, show.
    static void Open(UIPage* page);
    /// Disables the top of the stack and removes it; answers the new top, or nullptr when the
    /// stack was or became empty.
    UIPage* DropTop();

private:
    void ModalPass();
};
