#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/trading/FidgetObj.h"

class Transform;
class UnlockSpinItem;

/// The unlock reel: a vertical strip of cells, one rarity each (Cheap, Normal, Rare, Legendary,
/// repeated), each showing a random locked toy of its rarity. A spin draws the result rarity by
/// fixed weights among the rarities that still have a locked toy, scrolls the strip in steps
/// that slow down, and stops exactly on the first cell of that rarity, which then glows.
/// The reel component's own position is the window; the strip is its child and stacks upward.
class UnlockSpinSlot : public Component {
    DW_COMPONENT(UnlockSpinSlot, Component)
public:
    using Rarity = FidgetObj::Rarity;

    /// The strip that moves; the cells are its children.
    Ref<Transform> m_holder;
    /// Every cell the strip can show, as laid out in the scene.
    std::vector<Ref<UnlockSpinItem>> m_spinHolderItems;
    /// The cells in use, in reel order.
    std::vector<Ref<UnlockSpinItem>> m_spinItems;
    /// A spin has begun (until the next reset).
    bool m_started = false;
    /// The whole spin has ended.
    bool m_stopped = false;
    /// The strip has come to rest.
    bool m_spinStopped = false;
    /// Cleared with the reel.
    float m_timer = 0.0f;
    /// The current step interval, in seconds before the speed factor.
    float m_timeInterval = 0.025f;
    /// The rarity drawn for the spin.
    Rarity m_resultItem = Rarity::Invalid;
    /// Draw weights by rarity, cheapest first.
    std::array<int, 4> _chances = {50, 30, 15, 5};
    /// The cell nearest the window, or none.
    Ref<UnlockSpinItem> m_closetItem;
    /// Optional copies of the last cell below the first and of the first above the last, so
    /// the window never shows a gap at the ends of the strip; never in the list of cells.
    Ref<UnlockSpinItem> m_wrapBelow, m_wrapAbove;

    /// Cell spacing on the strip, in its units.
    static constexpr float CELL_SPACING = 210.0f;

    /// Resets the reel and runs a spin after a delay in seconds; an empty reel does not spin.
    void Spin(float delayTimer);
    /// The drawn rarity for a new spin; Invalid when the reel is empty.
    Rarity GetRandomRarity() const;
    /// Whether a cell in use stands for the rarity.
    bool HaveRarity(Rarity r) const { return GetItemByItemType(r) != nullptr; }
    /// Re-picks the toy of every cell but the first (resetting an empty reel first).
    void RandomFidgets();
    /// Stacks the cells in use upward, one spacing apart.
    void SetUpPos();
    /// The id of the first cell of the rarity, or -1.
    int GetItemIndex(Rarity r) const;
    /// The first cell with that id, or nullptr.
    UnlockSpinItem* GetItemByIndex(int index) const;
    /// The first cell of the rarity, or nullptr.
    UnlockSpinItem* GetItemByItemType(Rarity r) const;
    /// Sets the drawn rarity.
    void SetResultItem(Rarity r) { m_resultItem = r; }
    /// Puts the cell of that id exactly in the window.
    void SetSlot(int index);
    /// The rarity of the nearest cell (found first when not known).
    Rarity GetResultItem();
    /// Finds, marks and remembers the cell nearest the window; nullptr for an empty reel.
    UnlockSpinItem* GetClosetItem();
    /// The spacing of the cells in use.
    float GetItemDistance() const;
    /// Stops any spin, rebuilds the list of cells from the game's catalogue, strip at 0.
    virtual void ResetMe();
    /// The first cell of the scene's set that is not in use, or nullptr.
    UnlockSpinItem* GetFirstHideItem() const;
    bool IsStarted() const { return m_started; }
    bool IsStopped() const { return m_stopped; }
    bool IsSpinStopped() const { return m_spinStopped; }
    /// A spin has begun since the last reset.
    bool IsBusy() const { return IsStarted(); }
    /// No cell in use: nothing is left locked, and there is nothing to spin for.
    bool IsEmpty() const { return m_spinItems.empty(); }

    /// The rarity a draw x (0 to the sum of the present weights) falls on, walking the
    /// rarities cheapest first; Invalid when none does.
    static Rarity PickRarity(const std::array<int, 4>& weights, const std::array<bool, 4>& present,
                             int x);
    /// The steps of the stop run: `drawn` (30 to 39) rounded up to a whole number of cells,
    /// then changed by whole cells so that, from the cell of id `nearest` on a reel of `count`
    /// cells, it ends on the cell of id `target` (-1: anywhere).
    static int StopRunLength(int drawn, int nearest, int count, int target);

private:
    Routine SpinRoutine(float delayTimer);
    // One step down the strip; past the end it wraps to 0 and the cells get new toys.
    bool Step(float step, float distance);
    void SetStripY(float y);
    void UpdateWrapCells();
    RoutineHandle m_spin;
};
