/*
 * Keeps a scrolling grid of toy nodes in step with the catalogue and gives away a locked toy by a
 * timed lottery. Enabling lays the nodes out, refreshes them and scrolls to the selected toy. A
 * rewarded video leads through RandomUnlock to OnRandomUnlock, which moves the highlight from node
 * to node, stores the toy it ends on and refreshes the page. The lottery draws from m_lockedNodes,
 * which layout and refresh both rebuild, and m_isUnlocking keeps the base page from acting on
 * buttons until it is over.
 */
#include "game/pages/UIShop.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/UserData.h"
#include "game/pages/BuyButtonBehavior.h"
#include "game/trading/CharacterEntitySaveData.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetNode.h"

// LayOutNodes goes first because the refresh and the scroll both work on the nodes it makes and on
// the selection it picks. That selection is made anew at each opening, so a toy picked last time
// is not remembered.
void UIShop::Enable(bool bEnable) {
    UIShopPage::Enable(bEnable);
    if (!bEnable) return;
    LayOutNodes();
    m_isUnlocking = false;
    UpdateStatus();
    if (m_currFidgetNode) GotoNode(m_currFidgetNode.get());
}

// Reuses the nodes left from the last opening and makes or destroys just the difference. Which
// ones go does not matter, as each remaining node is set up again for its new place in the
// catalogue. Without a catalogue the count is 0, so no node is left and the loop that reads
// m_allObjs does not run.
void UIShop::LayOutNodes() {
    const size_t count = m_rsManager ? m_rsManager->m_allObjs.size() : 0;
    while (m_fidgetNodes.size() > count) {
        FidgetNode* extra = m_fidgetNodes.front().get();
        if (extra) {
            ReleaseFrameFrom(extra);
            engine().Destroy(extra->gameObject());
        }
        m_fidgetNodes.erase(m_fidgetNodes.begin());
    }
    while (m_fidgetNodes.size() < count && m_fidgetPrefab && m_listHolder) {
        SceneObject* copy = m_fidgetPrefab.make(m_listHolder.get());
        FidgetNode* node = copy ? copy->GetComponentInChildren<FidgetNode>(true) : nullptr;
        // A template that yields no FidgetNode ends the loop; trying again would never bring the
        // list up to count.
        if (!node) break;
        node->m_scrollRect = m_scrollRect;
        // Done where the node is made, so a reused node does not get a second listener.
        AddButtonListener(node->m_button.get());
        m_fidgetNodes.emplace_back(node);
    }
    m_lockedNodes.clear();
    m_currFidgetNode.reset();
    for (size_t i = 0; i < m_fidgetNodes.size(); ++i) {
        FidgetNode* node = m_fidgetNodes[i].get();
        const FidgetObj* toy = m_rsManager->m_allObjs[i].get();
        if (!node || !toy) continue;
        // The base page knows a toy's button by "FidgetButton" in its object's name, then looks
        // for the FidgetNode on that same object.
        node->gameObject()->SetName("FidgetButton" + std::to_string(toy->m_index));
        node->SetUp(toy->m_index, m_rsManager.get());
        // Each unlocked node overwrites the one before, so the last in catalogue order stays
        // selected; with none unlocked the selection stays empty.
        if (node->IsUnlocked())
            m_currFidgetNode = node;
        else
            m_lockedNodes.emplace_back(node);
    }
    // New nodes take their grid places now, so GotoNode reads where they are.
    if (auto* grid = m_listHolder ? m_listHolder->GetComponent<GridLayoutGroup>() : nullptr)
        grid->Rebuild();
}

// Rebuilds m_lockedNodes from nothing, so a toy gained since the last refresh drops out of the
// next draw.
void UIShop::UpdateStatus() {
    m_lockedNodes.clear();
    for (const Ref<FidgetNode>& node : m_fidgetNodes) {
        if (!node) continue;
        node->UpdateStatus();
        if (!node->IsUnlocked()) m_lockedNodes.push_back(node);
    }
    // The random-unlock video is offered only while some toy is locked.
    if (Button* unlock =
            m_unlockVideoAdBehavior ? m_unlockVideoAdBehavior->GetComponent<Button>() : nullptr)
        unlock->interactable = m_rsManager && !m_rsManager->IsAllObjsUnlocked();
    ShowSelected();
}

void UIShop::OnUnlockRewarded(bool success) {
    if (success) RandomUnlock();
}

// Ids are compared one by one because a toy's id need not equal its node's position. Empty entries
// are skipped, and the first match wins.
int UIShop::GetNodeIndex(int id) const {
    for (size_t i = 0; i < m_fidgetNodes.size(); ++i)
        if (m_fidgetNodes[i] && m_fidgetNodes[i]->GetFidgetID() == id) return static_cast<int>(i);
    return -1;
}

FidgetNode* UIShop::GetFidgetNode(int id) const {
    const int i = GetNodeIndex(id);
    return i < 0 ? nullptr : m_fidgetNodes[static_cast<size_t>(i)].get();
}

// Works out how far the content must be pushed up and sets it in one step, without animation. The
// index wraps, so 12 among 10 nodes means node 2; a negative one is refused, since its remainder
// could be negative and would index far outside the list.
void UIShop::GotoNode(int index) {
    const int count = static_cast<int>(m_fidgetNodes.size());
    if (count == 0 || index < 0 || !m_listHolder) return;
    const FidgetNode* node = m_fidgetNodes[static_cast<size_t>(index % count)].get();
    const auto* rt = node ? Component::As<RectTransform>(node->transform()) : nullptr;
    if (!rt) return;
    // Leftover scrolling speed would carry the list away from the place set below.
    if (m_scrollRect) m_scrollRect->StopMovement();
    // The list opens at its top when the node shows whole there; else the node's row comes to
    // the top of the view, half a gap under its edge, so no row above it shows cut in two.
    const float nodeTop = -rt->anchoredPosition().y - rt->rect().height * 0.5f;
    const RectTransform* view = m_scrollRect ? m_scrollRect->viewport.get() : nullptr;
    const auto* grid = m_listHolder->GetComponent<GridLayoutGroup>();
    const float gap = grid ? grid->spacing.y * 0.5f : 0.0f;
    // A node centred at y -900 and 200 high has its top at 800; with a grid spacing of 20 the
    // content moves to 790.
    float y = nodeTop - gap;
    if (view) {
        const float height = view->rect().height;
        if (nodeTop + rt->rect().height <= height) y = 0.0f;
        // The content may not move past its own end. In a 600 high view, content of 1200 limits
        // 790 to 600, while content of 2000 leaves it at 790.
        y = std::min(y, std::max(0.0f, m_listHolder->rect().height - height));
    }
    const Vector2 at = m_listHolder->anchoredPosition();
    // Without a viewport nothing above has limited y, and a node at the very top would give minus
    // the gap.
    m_listHolder->SetAnchoredPosition(Vector2(at.x, std::max(0.0f, y)));
}

void UIShop::GotoNode(const FidgetNode* node) {
    if (node) GotoNode(GetNodeIndex(node->GetFidgetID()));
}

// A null exceptNode excludes nothing, so the question becomes whether there is any locked node at
// all.
bool UIShop::HasOtherLockedNode(const FidgetNode* exceptNode) const {
    return std::any_of(m_lockedNodes.begin(), m_lockedNodes.end(),
                       [&](const Ref<FidgetNode>& n) { return n && n.get() != exceptNode; });
}

FidgetNode* UIShop::GetRandomLockedNode(const FidgetNode* exceptNode) const {
    // Drawing again until the pick differs would never end without another node.
    if (!HasOtherLockedNode(exceptNode)) return nullptr;
    const int count = static_cast<int>(m_lockedNodes.size());
    FidgetNode* pick = nullptr;
    do {
        pick = m_lockedNodes[static_cast<size_t>(Random::Range(0, 1000000) % count)].get();
    } while (!pick || pick == exceptNode);
    return pick;
}

// The flag is raised only once a node is found; raised without a lottery to clear it, it would
// leave the page ignoring its buttons.
void UIShop::RandomUnlock() {
    FidgetNode* node = GetRandomLockedNode(nullptr);
    if (!node) return;
    m_isUnlocking = true;
    GotoNode(node);
    SetFrameOn(node);
    StartRoutine(OnRandomUnlock(node));
}

// Moves just the highlight while it runs; the toy is stored and selected after the last hop. The
// node is held by Ref because it may be destroyed during a wait.
Routine UIShop::OnRandomUnlock(Ref<FidgetNode> node) {
    // Range leaves out its upper end, so this is an even number from 14 to 28 and the loop runs 15
    // to 29 times, about 1.5 to 2.9 seconds. The odd count means that with two locked toys the
    // winner is the one that was not lit first.
    const int hops = 2 * Random::Range(7, 15);
    for (int i = 0; i < hops + 1; ++i) {
        if (!HasOtherLockedNode(node.get())) break;  // the only locked toy left wins at once
        co_await Seconds(0.1);
        UserData::Haptic(HapticType::LightImpact);
        FidgetNode* next = GetRandomLockedNode(node.get());
        if (!next) break;
        node = next;
        GotoNode(next);
        SetFrameOn(next);
    }
    if (node) {
        // Stored before UpdateStatus, so the refresh already counts the toy as unlocked and shows
        // it in the detail panel.
        CharacterEntitySaveData::AddObj(node->m_id, 1);
        m_currFidgetNode = node;
    }
    UserData::Haptic(HapticType::HeavyImpact);
    UpdateStatus();
    m_isUnlocking = false;
}
