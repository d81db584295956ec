#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/base/Needs.h"
#include "game/ui/UIPage.h"

class Image;
class ZevText;

/// An information popup: one text and a "GotItButton"; it can hand over to a next page when
/// dismissed. Opened over the current page, outside the navigation stack.
class UITextPopupMenu : public UIPage, public Needs::Declarer {
    DW_COMPONENT(UITextPopupMenu, UIPage)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_popupText, "m_popupText");
        needs.Need(m_buttonText, "m_buttonText");
        needs.Need(m_crownRule, "m_crownRule");
        // m_nextPage is not the builder's: it is the page to open after, set for each note.
    }
    /// The current engine's registered popup.
    static Ref<UITextPopupMenu>& instance();
    /// The popup's text.
    Ref<ZevText> m_popupText;
    /// The button's label.
    Ref<ZevText> m_buttonText;
    /// A decoration bar (the page does not drive it).
    Ref<Image> m_bar;
    /// The page to enable after dismissal.
    Ref<UIPage> m_nextPage;
    /// The crown-rule illustration.
    Ref<SceneObject> m_crownRule;

    /// Shows a text with a button label; nextPage is enabled when it is dismissed.
    void ShowText(const std::string& sText, const std::string& buttonText, UIPage* nextPage);
    /// Shows the crown-rule illustration with "GOT IT".
    void ShowCrownRule(UIPage* nextPage);

    void OnCreate() override;
    bool IsModalUI() const override { return true; }
    void OnButtonClicked(Button& button) override;
};
