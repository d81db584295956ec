/*
 * Shows the game's popups, steps frames, taps screen points and checks what comes of it. The first
 * fixture builds the screen stack with one extra page, which goes to ShowMessage as the receiver
 * and records each answer with its question's identifier. Those tests depend on order: a popup
 * must fade in before a tap counts, so frames are stepped between showing and tapping. The
 * floating texts have a fixture of their own, with a pool of two texts and no screen stack.
 */
#include <gtest/gtest.h>

#include "ScreenStackTestPages.h"
#include "content/ScreenStackTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/services/theLocalizer.h"
#include "game/ui/UITextPopupMenu.h"
#include "game/ui/UIVideoTUTMenu.h"
#include "game/ui/UIZevMessageBox.h"
#include "game/ui/ZevText.h"
#include "game/ui/ZevTextPopup.h"
#include "game/ui/ZevTextPopupHandler.h"
#include "support/EngineHarness.h"

namespace {

// The game's screen-stack template with one test page that asks the questions.
class UiMessageBox : public EngineHarness {
protected:
    UIHandler* ui = nullptr;
    UIZevMessageBox* box = nullptr;
    PageA* asker = nullptr;
    // Every test starts with the asker open and 30 frames old. The localizer is initialized before
    // the template is built, and the lookups come after the load because the load creates the
    // objects. A failed assertion here makes the test body be skipped, so no test runs with a null
    // box.
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("Ui", [](Scene& s) {
            theLocalizer::Initialize();
            ScreenStackTemplate::Build(s, [](Scene& sc, Transform* stack) {
                ScreenStackWidgets::AddPage<PageA>(sc, stack, "Asker");
            });
        });
        ui = UIHandler::I();
        box = UIZevMessageBox::instance().get();
        ASSERT_TRUE(ui && box);
        ui->GotoMenu<PageA>();
        asker = ui->GetMenu<PageA>();
        StepFrames(30);
    }
    bool Active(const Ref<RectTransform>& b) const { return b->gameObject()->activeSelf(); }
    std::string Label(const Ref<ZevText>& t) const { return t->text(); }
    // The screen point of a message-box button.
    static Vector2 Spot(const Ref<RectTransform>& b) { return Vector2(b->position()); }
};

TEST_F(UiMessageBox, OneButtonAndATapOnTheBackgroundAnswersIt) {
    // The three answers fill the primary, secondary and tertiary buttons in that order, and
    // INVALID leaves its button hidden. The last two arguments are the receiver and the identifier
    // that comes back with the answer.
    box->ShowMessage("Title", "Really?", MB::OK, MB::INVALID, MB::INVALID, asker, "q");
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_EQ(Label(box->m_titleText), "Title");
    EXPECT_EQ(Label(box->m_messageText), "Really?");
    EXPECT_TRUE(Active(box->m_primaryButton));
    EXPECT_FALSE(Active(box->m_secondaryButton));
    EXPECT_FALSE(Active(box->m_tertiaryButton));
    EXPECT_TRUE(Logged("OK"));
    EXPECT_TRUE(Logged("INVALID"));
    EXPECT_GT(box->GetSortingOrder(), asker->GetSortingOrder());
    EXPECT_TRUE(ui->HaveModalNode());
    StepFrames(30);          // a box answers once it has faded in
    Tap(Vector2(540, 150));  // the dimmed background, far from the panel
    EXPECT_EQ(asker->answers, (std::vector<std::pair<MB, std::string>>{{MB::OK, "q"}}));
    // Disabling takes effect with the tap, but the object stays active until the fade-out ends,
    // hence the wait of up to 120 frames.
    EXPECT_FALSE(box->IsEnabled());
    EXPECT_TRUE(StepUntil([&] { return !box->gameObject()->activeSelf(); }, 120));
}

TEST_F(UiMessageBox, NoAnswersMeansNoButtonsAndTheBackgroundDoesNothing) {
    box->ShowMessage("Wait", "", MB::INVALID, MB::INVALID, MB::INVALID, asker, "none");
    EXPECT_FALSE(Active(box->m_primaryButton));
    EXPECT_FALSE(Active(box->m_secondaryButton));
    EXPECT_FALSE(Active(box->m_tertiaryButton));
    Tap(Vector2(540, 150));
    EXPECT_TRUE(asker->answers.empty());
    EXPECT_TRUE(box->IsEnabled());  // stays until something else closes it
}

TEST_F(UiMessageBox, ASingleLowerButtonSitsCentredAndTwoKeepTheirPlaces) {
    // The template's places are read before the first message moves a button. The middle is their
    // average: places at x = -100 and x = 300 would give 100.
    const Vector3 second = box->m_vSecondaryOrgPos, third = box->m_vTertiaryOrgPos;
    const Vector3 mid = (second + third) * 0.5f;
    box->ShowMessage("", "", MB::INVALID, MB::INVALID, MB::RATE, asker, "");
    EXPECT_FALSE(Active(box->m_secondaryButton));
    EXPECT_TRUE(Active(box->m_tertiaryButton));
    EXPECT_EQ(box->m_tertiaryButton->localPosition(), mid);
    StepFrames(1);  // the frame step places them again the same way
    EXPECT_EQ(box->m_tertiaryButton->localPosition(), mid);
    // The hidden third button must be back at its own place here. The message before had moved it
    // to the middle, and that shift must not carry over to a later message.
    box->ShowMessage("", "", MB::INVALID, MB::LATER, MB::INVALID, asker, "");
    EXPECT_EQ(box->m_secondaryButton->localPosition(), mid);
    EXPECT_EQ(box->m_tertiaryButton->localPosition(), third);
    box->ShowMessage("", "", MB::YES, MB::NO, MB::CANCEL, asker, "");
    EXPECT_EQ(box->m_secondaryButton->localPosition(), second);
    EXPECT_EQ(box->m_tertiaryButton->localPosition(), third);
    EXPECT_TRUE(Active(box->m_primaryButton) && Active(box->m_secondaryButton) &&
                Active(box->m_tertiaryButton));
    // The lower captions come from the localizer; the first button's is the template's.
    EXPECT_EQ(Label(box->m_secondaryText), "NO");
    EXPECT_EQ(Label(box->m_tertiaryText), "CANCEL");
}

// The receiver gets both the answer and the identifier, so one page can tell a NO to one question
// from a NO to another.
TEST_F(UiMessageBox, OnePageTellsItsQuestionsApartByIdentifier) {
    box->ShowMessage("", "Watch a video?", MB::INVALID, MB::WATCH, MB::LATER, asker, "video");
    StepFrames(20);
    Tap(Spot(box->m_tertiaryButton));
    StepFrames(20);
    // No frame passes between these two calls. The second overwrites texts, answers and
    // identifier, so the tap below yields one NO for "sure" and nothing for "quit".
    box->ShowMessage("", "Quit?", MB::YES, MB::NO, MB::INVALID, asker, "quit");
    box->ShowMessage("", "Sure?", MB::YES, MB::NO, MB::INVALID, asker,
                     "sure");  // replaces the first
    StepFrames(20);
    Tap(Spot(box->m_secondaryButton));
    EXPECT_EQ(asker->answers,
              (std::vector<std::pair<MB, std::string>>{{MB::LATER, "video"}, {MB::NO, "sure"}}));
    // An answer without a receiver only closes the box.
    StepFrames(20);
    box->ShowMessage("", "", MB::OK, MB::INVALID, MB::INVALID, nullptr, "");
    StepFrames(20);
    Tap(Spot(box->m_primaryButton));
    EXPECT_FALSE(box->IsEnabled());
    // Still the two earlier answers: the OK given without a receiver must not reach the page that
    // asked before.
    EXPECT_EQ(asker->answers.size(), 2u);
}

TEST_F(UiMessageBox, TextPopupHandsOverToTheNextPage) {
    UITextPopupMenu* popup = UITextPopupMenu::instance().get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsModalUI());
    // The last argument is the page to enable after closing; null means the popup just closes.
    popup->ShowText("ADS NOT AVAILABLE!", "OK", nullptr);
    EXPECT_EQ(popup->m_popupText->text(), "ADS NOT AVAILABLE!");
    EXPECT_EQ(popup->m_buttonText->text(), "OK");
    EXPECT_FALSE(popup->m_crownRule->activeSelf());
    StepFrames(20);
    // Looked up once and used for both taps, since the same popup object is shown again with other
    // contents.
    SceneObject* gotIt = popup->gameObject()->transform()->Find("Panel/GotItButton")->gameObject();
    Tap(Vector2(gotIt->transform()->position()));
    EXPECT_FALSE(popup->gameObject()->activeSelf());  // closed at once, no fade

    // The asker is switched off first, so that finding it enabled after the tap proves that the
    // popup turned it on.
    ui->GetMenu<PageA>()->Enable(false);
    popup->ShowCrownRule(asker);
    EXPECT_EQ(popup->m_popupText->text(), "");
    EXPECT_EQ(popup->m_buttonText->text(), "GOT IT");
    EXPECT_TRUE(popup->m_crownRule->activeSelf());
    StepFrames(20);
    Tap(Vector2(gotIt->transform()->position()));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(asker->IsEnabled());

    UIVideoTUTMenu* tut = UIVideoTUTMenu::instance().get();
    ASSERT_NE(tut, nullptr);
    // Enable alone opens this page, without GotoMenu, and it still counts as a modal node.
    tut->Enable(true);
    EXPECT_TRUE(ui->HaveModalNode());
    StepFrames(20);
    Tap(Vector2(tut->transform()->Find("Panel/GotItButton")->position()));
    EXPECT_FALSE(tut->gameObject()->activeSelf());
}

class UiTextPopup : public EngineHarness {};

// Follows two pooled texts through growing, rising, fading and being freed. The frame counts
// matter, because the checks rely on steps of 1/60 s.
TEST_F(UiTextPopup, FloatingTextsGrowRiseFadeAndFreeThemselves) {
    ZevTextPopupHandler* handler = nullptr;
    LoadScene("Ui", [&](Scene& s) {
        handler = ScreenStackTemplate::BuildTextPopups(s, 2)->GetComponent<ZevTextPopupHandler>();
    });
    ASSERT_EQ(handler, ZevTextPopupHandler::I().get());
    StepFrames(1);  // before its first frame the handler frees every text
    ZevTextPopup* a = handler->m_texts[0].get();
    ZevTextPopup* b = handler->m_texts[1].get();
    EXPECT_FALSE(a->gameObject()->activeSelf());

    // Both texts are free, so the handler hands out the first one. It starts at scale zero and
    // grows from there.
    EXPECT_EQ(handler->ShowText(Vector3(1, 2, 3), "+$50", Color(0, 1, 0, 1), 1.0f), a);
    EXPECT_EQ(a->transform()->localScale(), Vector3(0.0f));
    EXPECT_EQ(a->m_text->text, "+$50");
    StepFrames(1);  // no delay: it moves in the same frame
    EXPECT_GT(a->transform()->position().y, 2.0f);
    StepFrames(6);  // 0.1 s: full size
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1.0f);
    // Seven frames have run: six for the 0.1 s of growth and one of fading. A fade of one second
    // loses 1/60 per frame, which leaves 59/60, about 0.983.
    EXPECT_FLOAT_EQ(a->m_text->color.a, 1.0f - 1.0f / 60.0f);
    EXPECT_EQ(handler->GetText(), b);  // a is busy
    // Started directly and not through the handler, which must notice all the same that the text
    // is in use.
    b->ShowText(Vector3(5, 5, 5), "still", Color::White(), 0.0f, -1.0f);
    EXPECT_EQ(handler->GetText(), a);  // all busy: the first starts over
    EXPECT_TRUE(StepUntil([&] { return !a->gameObject()->activeSelf(); }, 90));
    // The timer ends near the one-second length of the fade; 0.05 s allows for about three frames.
    EXPECT_NEAR(a->m_stateTimer, 1.0f, 0.05f);
    EXPECT_EQ(b->transform()->position(), Vector3(5, 5, 5));  // speed 0: fades in place
    // A delayed text waits before it moves.
    a->ShowText(Vector3(0, 0, 0), "later", Color::White(), 1.0f, 0.5f);
    // The delay of 0.5 s is 30 frames. After 20 the text has not moved, and after 40 it has been
    // rising for about ten.
    StepFrames(20);
    EXPECT_EQ(a->transform()->position(), Vector3(0.0f));
    StepFrames(20);
    EXPECT_GT(a->transform()->position().y, 0.0f);
}

}  // namespace
