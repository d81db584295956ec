#include "game/trading/ButtonHandler.h"

#include "engine/core/Transform.h"
#include "game/meta/UserData.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/HandHandler.h"
#include "game/trading/LevelManager.h"
#include "game/ui/ZevTextPopupHandler.h"

void ButtonHandler::SetOwned(CharacterEntity* owned) {
    m_owned = owned;
    for (auto& b : m_buttons)
        if (b) b->m_buttonHandler = this;
}

void ButtonHandler::SetUp(Transform* marker) {
    if (!marker) return;
    transform()->SetParent(marker, false);
    transform()->SetLocalPosition(Vector3(0.0f));
    transform()->SetLocalEulerAngles(Vector3(0.0f));
    transform()->SetLocalScale(Vector3(1.0f));
}

CharacterEntity::Button ButtonHandler::GetCurrButton() const {
    return m_currButton ? m_currButton->m_buttonType : CharacterEntity::Button::NONE;
}

ButtonEntity* ButtonHandler::GetButton(CharacterEntity::Button button) const {
    for (auto& b : m_buttons)
        if (b && b->m_buttonType == button) return b.get();
    return nullptr;
}

void ButtonHandler::PressButton(CharacterEntity::Button b) {
    ButtonEntity* button = GetButton(b);
    if (!button || !m_owned || !m_owned->m_handHandler) return;
    m_owned->m_handHandler->ClickButton(button);
}

void ButtonHandler::OnButtonClicked(ButtonEntity* buttonEntity) {
    // A press that ends after the round has closed must not change its outcome.
    if (!buttonEntity || (LevelManager::I() && !LevelManager::I()->CanDragBlock())) return;
    if (m_currButton) m_currButton->UnSelect();
    m_currButton = buttonEntity;
    buttonEntity->SetSelect();
    // Both sides' presses sound: the opponent's choice is heard as well as seen.
    Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::PRESS_SOUND);
    if (buttonEntity->m_buttonType == CharacterEntity::Button::X)
        UserData::HapticDefault();
    else
        UserData::Haptic(HapticType::MediumImpact);
    if (LevelManager::I()) LevelManager::I()->OnButtonClicked(buttonEntity);
}

bool ButtonHandler::CheckButton() {
    if (m_buttonChecked) return m_buttonClicked;
    m_buttonChecked = true;
    ButtonEntity* best = nullptr;
    float bestDistance = 0.0f;
    // A touch halfway between two buttons lands a rounding error nearer one or the other: within
    // this hair the first in the list wins, wherever the camera stands.
    constexpr float kTie = 1e-3f;
    if (!LevelManager::IsPointerOverUIObject()) {
        for (auto& b : m_buttons) {
            if (!b || !b->CheckMouseDown()) continue;
            const float d = b->GetDistanceFromMouseWP();
            if (!best || d < bestDistance - kTie) {
                best = b.get();
                bestDistance = d;
            }
        }
    }
    // A button counts only once the trader has offered something.
    if (best && (!m_owned || m_owned->m_sentOutObjs.empty())) {
        ShowHint(HINT_NO_TOY, false);
        best = nullptr;
    }
    // Accepting does not close the deal while the other side asks for more: say so, or the
    // player waits for nothing.
    const CharacterEntity* opp = m_owned ? m_owned->GetOpp() : nullptr;
    if (best && best->m_buttonType == CharacterEntity::Button::V && opp && opp->m_buttonHandler &&
        opp->m_buttonHandler->GetCurrButton() == CharacterEntity::Button::PLUS)
        ShowHint(HINT_WANT_MORE, true);
    // Pressing the selected button again does nothing.
    if (best && best->m_buttonType == GetCurrButton()) best = nullptr;
    m_buttonClicked = best != nullptr;
    if (best && m_owned && m_owned->m_handHandler) m_owned->m_handHandler->ClickButton(best);
    return m_buttonClicked;
}

void ButtonHandler::ShowHint(const std::string& text, bool overToys) const {
    ZevTextPopupHandler* popups = ZevTextPopupHandler::I().get();
    if (!popups) return;
    // In front of everything on the desk: over the empty half just inside the buttons' row, or,
    // when toys lie on the desk, still on the centre line between the halves, right of the
    // values by the left rail.
    const Vector3 at = transform()->position();
    const float inward = at.y < 0.0f ? 0.9f : -0.9f;
    const Vector3 where =
        overToys ? Vector3(0.3f, 0.0f, at.z - 1.5f) : Vector3(0.0f, at.y + inward, at.z - 1.5f);
    popups->ShowText(where, text, Color::White(), overToys ? 0.0f : 0.4f);
}

void ButtonHandler::ResetButtonCheck() {
    m_buttonChecked = false;
    m_buttonClicked = false;
}

void ButtonHandler::ResetMe() {
    m_currButton.reset();
    for (auto& b : m_buttons)
        if (b) b->UnSelect();
}
