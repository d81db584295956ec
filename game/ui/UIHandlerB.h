#pragma once
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

class SceneObject;

/// A second screen-stack manager with the same operations as UIHandler, kept for screens that
/// may want their own stack. No page reports to it (pages report to UIHandler), its sorting
/// counter is shared by all instances, it hides without disabling, and it pops without the
/// show cycle.
class UIHandlerB : public Component {
public:
    /// A page class, as typeid(T) gives it.
    using MenuType = std::type_index;

    /// All pages; filled from the direct children before the first frame when left empty.
    std::vector<Ref<UIPage>> m_menus;
    /// The navigation stack; the last element is the current page.
    std::vector<Ref<UIPage>> m_menuStack;
    /// The last sorting order handed out, shared by all instances.
    static inline int m_nSortingOrder = 0;
    /// The top-most enabled page after the latest change of the active list.
    Ref<UIPage> m_lasMenu;
    /// The enabled pages reported to this manager, highest sorting order first.
    std::vector<Ref<UIPage>> m_activedMenus;

    /// The registered manager, or nullptr.
    static UIHandlerB* I() { return _instanceT.get(); }
    /// The shared counter.
    static int SortingOrder() { return m_nSortingOrder; }
    static void SetSortingOrder(int v) { m_nSortingOrder = v; }
    /// The enabled pages reported to this manager.
    const std::vector<Ref<UIPage>>& ActivedMenus() const { return m_activedMenus; }

    /// Opens the page of a class (as UIHandler does).
    void GotoMenu(MenuType menuType, bool bReplaceStack, bool bReplaceLast);
    template <class T>
    void GotoMenu(bool bReplaceStack = false, bool bReplaceLast = false) {
        GotoMenu(MenuType(typeid(T)), bReplaceStack, bReplaceLast);
    }
    /// Hides every page, then shows and enables the page at nIndex modulo the number of pages.
    void GotoMenu(int nIndex);
    /// Disables the current page, removes it, and enables the new top (no show cycle).
    void PopMenu();
    /// Hides every page; no page is disabled and the stack stays.
    void HideAllMenus();

    /// The first page of exactly that class, or nullptr.
    UIPage* GetMenu(MenuType menuType) const;
    template <class T>
    T* GetMenu() const {
        UIPage* p = GetMenu(MenuType(typeid(T)));
        return p ? p->template GetComponent<T>() : nullptr;
    }
    /// The object of the page of that class, or nullptr.
    SceneObject* GetMenuObj(MenuType menuType) const;
    /// The top of the stack, or nullptr.
    UIPage* GetCurrMenu() const;
    /// Whether the top of the stack is exactly of that class.
    bool IsCurrMenu(MenuType menuType) const;
    /// Whether that page exists and its own object is active.
    bool IsMenuShowing(MenuType menuType) const;
    /// The negation of IsMenuShowing.
    bool IsMenuNotShowing(MenuType menuType) const { return !IsMenuShowing(menuType); }
    /// Whether a page of exactly that class is in this manager's active list.
    bool IsMenuEnabled(MenuType menuType) const;
    /// Forwards to that page's Show.
    void Show(MenuType menuType, bool bShow);
    /// Forwards to that page's Enable.
    void Enable(MenuType menuType, bool bEnable);
    /// Gives that page the next shared sorting order.
    void UpdateSortingOrder(MenuType menuType);
    /// A page was enabled (only callers that report to this manager directly).
    void OnMenuEnable(UIPage* menu);
    /// A page was disabled.
    void OnMenuDisable(UIPage* menu);

    /// Registers (a later manager destroys its own object) and survives scene loads.
    void OnCreate() override;
    /// Fills the page list from the direct children when it was left empty.
    void OnStart() override;
    /// Clears the registered instance when it is this one.
    void OnDestroy() override;

private:
    void ModalPass();
    static inline Ref<UIHandlerB> _instanceT;
};
