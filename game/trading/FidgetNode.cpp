#include "game/trading/FidgetNode.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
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
// A used-up toy's icon: still the toy (it is owned), washed out.
constexpr Color kSoldOutTint(0.62f, 0.62f, 0.66f, 0.55f);
// The band of a toy gone for good is ink; "ON DESK" is in the blue of the player's half.
constexpr Color kSoldOutBand(0.16f, 0.15f, 0.22f, 0.85f);
constexpr Color kOnDeskBand(0.22f, 0.45f, 0.85f, 0.92f);
// The card swells this much when a toy comes back into it, and settles in this long.
constexpr float kPopScale = 0.15f;
constexpr float kPopTime = 0.25f;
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
    m_isAway = false;
    // A pop cut short when the strip was switched off would leave the card swollen.
    transform()->SetLocalScale(Vector3(1.0f));
    SetText(m_priceText,
            MoneyCounter::GetMoneyText(static_cast<float>(prefab ? prefab->GetPrice() : 0)));
    ShowCount();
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
    m_isAway = false;
    if (m_number <= 0)
        ShowOnDesk();
    else
        ShowCount();
    EnableButton(m_number > 0);
}

void FidgetNode::ShowUsable() {
    ShowLocked(false);
    ShowLabels(true);
    ShowIcon(true);
}

void FidgetNode::OnTakenBack() {
    // Back from the desk: the card reads as a usable toy again.
    if (m_isSoldOut) ShowUsable();
    ++m_number;
    m_isAway = true;
    ShowCount();
    EnableButton(true);
}

void FidgetNode::SetAway() {
    if (m_number <= 0) return;
    m_isAway = true;
    // The last unit is headed for the desk: the card says so rather than "x0".
    if (m_number == 1)
        ShowOnDesk();
    else
        ShowCount();
}

void FidgetNode::OnReturned() {
    m_isAway = false;
    if (m_isSoldOut && m_number > 0) ShowUsable();
    ShowCount();
    StartRoutine(Pop());
}

void FidgetNode::ShowCount() {
    // A unit on its way back to an empty card is counted when it arrives, not shown as "x0".
    if (m_isAway && m_number <= 1)
        SetText(m_numberText, "");
    else
        SetText(m_numberText, CountText(m_isAway ? m_number - 1 : m_number));
}

Routine FidgetNode::Pop() {
    for (float t = 0.0f; t < kPopTime; t += Time::deltaTime()) {
        transform()->SetLocalScale(Vector3(1.0f + kPopScale * (1.0f - t / kPopTime)));
        co_await NextFrame();
    }
    transform()->SetLocalScale(Vector3(1.0f));
}

void FidgetNode::ShowSoldOut() {
    ShowBand(false);
}

void FidgetNode::ShowOnDesk() {
    ShowBand(true);
}

void FidgetNode::ShowBand(bool onDesk) {
    ShowLocked(true);
    // Owned, only used up: no padlock, the band says where the toy is.
    if (m_locked) m_locked->SetActive(false);
    m_isSoldOut = true;
    m_onDesk = onDesk;
    if (m_soldOut) m_soldOut->SetActive(true);
    SetText(m_soldOutLabel, onDesk ? "ON DESK" : "SOLD OUT");
    if (m_soldOutBand) m_soldOutBand->color = onDesk ? kOnDeskBand : kSoldOutBand;
    ShowLabels(false);
    SetText(m_numberText, "");
    if (m_icon) m_icon->color = kSoldOutTint;
}

int FidgetNode::GetFidgetID() const {
    return m_ownedPrefab ? m_ownedPrefab->m_index : -1;
}

int FidgetNode::GetUSPrice() const {
    return m_ownedPrefab ? m_ownedPrefab->GetPrice() : -1;
}

void FidgetNode::ShowLocked(bool locked) {
    m_isLocked = locked;
    m_isSoldOut = false;
    if (m_locked) m_locked->SetActive(locked);
    if (m_soldOut) m_soldOut->SetActive(false);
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
