#include "game/trading/FidgetNode.h"

#include "engine/core/SceneObject.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/MoneyCounter.h"

void FidgetNode::SetUp(int id, DPResourcesManager* rsManager) {
    m_id = id;
    SetUp(CharacterEntitySaveData::I().GetObj(id, false), rsManager);
}

void FidgetNode::SetUp(const CharacterEntitySaveData::Obj* obj, DPResourcesManager* rsManager) {
    gameObject()->SetActive(true);
    m_rsManager = rsManager;
    if (obj) m_id = obj->id;
    m_ownedPrefab = rsManager ? rsManager->GetObjByIndex(m_id) : nullptr;
    m_number = obj ? obj->qty : 0;
    m_priceText = MoneyCounter::GetMoneyText(
        static_cast<float>(m_ownedPrefab ? m_ownedPrefab->GetPrice() : 0));
    m_numberText = "x" + std::to_string(m_number);
    m_newIndicator = m_ownedPrefab && m_ownedPrefab->m_isNew;
    const bool unlocked = CharacterEntitySaveData::IsUnlocked(m_id);
    m_locked = !unlocked;
    m_buttonEnabled = unlocked;
}

void FidgetNode::UpdateStatus() {
    SetUp(m_id, m_rsManager);
}

void FidgetNode::SpecialSetUp(FidgetObj* fidgetObj) {
    gameObject()->SetActive(true);
    m_ownedPrefab = fidgetObj;
    m_id = fidgetObj ? fidgetObj->m_index : -1;
    m_number = 1;
    m_priceText.clear();
    m_numberText.clear();
    m_locked = false;
    m_buttonEnabled = true;
}

void FidgetNode::EnableSpecial() {
    m_buttonEnabled = true;
    m_locked = false;
}

void FidgetNode::DisableSpecial() {
    m_buttonEnabled = false;
    m_locked = true;
}

void FidgetNode::OnSentOut() {
    --m_number;
    if (m_number <= 0) {
        m_locked = true;
        m_numberText.clear();
    } else {
        m_numberText = "x" + std::to_string(m_number);
    }
    m_buttonEnabled = m_number > 0;
}

int FidgetNode::GetFidgetID() const {
    return m_ownedPrefab ? m_ownedPrefab->m_index : -1;
}

int FidgetNode::GetUSPrice() const {
    return m_ownedPrefab ? m_ownedPrefab->GetPrice() : -1;
}
