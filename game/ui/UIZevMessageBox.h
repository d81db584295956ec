#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"
#include "game/ui/MB.h"
#include "game/ui/UIPage.h"

class RectTransform;
class ZevText;

/// A modal question with a title, a message and up to three answer buttons; the answer goes
/// back to the page that asked, through its OnMessageReceiver. Opened over the current page
/// with Enable, outside the navigation stack.
class UIZevMessageBox : public UIPage, public Needs::Declarer {
    DW_COMPONENT(UIZevMessageBox, UIPage)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_secondaryButton, "m_secondaryButton");
        needs.Need(m_tertiaryButton, "m_tertiaryButton");
        needs.Need(m_titleText, "m_titleText");
        needs.Need(m_messageText, "m_messageText");
        needs.Need(m_secondaryText, "m_secondaryText");
        needs.Need(m_tertiaryText, "m_tertiaryText");
        // m_receiver is not the builder's: the page that asks sets it for each question.
    }
    /// The current engine's registered message box.
    static Ref<UIZevMessageBox>& instance();
    /// Text keys of the answers, by MB value.
    static inline const std::array<const char*, 10> l_szMBText = {
        "MB_YES",      "MB_NO",    "MB_OK",    "MB_CANCEL", "MB_QUIT",
        "MB_CONTINUE", "MB_RETRY", "MB_LATER", "MB_RATE",   "MB_WATCH"};

    /// The answer buttons ("PrimaryButton", "SecondaryButton", "TertiaryButton").
    Ref<RectTransform> m_primaryButton, m_secondaryButton, m_tertiaryButton;
    /// Title, message, and the labels of the second and third buttons.
    Ref<ZevText> m_titleText, m_messageText, m_secondaryText, m_tertiaryText;
    /// Who gets the answer.
    Ref<UIPage> m_receiver;
    /// Handed back with the answer.
    std::string m_sReceiverID;
    /// The answer of each button; INVALID hides the button.
    MB m_primary = MB::INVALID, m_secondary = MB::INVALID, m_terriary = MB::INVALID;
    /// Title and message of the current question.
    std::string m_sHeader, m_sMessage;
    /// Template positions of the second and third buttons.
    Vector3 m_vSecondaryOrgPos{0.0f}, m_vTertiaryOrgPos{0.0f};

    /// Asks a question; `receiver` gets the answer with `sID`.
    void ShowMessage(const std::string& sHeader, const std::string& sMessage, MB primary,
                     MB secondary, MB tertirary, UIPage* receiver, const std::string& sID);
    /// Sets the title label, when there is one.
    void SetTitleText(const std::string& s);
    /// Sets the message label, when there is one.
    void SetMessageText(const std::string& s);
    /// Sets the second button's label, when there is one.
    void SetSecondaryText(const std::string& s);
    /// Sets the third button's label, when there is one.
    void SetTertiaryTextTMP(const std::string& s);

    void OnCreate() override;
    void OnFrame() override;
    void OnButtonClicked(Button& button) override;

private:
    void UpdateBox();
    void PlaceButtons();
};
