/*
 * Drives the screen stack from touches and the back key through to page callbacks. One test taps
 * beside a button, answers the modal message box that opens, then goes one page deeper and back;
 * two small pages defined here record or pass on what reaches them. The other runs the shared
 * template's builder in two scenes and checks that a single UIHandler with its pages outlives the
 * change. Tap points are in screen units with y growing upwards, while button offsets count from
 * the screen's centre, so 960 + 440 gives 1400.
 */
#include <gtest/gtest.h>

#include "content/ScreenStackTemplate.h"
#include "content/ScreenStackWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDrawList.h"
#include "game/services/theLocalizer.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIZevMessageBox.h"
#include "game/ui/ZevText.h"
#include "support/EngineHarness.h"

namespace {

// A page that asks whether to quit from its "QuitButton" and keeps the answer.
class QuitAskingPage : public UIPage {
    DW_COMPONENT(QuitAskingPage, UIPage)
public:
    // Pairs the button pressed in the box with the id this page gave to ShowMessage.
    std::vector<std::pair<MB, std::string>> answers;
    int quitTaps = 0;
    void OnButtonClicked(Button& b) override;
    void OnMessageReceiver(MB mb, const std::string& id) override { answers.emplace_back(mb, id); }
};
class MorePage : public UIPage {
    DW_COMPONENT(MorePage, UIPage)
public:
    // The page has to pop itself; the handler then brings back the page below it on the stack.
    void OnBackButtonDown() override {
        UIPage::OnBackButtonDown();
        UIHandler::I()->PopMenu();
    }
};

// Defined outside the class because it names MorePage, which is declared after QuitAskingPage.
void QuitAskingPage::OnButtonClicked(Button& b) {
    UIPage::OnButtonClicked(b);
    if (IsName(b, "QuitButton")) {
        ++quitTaps;
        // INVALID fills the first button slot, so YES and NO land on the second and third buttons.
        // Passing this makes the page the receiver of the answer, and "quit" comes back as its id.
        UIZevMessageBox::instance()->ShowMessage("QUIT", "Leave the game?", MB::INVALID, MB::YES,
                                                 MB::NO, this, "quit");
    } else if (IsName(b, "MoreButton")) {
        UIHandler::I()->GotoMenu<MorePage>();
    }
}

class UiScreenStackFlow : public EngineHarness {};

TEST_F(UiScreenStackFlow, OpenTapThroughTheRadiusAndAnswerAMessageBox) {
    LoadScene("Game", [](Scene& s) {
        theLocalizer::Initialize();
        ScreenStackTemplate::Build(s, [](Scene& sc, Transform* stack) {
            using namespace ScreenStackWidgets;
            auto* ask = AddPage<QuitAskingPage>(sc, stack, "Home");
            // 300 x 120 at the screen's (540, 1400); "More" at (540, 1000).
            AddButton(sc, ask->transform(), "QuitButton", "QUIT", Vector2(0, 440),
                      Vector2(300, 120), kBlue);
            AddButton(sc, ask->transform(), "MoreButton", "MORE", Vector2(0, 40), Vector2(300, 120),
                      kBlue);
            AddPage<MorePage>(sc, stack, "More");
        });
    });
    UIHandler* ui = UIHandler::I();
    ASSERT_NE(ui, nullptr);
    ui->GotoMenu<QuitAskingPage>();
    auto* home = ui->GetMenu<QuitAskingPage>();
    // Pages take clicks only once they have faded in far enough, so each step that opens a page is
    // followed by a wait like this.
    StepFrames(30);

    // The page is on screen: it is in the draw list, faded in.
    bool drawn = false;
    for (const CanvasDrawBatch& b : CollectDrawList(engine()))
        if (b.canvas->gameObject() == home->gameObject()) drawn = !b.graphics.empty();
    EXPECT_TRUE(drawn);
    EXPECT_GT(home->TransitionFactor(), 0.9f);

    // 30 units right of the button's right edge (690): the touch radius takes it.
    Tap(Vector2(720, 1400));
    // Fatal on purpose: without this tap no box is open and the steps below would mean nothing.
    ASSERT_EQ(home->quitTaps, 1);
    UIZevMessageBox* box = UIZevMessageBox::instance().get();
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_EQ(box->m_secondaryText->text(), "YES");
    EXPECT_EQ(box->m_tertiaryText->text(), "NO");

    StepFrames(20);
    Tap(Vector2(720, 1400));  // the box is modal: the page below gets nothing
    EXPECT_EQ(home->quitTaps, 1);
    Tap(Vector2(box->m_secondaryButton->position()) + Vector2(0, -60));  // just below "YES"
    // The whole list is compared, so a second answer or a wrong id fails too.
    EXPECT_EQ(home->answers, (std::vector<std::pair<MB, std::string>>{{MB::YES, "quit"}}));
    // A closed box stays active while it fades out, so the test waits for the object itself to
    // switch off.
    EXPECT_TRUE(StepUntil([&] { return !box->gameObject()->activeSelf(); }, 120));

    // Touches reach the page again; deeper navigation and back.
    Tap(Vector2(540, 1000));
    EXPECT_TRUE(ui->IsCurrMenu<MorePage>());
    EXPECT_FALSE(home->IsEnabled());
    StepFrames(30);
    engine().input().InjectBackKey();
    StepFrames(1);
    EXPECT_TRUE(ui->IsCurrMenu<QuitAskingPage>());
    EXPECT_TRUE(home->IsEnabled());
    StepFrames(30);
    Tap(Vector2(540, 1400));
    // Two in all: the tap made while the box was up never counted.
    EXPECT_EQ(home->quitTaps, 2);
}

TEST_F(UiScreenStackFlow, TheTemplateIsBuiltOnceAndSurvivesLoads) {
    ScreenStackTemplate::Register(engine());
    auto builder =
        engine().resources().Load<ScreenStackTemplate::Builder>(ScreenStackTemplate::kResourcePath);
    ASSERT_TRUE(builder);
    SceneObject* first = nullptr;
    LoadScene("A", [&](Scene& s) { first = (*builder)(s); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "UIHandler");
    // Taken after the first build, as the number that the second load must not change.
    const size_t pages = UIHandler::I()->m_menus.size();
    LoadScene("B", [&](Scene& s) { EXPECT_EQ((*builder)(s), first); });
    EXPECT_EQ(UIHandler::I()->m_menus.size(), pages) << "a second load adds no pages";
    // The same root coming back would not rule out an extra handler elsewhere, so the handlers are
    // counted as well.
    EXPECT_EQ(engine().FindObjectsOfType<UIHandler>(true).size(), 1u);
    EXPECT_NE(UIZevMessageBox::instance().get(), nullptr);
}

}  // namespace
