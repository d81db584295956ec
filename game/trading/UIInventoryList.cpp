/*
 * Keeps the inventory strip in step with the saved collection and the state of the round. Enabling
 * it picks the special offer, sets the base paddings and builds the cards. The frame update then
 * centres the list, moves the special node along with it and fades the strip. Landed and returned
 * toys are passed to the card with the same id.
 */
#include "game/trading/UIInventoryList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/UserData.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"

void UIInventoryList::OnEnable() {
    FidgetObj* special = nullptr;
    if (!UserData::IsFirstTrade() && m_rsManager)
        special = m_rsManager->GetRandomSpecialFidgetPrefab();
    // The first trade has no special offer, and neither has a catalogue without special toys:
    // the list then sits evenly in the bar.
    if (m_gridLayoutGroup) {
        // Once non-zero, the base is kept: CentreList writes base plus inset into the same
        // padding, so reading it again on a later enable would count the old inset as part of the
        // base.
        if (m_basePaddingRight == 0) m_basePaddingRight = m_gridLayoutGroup->padding.right;
        m_basePaddingLeft = special ? SPECIAL_PADDING : m_basePaddingRight;
        m_gridLayoutGroup->padding.left = m_basePaddingLeft;
        m_gridLayoutGroup->padding.right = m_basePaddingRight;
        m_centringInset = 0.0f;
    }
    if (m_specialObj) {
        if (special)
            m_specialObj->SpecialSetUp(special);
        else
            m_specialObj->gameObject()->SetActive(false);
    }
    UpdateNodes();
    // A touch still marked when the strip was last disabled must not carry over into this trade.
    m_isObjSelected = false;
    // Locked until the opponent puts its first toy down.
    if (m_specialObj) m_specialObj->DisableSpecial();
}

// Falls back to a bare node when there is no factory or the factory returns none. The node has no
// toy yet; UpdateNodes sets it up.
FidgetNode* UIInventoryList::MakeNode() {
    Transform* parent = m_listHolder ? m_listHolder.get() : transform();
    FidgetNode* node = m_fidgetNodePrefab ? m_fidgetNodePrefab(parent) : nullptr;
    if (!node) {
        SceneObject* obj = gameObject()->scene()->CreateObject<RectTransform>("FidgetNode", parent);
        node = obj->AddComponent<FidgetNode>();
    }
    node->m_scrollRect = m_scrollRect;
    node->m_list = this;
    return node;
}

// Reuses the existing cards, trims or adds until the numbers match, then sets up each card again
// from its entry. With 5 cards and 3 entries the front two go and the other three are refilled, so
// it does not matter which cards are dropped. The entries are pointers into the saved collection,
// which must not grow or shrink while this runs.
void UIInventoryList::UpdateNodes() {
    // Toys a damaged catalogue lacks stay in the collection but get no card.
    std::vector<const CharacterEntity::SaveData::Obj*> entries;
    for (const auto& o : CharacterEntity::SaveData::I()._objs)
        if (!m_rsManager || m_rsManager->GetObjByIndex(o.id)) entries.push_back(&o);
    // Dead references go first, because the trimming loop uses the front node without a check.
    std::erase_if(m_fidgetNodes, [](const Ref<FidgetNode>& n) { return !n; });
    while (m_fidgetNodes.size() > entries.size()) {
        // Out of the layout at once; the object itself goes at the end of the frame.
        SceneObject* obj = m_fidgetNodes.front()->gameObject();
        obj->SetActive(false);
        engine().Destroy(obj);
        m_fidgetNodes.erase(m_fidgetNodes.begin());
    }
    while (m_fidgetNodes.size() < entries.size()) m_fidgetNodes.emplace_back(MakeNode());
    for (size_t i = 0; i < entries.size(); ++i) m_fidgetNodes[i]->SetUp(entries[i], m_rsManager);
}

bool UIInventoryList::ShouldHide() const {
    const LevelManager* lm = LevelManager::I();
    const bool carrying = lm && lm->m_lvlEntity && lm->m_lvlEntity->m_player &&
                          lm->m_lvlEntity->m_player->IsDragging();
    const UIHandler* ui = UIHandler::I();
    return carrying || (lm && lm->IsGameFinished()) || (ui && ui->HaveModalNode());
}

// Rounded down to a whole unit, so the integer paddings and the special node's offset use the same
// value. A list 701 wide in a viewport of 1080 gives 189; a list wider than the viewport gives 0
// and simply scrolls.
float UIInventoryList::CentringInset(float listWidth, float viewportWidth) {
    return std::max(0.0f, std::floor((viewportWidth - listWidth) * 0.5f));
}

void UIInventoryList::CentreList() {
    if (!m_gridLayoutGroup || !m_scrollRect || !m_scrollRect->viewport) return;
    const GridLayoutGroup& grid = *m_gridLayoutGroup;
    const auto n = std::count_if(m_fidgetNodes.begin(), m_fidgetNodes.end(), [](const auto& node) {
        return node && node->gameObject()->activeSelf();
    });
    // Spacing lies only between cards, so the last one is taken off: 3 cards of 200 with spacing
    // 10 take 620. Without cards the width is 0, not minus one spacing.
    const float cells =
        n > 0 ? (grid.cellSize.x + grid.spacing.x) * static_cast<float>(n) - grid.spacing.x : 0.0f;
    // Measured from the base paddings, not the grid's current ones, which already hold the last
    // inset. With base paddings of 20 and cells of 620 the width is 660; a viewport of 1080 gives
    // an inset of 210 and paddings of 230.
    const float width = static_cast<float>(m_basePaddingLeft + m_basePaddingRight) + cells;
    m_centringInset = CentringInset(width, m_scrollRect->viewport->rect().width);
    // Paddings are whole units; the grid lays out again when they change.
    const int inset = static_cast<int>(m_centringInset);
    m_gridLayoutGroup->padding.left = m_basePaddingLeft + inset;
    m_gridLayoutGroup->padding.right = m_basePaddingRight + inset;
}

void UIInventoryList::OnFrame() {
    if (!LevelManager::I()) return;
    // Comes before the special node is placed, since that position uses the inset computed here.
    CentreList();
    // The special node lives beside the list, not in it, so it is moved along by hand.
    const RectTransform* content = m_scrollRect ? m_scrollRect->content.get() : nullptr;
    if (m_specialObjRect && content)
        m_specialObjRect->SetAnchoredPosition(content->anchoredPosition() +
                                              Vector2(SPECIAL_NODE_OFFSET + m_centringInset, 0.0f));
    const bool hide = ShouldHide();
    if (!m_canvasGroup) return;
    // Touches are cut off or restored at once, without waiting for the fade.
    m_canvasGroup->SetBlocksRaycasts(!hide);
    // A half-second fade either way.
    m_canvasGroup->alpha =
        Mathf::Clamp01(m_canvasGroup->alpha + (hide ? -2.0f : 2.0f) * Time::deltaTime());
}

// Searches the list's cards, not the special node. An id without a card gives null, and the two
// toy handlers below then do nothing.
FidgetNode* UIInventoryList::GetFidgetNode(int index) const {
    for (const auto& n : m_fidgetNodes)
        if (n && n->m_id == index) return n.get();
    return nullptr;
}

void UIInventoryList::OnFidgetTakenBack(FidgetObj* fidgetObj) {
    if (!fidgetObj) return;
    if (FidgetNode* node = GetFidgetNode(fidgetObj->m_index)) node->OnTakenBack();
}

void UIInventoryList::OnFidgetSendOut(FidgetObj* fidgetObj) {
    if (!fidgetObj) return;
    if (FidgetNode* node = GetFidgetNode(fidgetObj->m_index)) node->OnSentOut();
}
