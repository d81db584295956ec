/*
 * Runs the reel from reset to rest. A reset gives the cells their rarities, drops those without
 * locked toys and stacks the others; the spin then draws a rarity, and a routine moves the holder
 * down in thirds of a cell, first at constant speed and then for a computed number of slowing
 * steps. The cells stay fixed within the holder, and a cell's id is its place in m_spinItems, on
 * which the stop calculation and the final snap both depend.
 */
#include "game/pages/UnlockSpinSlot.h"

#include <cmath>

#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/UserData.h"
#include "game/pages/UnlockSpinItem.h"
#include "game/trading/DPResourcesManager.h"

namespace {
// Shortens the waits between steps: a run-up step of 0.0225 s waits about 0.0124 s.
constexpr float kSpeedFactor = 0.55f;
}  // namespace

void UnlockSpinSlot::ResetMe() {
    // The old routine must end first, or it would go on moving the strip while the cells are
    // rebuilt.
    StopRoutine(m_spin);
    m_spin = {};
    if (m_holder) m_holder->SetLocalPosition(Vector3(0.0f));
    m_timer = 0.0f;
    m_started = m_stopped = m_spinStopped = false;
    m_closetItem.reset();

    const DPResourcesManager* rs = DPResourcesManager::GameCatalogue();
    for (size_t k = 0; k < m_spinHolderItems.size(); ++k) {
        UnlockSpinItem* cell = m_spinHolderItems[k].get();
        if (!cell) continue;
        cell->m_id = static_cast<int>(k);
        // The four rarities repeat along the strip: cell 3 is Legendary and cell 4 is Cheap again.
        const auto rarity = static_cast<Rarity>(k % 4);
        if (rs) {
            cell->SetRarity(rarity, *rs);
        } else {  // no catalogue: nothing is known to be locked
            cell->m_rarity = rarity;
            cell->m_objList.clear();
            cell->RandomFidget();
        }
        // Cells hidden by an earlier reset come back here, so after the next loop the hidden ones
        // are exactly those found empty this time.
        cell->gameObject()->SetActive(true);
        cell->ResetMe();
    }

    m_spinItems.clear();
    bool leftOut = false;
    for (const Ref<UnlockSpinItem>& cell : m_spinHolderItems) {
        if (!cell) continue;
        if (cell->IsEmpty()) {
            cell->gameObject()->SetActive(false);
            leftOut = true;
            continue;
        }
        // Renumbered without the hidden cells, so that the id equals the position in m_spinItems.
        cell->m_id = static_cast<int>(m_spinItems.size());
        m_spinItems.push_back(cell);
    }
    // A hidden cell fills the gap at the top with the last rarity, so the strip stays long
    // enough to wrap. An empty reel stays empty: there is nothing left to show.
    if (leftOut && !m_spinItems.empty() && rs) {
        if (UnlockSpinItem* extra = GetFirstHideItem()) {
            extra->gameObject()->SetActive(true);
            extra->SetRarity(m_spinItems.back()->m_rarity, *rs);
            m_spinItems.emplace_back(extra);
            extra->m_id = static_cast<int>(m_spinItems.size()) - 1;
        }
    }
    SetUpPos();
}

UnlockSpinItem* UnlockSpinSlot::GetFirstHideItem() const {
    for (const Ref<UnlockSpinItem>& cell : m_spinHolderItems)
        if (cell && !cell->gameObject()->activeSelf()) return cell.get();
    return nullptr;
}

void UnlockSpinSlot::SetUpPos() {
    for (size_t i = 0; i < m_spinItems.size(); ++i)
        if (RectTransform* rt = m_spinItems[i] ? m_spinItems[i]->GetRectTransform() : nullptr)
            rt->SetAnchoredPosition(Vector2(0.0f, CELL_SPACING * static_cast<float>(i)));
    UpdateWrapCells();
}

void UnlockSpinSlot::UpdateWrapCells() {
    const bool show = !m_spinItems.empty() && m_spinItems.front() && m_spinItems.back();
    const auto place = [&](const Ref<UnlockSpinItem>& copy, const Ref<UnlockSpinItem>& of,
                           float y) {
        if (!copy) return;
        copy->gameObject()->SetActive(show);
        if (!show) return;
        copy->ShowAs(*of);
        if (RectTransform* rt = copy->GetRectTransform()) rt->SetAnchoredPosition(Vector2(0.0f, y));
    };
    place(m_wrapBelow, show ? m_spinItems.back() : nullptr, -CELL_SPACING);
    place(m_wrapAbove, show ? m_spinItems.front() : nullptr,
          CELL_SPACING * static_cast<float>(m_spinItems.size()));
}

float UnlockSpinSlot::GetItemDistance() const {
    // With fewer than two cells there is no gap to measure, so the layout constant stands in.
    if (m_spinItems.size() < 2 || !m_spinItems[0] || !m_spinItems[1]) return CELL_SPACING;
    return std::abs(m_spinItems[0]->transform()->localPosition().y -
                    m_spinItems[1]->transform()->localPosition().y);
}

UnlockSpinItem* UnlockSpinSlot::GetClosetItem() {
    if (m_closetItem) m_closetItem->SetCurrent(false);
    m_closetItem.reset();
    const float window = transform()->position().y;
    float best = 0.0f;
    for (const Ref<UnlockSpinItem>& cell : m_spinItems) {
        if (!cell) continue;
        // World positions are compared, since scrolling moves the holder and leaves the cells'
        // local positions unchanged.
        const float d = std::abs(cell->transform()->position().y - window);
        if (!m_closetItem || d < best) {
            m_closetItem = cell;
            best = d;
        }
    }
    if (m_closetItem) m_closetItem->SetCurrent(true);
    return m_closetItem.get();
}

UnlockSpinItem* UnlockSpinSlot::GetItemByItemType(Rarity r) const {
    for (const Ref<UnlockSpinItem>& cell : m_spinItems)
        if (cell && cell->m_rarity == r) return cell.get();
    return nullptr;
}

int UnlockSpinSlot::GetItemIndex(Rarity r) const {
    const UnlockSpinItem* cell = GetItemByItemType(r);
    return cell ? cell->m_id : -1;
}

UnlockSpinItem* UnlockSpinSlot::GetItemByIndex(int index) const {
    for (const Ref<UnlockSpinItem>& cell : m_spinItems)
        if (cell && cell->m_id == index) return cell.get();
    return nullptr;
}

UnlockSpinSlot::Rarity UnlockSpinSlot::GetResultItem() {
    // A remembered cell is used as it is, without measuring again.
    UnlockSpinItem* cell = m_closetItem ? m_closetItem.get() : GetClosetItem();
    return cell ? cell->m_rarity : Rarity::Invalid;
}

UnlockSpinSlot::Rarity UnlockSpinSlot::PickRarity(const std::array<int, 4>& weights,
                                                  const std::array<bool, 4>& present, int x) {
    for (size_t r = 0; r < 4; ++r) {
        if (!present[r]) continue;
        // With all four present at 50, 30, 15 and 5, x = 50 gives Cheap, 51 leaves 1 and gives
        // Normal, and 100 reaches 0 at Legendary. An absent rarity takes nothing from x.
        x -= weights[r];
        if (x <= 0) return static_cast<Rarity>(r);
    }
    return Rarity::Invalid;
}

UnlockSpinSlot::Rarity UnlockSpinSlot::GetRandomRarity() const {
    if (m_spinItems.empty() || !m_spinItems.front()) return Rarity::Invalid;
    std::array<bool, 4> present{};
    int sum = 0;
    for (size_t r = 0; r < 4; ++r) {
        present[r] = HaveRarity(static_cast<Rarity>(r));
        if (present[r]) sum += _chances[r];
    }
    // The upper bound is exclusive, so sum + 1 lets the draw reach the sum itself.
    const Rarity drawn = PickRarity(_chances, present, Random::Range(0, sum + 1));
    return drawn != Rarity::Invalid ? drawn : m_spinItems.front()->m_rarity;
}

int UnlockSpinSlot::StopRunLength(int drawn, int nearest, int count, int target) {
    int steps = (drawn + 2) / 3 * 3;
    if (target == -1 || count <= 0) return steps;
    const int landing = (nearest + steps / 3) % count;
    // Three steps make one cell. For drawn 31, nearest 2, count 7 and target 1, steps is 33, or 11
    // cells, landing on 13 % 7 = 6; adding 3 * (1 - 6) leaves 18 steps, or 6 cells, and (2 + 6) %
    // 7 = 1.
    steps += 3 * (target - landing);
    // On a long reel the change can pass below zero; a whole extra lap lands on the same cell.
    while (steps < 0) steps += 3 * count;
    return steps;
}

void UnlockSpinSlot::RandomFidgets() {
    if (m_spinItems.empty()) ResetMe();
    const DPResourcesManager* rs = DPResourcesManager::GameCatalogue();
    if (!rs) return;
    // Cell 0 keeps its toy because at a wrap it replaces its own copy in the window, and a new
    // picture there would be seen to jump.
    for (size_t i = 1; i < m_spinItems.size(); ++i)
        if (m_spinItems[i]) m_spinItems[i]->UpdateObjs(*rs);
}

void UnlockSpinSlot::SetSlot(int index) {
    const int m = static_cast<int>(m_spinItems.size());
    if (m == 0) return;
    // Moving the strip down brings higher cells into the window: at a spacing of 210, index 3 puts
    // it at -630.
    SetStripY(-GetItemDistance() * static_cast<float>(index % m));
}

void UnlockSpinSlot::SetStripY(float y) {
    if (!m_holder) return;
    Vector3 p = m_holder->localPosition();
    p.y = y;
    m_holder->SetLocalPosition(p);
}

bool UnlockSpinSlot::Step(float step, float distance) {
    if (!m_holder) return false;
    const float y = m_holder->localPosition().y - step;
    // After a full lap the copy above the last cell is in the window, so jumping to 0 puts the
    // identical first cell there. Seven cells at 210 wrap at -1470.
    if (y <= -distance * static_cast<float>(m_spinItems.size())) {
        // The cell that just passed keeps its look below the window while it gets a new toy.
        if (m_wrapBelow && !m_spinItems.empty() && m_spinItems.back())
            m_wrapBelow->ShowAs(*m_spinItems.back());
        SetStripY(0.0f);
        RandomFidgets();
        return true;
    }
    SetStripY(y);
    return false;
}

void UnlockSpinSlot::Spin(float delayTimer) {
    // The reset comes before the draw, which considers just the rarities found in the rebuilt
    // list.
    ResetMe();
    // An empty reel has nothing to give and nothing to scroll.
    if (IsEmpty()) return;
    m_started = true;
    m_stopped = false;
    m_resultItem = GetRandomRarity();
    m_spin = StartRoutine(SpinRoutine(delayTimer));
}

Routine UnlockSpinSlot::SpinRoutine(float delayTimer) {
    if (delayTimer > 0.0f) co_await Seconds(delayTimer);
    const float d = GetItemDistance();
    // StopRunLength counts in the same thirds, so the two must change together.
    const float step = d / 3.0f;
    m_timeInterval = 0.0225f;

    // Run-up: whole cells at full speed, a light tick at every lap.
    const int runUp = 3 * Random::Range(3, 6);
    for (int i = 0; i < runUp; ++i) {
        if (Step(step, d)) UserData::Haptic(HapticType::LightImpact);
        co_await Seconds(m_timeInterval * kSpeedFactor);
    }

    const UnlockSpinItem* nearest = GetClosetItem();
    // The result is first read here, so a SetResultItem call during the delay or the run-up still
    // decides the stop. A rarity with no cell gives -1 and leaves the landing open.
    const int steps =
        StopRunLength(Random::Range(30, 40), nearest ? nearest->m_id : 0,
                      static_cast<int>(m_spinItems.size()), GetItemIndex(m_resultItem));
    if (m_closetItem) m_closetItem->SetCurrent(false);
    // Forgotten so that GetResultItem does not answer with the run-up's cell while the strip moves
    // on.
    m_closetItem.reset();

    // Stop run: the steps slow down in four stages toward the end.
    const auto after = [steps](float share) {
        return static_cast<int>(std::lround(share * static_cast<float>(steps)));
    };
    for (int i = 0; i < steps; ++i) {
        Step(step, d);
        // The highest threshold is tested first, since a late step passes the lower ones too. With
        // 36 steps the interval changes after i = 9, 18, 27 and 34, so just the last step uses
        // 0.2.
        if (i > after(0.95f))
            m_timeInterval = 0.2f;
        else if (i > after(0.75f))
            m_timeInterval = 0.15f;
        else if (i > after(0.5f))
            m_timeInterval = 0.1f;
        else if (i > after(0.25f))
            m_timeInterval = 0.05f;
        co_await Seconds(m_timeInterval * kSpeedFactor * 0.75f);
    }

    if (UnlockSpinItem* rest = GetClosetItem()) {
        // Snaps the strip exactly onto the cell, removing the rounding error that the repeated
        // steps may have built up.
        SetSlot(rest->m_id);
        m_spinStopped = true;
        rest->Glow();
    } else {
        m_spinStopped = true;
    }
    // The spin counts as ended half a second after the strip rests, which leaves time for most of
    // the burst.
    co_await Seconds(0.5);
    m_stopped = true;
}
