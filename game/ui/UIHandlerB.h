#pragma once
#include "game/ui/UIMenuSet.h"

/// A second screen-stack manager with the same operations as UIHandler, kept for screens that
/// may want their own stack. No page reports to it (pages report to UIHandler), its sorting
/// counter is shared by all instances, it hides without disabling, and it pops without the
/// show cycle. Its page list is filled from the direct children before the first frame when
/// left empty.
class UIHandlerB : public UIMenuSet {
    DW_COMPONENT(UIHandlerB, UIMenuSet)
public:
    /// The last sorting order handed out, shared by all instances of the current engine.
    static int& m_nSortingOrder();

    /// The registered manager, or nullptr.
    static UIHandlerB* I() { return _instanceT().get(); }
    /// The shared counter.
    static int SortingOrder() { return m_nSortingOrder(); }
    /// Sets the shared counter.
    static void SetSortingOrder(int v) { m_nSortingOrder() = v; }

    /// Disables the current page, removes it, and enables the new top (no show cycle).
    void PopMenu();
    /// Hides every page; no page is disabled and the stack stays.
    void HideAllMenus() override;
    /// Gives that page the next shared sorting order.
    void UpdateSortingOrder(MenuType menuType);

    /// Registers (a later manager destroys its own object) and survives scene loads.
    void OnCreate() override;
    /// Fills the page list from the direct children when it was left empty.
    void OnStart() override;
    /// Clears the registered instance when it is this one.
    void OnDestroy() override;

private:
    // The current engine's registered manager.
    static Ref<UIHandlerB>& _instanceT();
};
