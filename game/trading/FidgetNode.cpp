#include "game/trading/FidgetNode.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/UIRarityHelper.h"

namespace {
std::string CountText(int n) {
    return "x" + std::to_string(n);
}
void SetText(const Ref<Text>& label, const std::string& s) {
    if (label) label->text = s;
}
}  // namespace

void FidgetNode::SetUp(int id, DPResourcesManager* rsManager) {
    m_id = id;
    SetUp(CharacterEntitySaveData::I().GetObj(id, false), rsManager);
}

void FidgetNode::SetUp(const CharacterEntitySaveData::Obj* obj, DPResourcesManager* rsManager) {
    gameObject()->SetActive(true);
    m_rsManager = rsManager;
    // A copy: the collection's entries move when it grows or shrinks.
    m_saveObj = obj ? std::optional(*obj) : std::nullopt;
    if (obj) m_id = obj->id;
    m_ownedPrefab = rsManager ? rsManager->GetObjByIndex(m_id) : nullptr;
    FidgetObj* prefab = m_ownedPrefab.get();
    if (m_rarityHelper && prefab) m_rarityHelper->SetRarity(prefab->GetRarity());
    m_number = obj ? obj->qty : 0;
    SetText(m_priceText,
            MoneyCounter::GetMoneyText(static_cast<float>(prefab ? prefab->GetPrice() : 0)));
    SetText(m_numberText, CountText(m_number));
    if (m_newIndicator) m_newIndicator->SetActive(prefab && prefab->m_isNew);
    const bool unlocked = CharacterEntitySaveData::IsUnlocked(m_id);
    ShowLocked(!unlocked);
    ShowLabels(unlocked);
    ShowIcon(unlocked);
    EnableButton(unlocked);
}

void FidgetNode::UpdateStatus() {
    SetUp(m_id, m_rsManager);
}

void FidgetNode::SpecialSetUp(FidgetObj* fidgetObj) {
    gameObject()->SetActive(true);
    m_ownedPrefab = fidgetObj;
    m_id = fidgetObj ? fidgetObj->m_index : -1;
    m_number = 1;
    SetText(m_priceText, "");
    SetText(m_numberText, "");
    ShowIcon(true);
    ShowLocked(false);
    EnableButton(true);
}

void FidgetNode::EnableSpecial() {
    EnableButton(true);
    ShowLocked(false);
}

void FidgetNode::DisableSpecial() {
    EnableButton(false);
    ShowLocked(true);
}

void FidgetNode::EnableButton(bool b) {
    m_buttonEnabled = b;
    if (m_button) m_button->interactable = b;
    // A node that cannot be used takes no touches at all: a swipe on it scrolls the strip.
    if (m_icon) m_icon->raycastTarget = b;
}

void FidgetNode::OnSentOut() {
    --m_number;
    if (m_number <= 0) {
        ShowLocked(true);
        ShowLabels(false);
        SetText(m_numberText, "");
    } else {
        SetText(m_numberText, CountText(m_number));
    }
    EnableButton(m_number > 0);
}

int FidgetNode::GetFidgetID() const {
    return m_ownedPrefab ? m_ownedPrefab->m_index : -1;
}

int FidgetNode::GetUSPrice() const {
    return m_ownedPrefab ? m_ownedPrefab->GetPrice() : -1;
}

void FidgetNode::ShowLocked(bool locked) {
    m_isLocked = locked;
    if (m_locked) m_locked->SetActive(locked);
}

void FidgetNode::ShowLabels(bool shown) {
    if (m_priceText) m_priceText->gameObject()->SetActive(shown);
    if (m_numberText) m_numberText->gameObject()->SetActive(shown);
}

void FidgetNode::ShowIcon(bool usable) {
    if (!m_icon) return;
    // A toy without an icon of its own keeps the node's placeholder picture.
    // The template's icon is made here, the first time a card shows it.
    if (m_ownedPrefab)
        if (const auto& icon = m_ownedPrefab->Icon()) m_icon->sprite = icon;
    // A toy the player has never owned shows as a dark silhouette.
    m_icon->color = usable ? Color::White() : Color(0.0f, 0.0f, 0.0f, 0.75f);
}
