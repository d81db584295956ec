#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ScreenStackTestPages.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/services/ZevAudioManager.h"
#include "game/ui/RadiusRaycastHandler.h"
#include "game/ui/RadiusRaycaster.h"
#include "game/ui/UIHandlerB.h"
#include "support/EngineHarness.h"
#include "support/HeardAudioOutput.h"

namespace {

class UiScreenStack : public EngineHarness {
protected:
    UIHandler* ui = nullptr;
    void SetUp() override {
        EngineHarness::SetUp();
        LoadScene("Ui", [](Scene& s) {
            SceneObject* es = s.CreateObject("EventSystem");
            es->AddComponent<EventSystem>();
            es->AddComponent<RadiusRaycastHandler>();
            BuildTestStack(s);
        });
        ui = UIHandler::I();
        ASSERT_NE(ui, nullptr);
    }
    template <class T>
    T* P() {
        return ui->GetMenu<T>();
    }
    std::vector<UIPage*> Stack() const {
        std::vector<UIPage*> out;
        for (const auto& p : ui->m_menuStack) out.push_back(p.get());
        return out;
    }
    std::vector<UIPage*> Active() const {
        std::vector<UIPage*> out;
        for (const auto& p : ui->ActivedMenus()) out.push_back(p.get());
        return out;
    }
    static bool RaycasterOn(UIPage* p) { return p->m_raycaster && p->m_raycaster->enabled(); }
};

TEST_F(UiScreenStack, PagesStartHiddenAndAreFoundByExactClass) {
    ASSERT_EQ(ui->m_menus.size(), 7u);
    for (size_t i = 0; i < ui->m_menus.size(); ++i) {
        UIPage* p = ui->m_menus[i].get();
        EXPECT_EQ(p->GetIndex(), static_cast<int>(i));
        EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_FALSE(p->IsEnabled());
        EXPECT_EQ(p->m_canvasGroup->alpha, 0.0f);
    }
    EXPECT_EQ(ui->GetMenu(typeid(PageA))->name(), "A");
    EXPECT_EQ(P<PageA2>()->name(), "A2");
    ui->GotoMenu<PageA2>();
    EXPECT_FALSE(ui->IsCurrMenu<PageA>());  // a derived class is not the class named
    EXPECT_TRUE(ui->IsCurrMenu<PageA2>());
    EXPECT_EQ(ui->GetUIPage<PageA>(), nullptr);
    EXPECT_TRUE(ui->IsMenuShowing<PageA2>());
    EXPECT_TRUE(ui->IsMenuNotShowing<PageA>());
    EXPECT_TRUE(ui->IsMenuEnabled<PageA2>());
    EXPECT_EQ(ui->GetMenuObj<PageB>(), P<PageB>()->gameObject());
    // A class without a page does nothing.
    class Nowhere : public UIPage {};
    ui->GotoMenu<Nowhere>();
    EXPECT_EQ(Stack(), (std::vector<UIPage*>{P<PageA2>()}));
    EXPECT_FALSE(ui->IsMenuShowing<Nowhere>());
}

TEST_F(UiScreenStack, NavigationKeepsEachPageOnceAndPopsBack) {
    ui->GotoMenu<PageA>();
    const int first = P<PageA>()->GetSortingOrder();
    ui->GotoMenu<PageA>();  // the current page again: off and on, still once, on top
    EXPECT_EQ(Stack(), (std::vector<UIPage*>{P<PageA>()}));
    EXPECT_TRUE(P<PageA>()->IsEnabled());
    EXPECT_EQ(P<PageA>()->GetSortingOrder(), first + 2);  // raised twice per opening

    ui->GotoMenu<PageB>();
    ui->GotoMenu<PageC>();
    ui->GotoMenu<PageA>();  // deeper page comes to the top; C stays below it
    EXPECT_EQ(Stack(), (std::vector<UIPage*>{P<PageB>(), P<PageC>(), P<PageA>()}));
    EXPECT_FALSE(P<PageC>()->IsEnabled());
    EXPECT_TRUE(P<PageC>()->gameObject()->activeSelf());  // fading out, still shown
    ui->PopMenu();
    EXPECT_EQ(ui->GetCurrMenu(), P<PageC>());
    // The page brought back draws above the one still fading out.
    EXPECT_GT(P<PageC>()->GetSortingOrder(), P<PageA>()->GetSortingOrder());
    EXPECT_EQ(Active(), (std::vector<UIPage*>{P<PageC>()}));

    ui->GotoMenu<PageA>(false, true);  // replaces C
    EXPECT_EQ(Stack(), (std::vector<UIPage*>{P<PageB>(), P<PageA>()}));
    ui->PopMenu();
    EXPECT_EQ(ui->GetCurrMenu(), P<PageB>());
    ui->GotoMenu<PageC>(true, false);  // replaces the whole stack
    EXPECT_EQ(Stack(), (std::vector<UIPage*>{P<PageC>()}));

    ui->PopMenu();  // the last page: nothing is left enabled
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(ui->m_lasMenu.get(), P<PageC>());  // an empty list keeps the last top
    ui->PopMenu();                               // on an empty stack: nothing
    EXPECT_TRUE(Stack().empty());
    ui->GotoMenu(P<PageB>(), false);
    EXPECT_EQ(ui->GetCurrMenu(), P<PageB>());
    ui->ClearMenuStack();
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(P<PageB>()->IsEnabled());  // only the history went
}

TEST_F(UiScreenStack, PagesFadeInAndOutAndHideWhenFaded) {
    ui->GotoMenu<PageA>();
    EXPECT_TRUE(StepUntil([&] { return P<PageA>()->TransitionFactor() > 0.99f; }, 120));
    EXPECT_FLOAT_EQ(P<PageA>()->m_canvasGroup->alpha, P<PageA>()->TransitionFactor());
    P<PageA>()->Enable(false);
    StepFrames(3);
    const float mid = P<PageA>()->TransitionFactor();
    EXPECT_LT(mid, 0.99f);
    EXPECT_TRUE(P<PageA>()->gameObject()->activeSelf());
    P<PageA>()->Enable(true);  // turning round mid-fade: no jump
    StepFrames(1);
    EXPECT_GT(P<PageA>()->TransitionFactor(), mid - 0.1f);
    P<PageA>()->Enable(false);
    EXPECT_TRUE(StepUntil([&] { return !P<PageA>()->gameObject()->activeSelf(); }, 120));
    EXPECT_LT(P<PageA>()->TransitionFactor(), 0.01f);

    // HideAllMenus: gone at once, nothing enabled, no history.
    ui->GotoMenu<PageA>();
    ui->GotoMenu<PageB>();
    ui->HideAllMenus();
    EXPECT_FALSE(P<PageA>()->gameObject()->activeSelf());
    EXPECT_FALSE(P<PageB>()->gameObject()->activeSelf());
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Active().empty());
}

TEST_F(UiScreenStack, AModalPageSwitchesOffTheRaycastersBelowIt) {
    ui->GotoMenu<PageA>();
    P<PageB>()->Enable(true);  // opened by Enable alone: on top, not on the stack
    EXPECT_EQ(ui->GetCurrMenu(), P<PageA>());
    EXPECT_EQ(Active(), (std::vector<UIPage*>{P<PageB>(), P<PageA>()}));
    EXPECT_TRUE(RaycasterOn(P<PageA>()));  // B is not modal: touches reach A too
    EXPECT_FALSE(ui->HaveModalNode());

    P<ModalPage>()->Enable(true);
    StepFrames(30);  // pages answer once faded in
    EXPECT_TRUE(ui->HaveModalNode());
    EXPECT_EQ(ui->m_lasMenu.get(), P<ModalPage>());
    EXPECT_TRUE(RaycasterOn(P<ModalPage>()));
    EXPECT_FALSE(RaycasterOn(P<PageB>()));
    EXPECT_FALSE(RaycasterOn(P<PageA>()));
    // However close, a button below the modal page never gets the tap.
    Tap(ButtonSpot(0));
    EXPECT_TRUE(P<PageA>()->clicks.empty());
    EXPECT_EQ(P<ModalPage>()->clicks, (std::vector<std::string>{"DarkPanel"}));

    P<ModalPage>()->Enable(false);
    EXPECT_TRUE(RaycasterOn(P<PageA>()));
    EXPECT_TRUE(RaycasterOn(P<PageB>()));
    Tap(ButtonSpot(0));
    EXPECT_EQ(P<PageA>()->clicks, (std::vector<std::string>{"AButton"}));
    EXPECT_TRUE(Logged("AButton"));  // the base handler logs every clicked button's name
}

TEST_F(UiScreenStack, APageIgnoresTapsUntilItHasFadedInFarEnoughToRead) {
    ui->GotoMenu<PageA>();
    StepFrames(2);
    ASSERT_LT(P<PageA>()->TransitionFactor(), UIPage::CLICKABLE_FADE);
    Tap(ButtonSpot(0));
    EXPECT_TRUE(P<PageA>()->clicks.empty()) << "still see-through";
    ASSERT_TRUE(StepUntil([&] { return P<PageA>()->TakesClicks(); }, 60));
    Tap(ButtonSpot(0));
    EXPECT_EQ(P<PageA>()->clicks, (std::vector<std::string>{"AButton"}));
}

TEST_F(UiScreenStack, APageWithoutRaycasterIsNeverModalAndNeverGetsTheBackKey) {
    NoRayPage* noRay = P<NoRayPage>();
    EXPECT_FALSE(noRay->IsModalUI());  // even with a "DarkPanel" that takes hits
    ui->GotoMenu<PageA>();
    noRay->Enable(true);
    EXPECT_FALSE(RaycasterOn(noRay));
    EXPECT_TRUE(RaycasterOn(P<PageA>()));
    StepFrames(60);
    engine().input().InjectBackKey();
    StepFrames(1);
    EXPECT_EQ(noRay->backKeys, 0);
    EXPECT_EQ(P<PageA>()->backKeys, 1);
}

TEST_F(UiScreenStack, TwoEnabledPagesBothGetTheBackKeyOnceFadedIn) {
    ui->GotoMenu<PageA>();
    engine().input().InjectBackKey();  // too early: not faded in yet
    StepFrames(1);
    EXPECT_EQ(P<PageA>()->backKeys, 0);
    P<PageB>()->Enable(true);
    StepFrames(60);
    engine().input().InjectBackKey();
    StepFrames(1);
    EXPECT_EQ(P<PageA>()->backKeys, 1);
    EXPECT_EQ(P<PageB>()->backKeys, 1);
}

TEST_F(UiScreenStack, PinnedOrderStaysAndIndexWraps) {
    ui->GotoMenu<PinnedPage>();
    ui->GotoMenu<PageA>();
    ui->PopMenu();
    ui->UpdateSortingOrder<PageB>();
    EXPECT_EQ(P<PinnedPage>()->GetSortingOrder(), 32767);
    P<PageC>()->m_dontChangeOrder = true;
    P<PageC>()->SetSortingOrder(7);
    ui->GotoMenu<PageC>();
    EXPECT_EQ(P<PageC>()->GetSortingOrder(), 7);
    ui->UpdateSortingOrder<PageC>();  // the manager's own raise ignores both exceptions
    EXPECT_EQ(P<PageC>()->GetSortingOrder(), ui->SortingOrder());

    ui->GotoMenu(static_cast<int>(ui->m_menus.size()));  // wraps to the first page
    EXPECT_TRUE(P<PageA>()->IsEnabled());
    EXPECT_TRUE(P<PageA>()->gameObject()->activeSelf());
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Active(), (std::vector<UIPage*>{P<PageA>()}));
    ui->GotoMenu(-1);
    EXPECT_TRUE(P<PinnedPage>()->IsEnabled());
}

TEST_F(UiScreenStack, TheCounterStaysInSixteenBits) {
    ui->GotoMenu<PageA>();
    ui->GotoMenu<PageB>();
    ui->SetSortingOrder(32765);
    ui->GotoMenu<PageC>();  // would pass 32767: the stacked pages are numbered again, order kept
    EXPECT_LT(P<PageA>()->GetSortingOrder(), P<PageB>()->GetSortingOrder());
    EXPECT_LT(P<PageB>()->GetSortingOrder(), P<PageC>()->GetSortingOrder());
    EXPECT_LT(ui->SortingOrder(), 100);
    EXPECT_EQ(P<PinnedPage>()->GetSortingOrder(), 32767);
    EXPECT_EQ(Active().front(), P<PageC>());
}

TEST_F(UiScreenStack, ASecondManagerRemovesItself) {
    SceneObject* second = engine().CreateObject("UIHandler2");
    second->AddComponent<UIHandler>();
    StepFrames(1);
    EXPECT_EQ(UIHandler::I(), ui);
    EXPECT_EQ(engine().FindObject("UIHandler2"), nullptr);
    // The manager survives scene loads with its pages.
    LoadScene("Other", [](Scene&) {});
    EXPECT_EQ(UIHandler::I(), ui);
    ui->GotoMenu<PageA>();
    EXPECT_TRUE(ui->IsCurrMenu<PageA>());
}

class UiScreenStackB : public EngineHarness {};

TEST_F(UiScreenStackB, SecondManagerHidesWithoutDisablingAndPopsWithoutTheShowCycle) {
    UIHandlerB* b = nullptr;
    LoadScene("Ui", [&](Scene& s) {
        SceneObject* root = s.CreateObject("UIHandlerB");
        b = root->AddComponent<UIHandlerB>();
        ScreenStackWidgets::AddPage<PageA>(s, root->transform(), "A");
        ScreenStackWidgets::AddPage<PageB>(s, root->transform(), "B");
    });
    EXPECT_TRUE(b->m_menus.empty());  // filled before the first frame
    StepFrames(1);
    ASSERT_EQ(b->m_menus.size(), 2u);
    auto* a = b->GetMenu<PageA>();
    auto* pb = b->GetMenu<PageB>();
    b->GotoMenu<PageA>();
    b->GotoMenu<PageB>();
    EXPECT_TRUE(b->IsCurrMenu(typeid(PageB)));
    EXPECT_TRUE(b->ActivedMenus().empty());  // pages report to UIHandler, never to B
    b->UpdateSortingOrder(typeid(PageA));
    EXPECT_EQ(a->GetSortingOrder(), UIHandlerB::SortingOrder());
    b->PopMenu();
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_FALSE(pb->IsEnabled());
    b->HideAllMenus();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(a->IsEnabled());  // hidden, not disabled
    EXPECT_TRUE(b->IsCurrMenu(typeid(PageA)));
    b->GotoMenu(3);
    EXPECT_TRUE(pb->gameObject()->activeSelf());
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

// A page whooshes when it really opens, not when it is enabled again while it is up: a popup
// that closes over it, or going to the page already shown, leaves it silent.
TEST_F(UiScreenStack, APageWhooshesOnlyWhenItReallyOpens) {
    SoundLibrary::RegisterBuiltIn(engine().resources());
    engine().SetAudio(std::make_unique<HeardAudioOutput>());
    engine().CreateObject("Audio")->AddComponent<Zev::ZevAudioManager>();
    StepFrames(1);
    ASSERT_TRUE(Zev::ZevAudioManager::instance());
    int whooshes = 0;
    // Each opening takes a pool source for its whoosh.
    auto heard = [&] {
        for (const auto& src : Zev::ZevAudioManager::instance()->m_audioSources)
            if (src->isPlaying() && src->clip->name == Zev::ZevAudioManager::PAGE_SOUND)
                ++whooshes, src->Stop();
        return whooshes;
    };
    struct Row {
        const char* name;
        std::function<void()> act;
        int whooshes;
    };
    UIPage* a = P<PageA>();
    const Row rows[] = {
        {"A opens", [&] { ui->GotoMenu<PageA>(); }, 1},
        {"A, up, is enabled again", [&] { a->Enable(true); }, 0},
        {"going to A, already shown", [&] { ui->GotoMenu<PageA>(); }, 0},
        {"B opens over A", [&] { ui->GotoMenu<PageB>(); }, 1},
        {"back to A, faded out meanwhile", [&] { ui->PopMenu(); }, 1},
        {"all hidden, then A opens again",
         [&] {
             ui->HideAllMenus();
             StepFrames(2);
             ui->GotoMenu<PageA>();
         },
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int before = heard();
        r.act();
        EXPECT_EQ(heard() - before, r.whooshes);
        StepFrames(60);  // faded in (or out) before the next step
    }
}

}  // namespace
