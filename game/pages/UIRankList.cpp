/*
 * Fills one trader's result list from the toys that trader collected, merging toys of the same id
 * into one row. SetUp drives the work: it sorts the toys, hands out existing or newly built rows,
 * then fits them to the holder, sets the caption and starts the money count. It also stores the
 * trader, which the caption and the later doubling step read, so SetUp has to run before
 * UpdateDouble can have any effect.
 */
#include "game/pages/UIRankList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pages/UIStaticsNode.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LevelManager.h"
#include "game/trading/MCounter.h"
#include "game/ui/ZevMovOnEnable.h"

const std::array<const char*, 34> UIRankList::_USNames = {
    "James",   "John",       "Robert", "Michael",  "William", "David", "Richard",
    "Joseph",  "Charles",    "Thomas", "Noah",     "Jacob",   "Ethan", "Alexander",
    "Daniel",  "Jacob",      "Ethan",  "Emma",     "Amara",   "Kali",  "Arielle",
    "Emersyn", "Alessandra", "Fatima", "Catalina", "Ember",   "Ronan", "Karson",
    "Cohen",   "Conor",      "Angelo", "Laura",    "Juniper", "Aspen"};

namespace {
int BinMoney(const CharacterEntity* c) {
    return c && c->m_finishBin ? c->m_finishBin->GetMoney() : 0;
}
bool IsCanceledTrade() {
    LevelManager* lm = LevelManager::I();
    return lm && lm->m_lvlEntity && lm->m_lvlEntity->IsCanceled();
}
}  // namespace

// Being new outranks price: a new toy priced 5 goes before an owned one priced 500. Equal toys
// return 0, which leaves their order to the caller's sort.
int UIRankList::HandleComparison(const FidgetObj& x, const FidgetObj& y) {
    const bool xNew = CharacterEntity::SaveData::IsNew(x.m_index);
    const bool yNew = CharacterEntity::SaveData::IsNew(y.m_index);
    if (xNew != yNew) return xNew ? -1 : 1;
    if (x.GetPrice() != y.GetPrice()) return x.GetPrice() > y.GetPrice() ? -1 : 1;
    return 0;
}

void UIRankList::SetUp(CharacterEntity* characterEntity, bool reset) {
    if (!characterEntity) return;
    std::vector<FidgetObj*> toys;
    for (const Ref<FidgetObj>& t : characterEntity->GetCollectObjs())
        if (t) toys.push_back(t.get());
    // The stable sort keeps toys that compare equal in the order they were collected.
    std::stable_sort(toys.begin(), toys.end(), [](const FidgetObj* a, const FidgetObj* b) {
        return HandleComparison(*a, *b) < 0;
    });
    m_owned = characterEntity;

    // As many rows as toys; rows are reused by kind below and the rest go.
    std::erase_if(m_nodes, [](const Ref<UIStaticsNode>& n) { return !n; });
    // The toy count is only an upper limit on rows, since kinds may repeat. Toys with ids 4, 4, 7
    // start with three rows; two are used and the third is dropped at the end.
    while (m_nodes.size() > toys.size()) {
        m_nodes.front()->gameObject()->SetActive(false);
        engine().Destroy(m_nodes.front()->gameObject());
        m_nodes.erase(m_nodes.begin());
    }
    DW_ASSERT(toys.empty() || (m_rankPrefab && m_holder),
              "a result list needs m_rankPrefab and m_holder to show its rows: set both where "
              "the list is built");
    while (m_nodes.size() < toys.size() && m_rankPrefab && m_holder) {
        SceneObject* row = m_rankPrefab.make(m_holder.get());
        UIStaticsNode* node = row ? row->GetComponent<UIStaticsNode>() : nullptr;
        DW_ASSERT(node, "the row template of a result list must build a UIStaticsNode");
        m_nodes.emplace_back(node);
    }

    // Emptying m_nodes first makes GetNode find only rows already given out in this pass, so a
    // reused row cannot match by the id it showed before.
    std::vector<Ref<UIStaticsNode>> spare = std::move(m_nodes);
    m_nodes.clear();
    const bool player = characterEntity->IsPlayer();
    for (FidgetObj* toy : toys) {
        UIStaticsNode* node = GetNode(toy->m_index);
        if (!node) {
            if (spare.empty()) break;
            node = spare.front().get();
            spare.erase(spare.begin());
            m_nodes.emplace_back(node);
            // The row is already counted here, so the delays run 0.15 s, 0.20 s, 0.25 s down the
            // list.
            if (ZevMovOnEnable* mov = node->m_movHelper.get()) {
                // Set before the row is switched on: its slide reads them when it is enabled.
                mov->m_delayTimer = 0.1f + 0.05f * static_cast<float>(m_nodes.size());
                // Taking the absolute value first keeps the side right when a row is set up again;
                // plain negation would flip it each time.
                const float x = std::abs(mov->m_offsetOut.x);
                mov->m_offsetOut.x = player ? -x : x;
            }
            node->gameObject()->SetActive(true);
            if (reset) node->Clear();
        }
        node->AddOwned(toy);
    }
    for (const Ref<UIStaticsNode>& left : spare) {
        if (!left) continue;
        left->gameObject()->SetActive(false);
        engine().Destroy(left->gameObject());
    }

    FitRows();
    SetCaption();
    if (m_moneyCounter) {
        m_moneyCounter->ResetMe();
        m_moneyCounter->SetMoney(BinMoney(characterEntity), 0.75f, false);
    }
}

void UIRankList::UpdateDouble() {
    if (!m_owned || !m_owned->IsPlayer()) return;
    for (const Ref<UIStaticsNode>& node : m_nodes)
        if (node) node->UpdateDouble();
    SetCaption();
    // Computed from the bin's money rather than from the figure on the counter, so a count still
    // running does not affect the target.
    if (m_moneyCounter) m_moneyCounter->SetMoney(2 * BinMoney(m_owned.get()), 1.0f, false);
}

UIStaticsNode* UIRankList::GetNode(int index) const {
    for (const Ref<UIStaticsNode>& node : m_nodes)
        if (node && node->GetIndex() == index) return node.get();
    return nullptr;
}

// Shrinks rows and gaps by one factor. Six rows of 100 with gaps of 10 need 650; with room for 520
// the factor is 0.8, giving 6 x 80 + 5 x 8 = 520. An empty list keeps factor 1.
void UIRankList::FitRows() {
    auto* grid = m_holder ? m_holder->GetComponent<GridLayoutGroup>() : nullptr;
    auto* rect = Component::As<RectTransform>(m_holder.get());
    if (!grid || !rect || m_rowHeight <= 0.0f) return;
    const float n = static_cast<float>(m_nodes.size());
    const float room = rect->rect().height - static_cast<float>(grid->padding.vertical());
    const float need = n * m_rowHeight + std::max(0.0f, n - 1.0f) * m_rowGap;
    const float scale = need > room && need > 0.0f ? std::max(room, 0.0f) / need : 1.0f;
    grid->cellSize.y = m_rowHeight * scale;
    grid->spacing.y = m_rowGap * scale;
    // Applied at factor 1 too, so rows shrunk for a longer list regain full size when reused.
    for (const Ref<UIStaticsNode>& node : m_nodes)
        if (node) node->transform()->SetLocalScale(Vector3(scale, scale, 1.0f));
}

void UIRankList::SetCaption() {
    if (!m_owned) return;
    const bool player = m_owned->IsPlayer();
    if (m_barLabel)
        m_barLabel->text = IsCanceledTrade() ? (player ? "YOU KEEP" : "THEY KEEP")
                                             : (player ? "YOU GET" : "YOU GIVE");
    if (!m_totalText) return;
    if (IsCanceledTrade())
        m_totalText->text =
            player ? "YOU:" : _USNames[Random::Range(0, static_cast<int>(_USNames.size()))];
    else
        m_totalText->text = player ? "YOU GET:" : "YOU GIVE:";
}
