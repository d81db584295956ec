/*
 * Asks a question with up to three answers and passes the chosen one to the page that asked.
 * ShowMessage stores the texts, answers, receiver and id, and UpdateBox then fills the labels and
 * activates the buttons whose answer is not INVALID. A click maps the button's name back to its
 * stored answer and closes the box. There is one set of these fields, so a new message replaces a
 * pending one.
 */
#include "game/ui/UIZevMessageBox.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/services/theLocalizer.h"
#include "game/ui/ZevText.h"

namespace {
// The registered box belongs to the engine: another engine has its own.
struct Registered {
    Ref<UIZevMessageBox> box;
};

// The caption of an answer from the localizer; without a localizer the template's label stays.
bool Caption(MB mb, std::string& out) {
    // The answer's value is the index into the caption table. A value outside the table returns
    // false and leaves the output alone, so the label is not touched.
    const int i = static_cast<int>(mb);
    if (!theLocalizer::I() || i < 0 || i >= static_cast<int>(UIZevMessageBox::l_szMBText.size()))
        return false;
    out = theLocalizer::I()->GetText(UIZevMessageBox::l_szMBText[static_cast<size_t>(i)]);
    return true;
}
}  // namespace

Ref<UIZevMessageBox>& UIZevMessageBox::instance() {
    return Engine::Get().Service<Registered>().box;
}

void UIZevMessageBox::OnCreate() {
    instance() = this;
    UIPage::OnCreate();
    // PlaceButtons works from these stored places and not from the current ones, so calling it
    // again and again does not make the buttons drift.
    if (m_secondaryButton) m_vSecondaryOrgPos = m_secondaryButton->localPosition();
    if (m_tertiaryButton) m_vTertiaryOrgPos = m_tertiaryButton->localPosition();
}

void UIZevMessageBox::ShowMessage(const std::string& sHeader, const std::string& sMessage,
                                  MB primary, MB secondary, MB tertirary, UIPage* receiver,
                                  const std::string& sID) {
    Enable(true);
    m_receiver = receiver;
    m_sReceiverID = sID;
    m_primary = primary;
    m_secondary = secondary;
    m_terriary = tertirary;
    m_sHeader = sHeader;
    m_sMessage = sMessage;
    UpdateBox();
    UpdateSortingOrder();  // above everything opened before it
}

void UIZevMessageBox::SetTitleText(const std::string& s) {
    if (m_titleText) m_titleText->SetText(s);
}

void UIZevMessageBox::SetMessageText(const std::string& s) {
    if (m_messageText) m_messageText->SetText(s);
}

void UIZevMessageBox::SetSecondaryText(const std::string& s) {
    if (m_secondaryText) m_secondaryText->SetText(s);
}

void UIZevMessageBox::SetTertiaryTextTMP(const std::string& s) {
    if (m_tertiaryText) m_tertiaryText->SetText(s);
}

void UIZevMessageBox::PlaceButtons() {
    // Two lower buttons keep their places; a single one sits at the midpoint of both.
    const Vector3 mid = (m_vSecondaryOrgPos + m_vTertiaryOrgPos) * 0.5f;
    // Places at x -100 and 100 give a midpoint of 0 for a button that is alone. With both answers
    // or neither, each button goes to its own place.
    if (m_secondaryButton)
        m_secondaryButton->SetLocalPosition(
            m_secondary != MB::INVALID && m_terriary == MB::INVALID ? mid : m_vSecondaryOrgPos);
    if (m_tertiaryButton)
        m_tertiaryButton->SetLocalPosition(
            m_terriary != MB::INVALID && m_secondary == MB::INVALID ? mid : m_vTertiaryOrgPos);
}

void UIZevMessageBox::UpdateBox() {
    SetTitleText(m_sHeader);
    SetMessageText(m_sMessage);
    std::string caption;
    if (m_secondary != MB::INVALID && Caption(m_secondary, caption)) SetSecondaryText(caption);
    if (m_terriary != MB::INVALID && Caption(m_terriary, caption)) SetTertiaryTextTMP(caption);
    // All buttons go off first, so one left over from an earlier message does not stay visible.
    for (const Ref<RectTransform>& b : {m_primaryButton, m_secondaryButton, m_tertiaryButton})
        if (b) b->gameObject()->SetActive(false);
    PlaceButtons();
    if (m_primaryButton && m_primary != MB::INVALID) m_primaryButton->gameObject()->SetActive(true);
    if (m_secondaryButton && m_secondary != MB::INVALID)
        m_secondaryButton->gameObject()->SetActive(true);
    if (m_tertiaryButton && m_terriary != MB::INVALID)
        m_tertiaryButton->gameObject()->SetActive(true);
    Debug::Log(MBName(m_primary));
    Debug::Log(MBName(m_secondary));
    Debug::Log(MBName(m_terriary));
}

void UIZevMessageBox::OnFrame() {
    UIPage::OnFrame();
    // Runs after the base step, which drives the sliding parts, so the places set here have the
    // last word.
    PlaceButtons();
}

void UIZevMessageBox::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    MB answer;
    // A click on the dimmed background counts as the primary answer, but only while the primary
    // button is active; otherwise the box stays open.
    if (IsName(button, "PrimaryButton") || (IsName(button, "DarkPanel") && m_primaryButton &&
                                            m_primaryButton->gameObject()->activeSelf()))
        answer = m_primary;
    else if (IsName(button, "SecondaryButton"))
        answer = m_secondary;
    else if (IsName(button, "TertiaryButton"))
        answer = m_terriary;
    else
        return;
    // The receiver hears the answer while the box is still enabled. Without a receiver the box
    // simply closes.
    if (m_receiver) m_receiver->OnMessageReceiver(answer, m_sReceiverID);
    Enable(false);
}
