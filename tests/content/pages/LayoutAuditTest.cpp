#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ScreenStackWidgets.h"
#include "content/pages/LayoutAudit.h"
#include "content/pages/ScreenShapes.h"
#include "content/trading/IngameUiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/UserData.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/pages/UIHome.h"
#include "game/pages/UIPause.h"
#include "game/pages/UIResult2.h"
#include "game/pages/UISettings.h"
#include "game/pages/UIShop.h"
#include "game/pages/UIShop2.h"
#include "game/pages/UIShowUnlockObj.h"
#include "game/pages/UIVipAccess.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/PBCameraView.h"
#include "game/ui/ReadyGate.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIToast.h"
#include "sdk/ads/LocalAdNetwork.h"

// The layout audit: every page a player reaches and the trade itself, at every screen shape we
// ship to, with and without a banner, checked from the laid-out rectangles (LayoutAudit.h).
//
// Reading a failure: "<size> <page> (<state>): <kind>: <object> [and <object>]" with the screen
// rectangles (pixels, origin bottom-left). Numbered objects (grid cells, list rows) are folded to
// '#' and counted. Every finding fails the test; only kAllowed names things meant to overlap.

namespace {

using LayoutAudit::Finding;
using LayoutAudit::Kind;
using B = CharacterEntity::Button;

// The size as a failure message and a test's name show it.
std::string SizeName(const ScreenShape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Things that are meant to overlap: matched by kind and by the folded paths ending so.
struct Allowed {
    Kind kind;
    const char* a;
    const char* b;
    const char* why;
};
const Allowed kAllowed[] = {
    // A popup's dimmed backdrop closes it when a tap misses the panel, which lies over it.
    {Kind::PressablesOverlap, "/DarkPanel", "", "backdrop under its popup"},
    // The toast says for two seconds why a tap did nothing, over the refused button (its
    // caption) and, low down, over the trade hint's pill in the same band.
    {Kind::TextsOverlap, "Toast/Note/Text", "/VipAdsButton/Label", "toast over its button"},
    {Kind::TextsOverlap, "Toast/Note/Text", "/DoubleButton/Label", "toast over its button"},
    {Kind::TextsOverlap, "Toast/Note/Text", "/CancelButton/Label", "toast over its button"},
    {Kind::TextsOverlap, "Toast/Note/Text", "TradeHints/Hint/Text", "toast over the hint"},
};

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool IsAllowed(const Finding& f) {
    for (const Allowed& a : kAllowed)
        if (a.why[0] && a.kind == f.kind &&
            ((EndsWith(f.a, a.a) && EndsWith(f.b, a.b)) ||
             (EndsWith(f.a, a.b) && EndsWith(f.b, a.a))))
            return true;
    return false;
}

struct Seen {
    std::string page, state;
    Finding finding;
};

class LayoutAuditTest : public IngameUiFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        IngameUiFixture::SetUp();
        engine().SetScreenSize(GetParam().width, GetParam().height);
        // The local network fills every banner at once, as a desktop player sees it.
        auto network = std::make_unique<LocalAdNetwork>(LocalAdNetwork::Settings{1.0f, 0.05f, 3});
        ads = network.get();
        AdMediation::Set(std::move(network));
        ZevGARemoteCfgs::Init();
        ZevAdsHandler::Instance();
    }

    // A round on trade `trade` at its home page; the player owns the first `owned` toys of the
    // game's catalogue.
    void StartRound(int trade, size_t owned) {
        UserData::SetTrade(trade);
        const auto& all = CatalogueBuilder::Catalogue(engine())->m_allObjs;
        for (size_t i = 0; i < owned && i < all.size(); ++i)
            CharacterEntity::SaveData::AddObj(all[i]->m_index, 1);
        if (!UIHandler::I()) UseScreenStack(engine().scenes().persistent());
        LoadUiRound();
        ui = UIHandler::I();
        ASSERT_TRUE(ui);
    }

    // The trade starts from the home page, both sides put toys down and take ✓: the result.
    void TradeToResult(std::initializer_list<int> mine, std::initializer_list<int> theirs) {
        if (!lm->IsGameStarted()) lm->OnGameStart();
        Put(mine, theirs);
        TakeButtons(B::V, B::V);
        ASSERT_TRUE(StepUntil([&] { return ui->IsCurrMenu<UIResult2>(); }, 60 * 30));
    }

    void Banner(bool on) {
        if (on)
            ads->DisplayBanner();
        else
            ads->HideBanner();
        ASSERT_TRUE(StepUntil([&] { return ads->bannerVisible() == on; }, 120));
    }

    // Steps until nothing on the canvases moves for a while (open animations, slides, fades
    // done), or gives up after a few seconds on something that keeps wobbling.
    void Settle() {
        std::vector<float> last;
        int still = 0;
        for (int frame = 0; frame < 240 && still < 10; ++frame) {
            StepFrames(1);
            std::vector<float> now = LayoutAudit::Snapshot(engine());
            still = now == last ? still + 1 : 0;
            last = std::move(now);
        }
    }

    // Audits the screen once it has settled, with the banner off and then on (as when it loads
    // while the page is open); `settled` runs on the settled screen, just before the audit.
    void Audit(const std::string& page, const std::string& state, bool desk = false,
               const std::function<void()>& settled = nullptr) {
        for (bool banner : {false, true}) {
            Banner(banner);
            Settle();
            if (settled) settled();
            const std::string s =
                state + (state.empty() ? "" : ", ") + (banner ? "banner on" : "banner off");
            LayoutAudit::Report report = LayoutAudit::Run(engine(), LayoutAudit::Options{desk});
            std::printf("audited %s %s (%s): %d pressables, %d texts, %d trade buttons\n",
                        SizeName(GetParam()).c_str(), page.c_str(), s.c_str(), report.pressables,
                        report.texts, report.tradeButtons);
            for (Finding& f : report.findings)
                if (!IsAllowed(f)) seen.push_back({page, s, std::move(f)});
        }
        Banner(false);
    }

    // Presses the shown button of that name on a page, as the player would.
    static void PressShown(UIPage* page, const std::string& name) {
        for (Button* b : page->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == name) {
                b->Press();
                return;
            }
        FAIL() << name << " is not shown";
    }

    // Audits the screen with the toast's longest note where a refused tap on the button puts
    // it, shown afresh each time: it goes by itself sooner than the screen settles.
    void AuditToast(const std::string& page, Button* refused, bool desk = false) {
        ASSERT_TRUE(refused && refused->GetComponent<ReadyGate>()) << page << ": a gated button";
        Audit(page, "toast", desk, [this, refused] {
            const Rect over = refused->targetGraphic->screenRect();
            UIToast::Say(ReadyGate::kNoRating, &over);
            StepFrames(1);
        });
    }
    // The shown button of that name on a page.
    static Button* Shown(UIPage* page, const std::string& name) {
        for (Button* b : page->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }

    // Every finding is a fault to fix.
    void Judge() {
        const std::string size = SizeName(GetParam());
        for (const Seen& s : seen)
            ADD_FAILURE() << size << " " << s.page << " (" << s.state
                          << "): " << LayoutAudit::KindName(s.finding.kind) << ": " << s.finding.a
                          << (s.finding.b.empty() ? "" : " and " + s.finding.b) << " "
                          << s.finding.detail
                          << (s.finding.count > 1
                                  ? " (" + std::to_string(s.finding.count) + " like it)"
                                  : "");
        std::printf("%s: %zu findings\n", size.c_str(), seen.size());
    }

    LocalAdNetwork* ads = nullptr;
    UIHandler* ui = nullptr;
    std::vector<Seen> seen;
};

// The audit's own rules on a handmade canvas: each fault it must name, and the things a player
// sees as whole that it must leave alone.
class LayoutAuditRules : public EngineHarness {
protected:
    Transform* Canvas() {
        scene = LoadScene("Rules", [](Scene&) {});
        ::Canvas* canvas = ScreenStackWidgets::AddOverlay(*scene, "Canvas", 0);
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        return canvas->transform();
    }
    Button* Press(Transform* parent, const char* name, Vector2 pos, Vector2 size) {
        return ScreenStackWidgets::AddButton(*scene, parent, name, "", pos, size,
                                             ScreenStackWidgets::kBlue);
    }
    void Label(Transform* parent, const char* name, const char* text, Vector2 pos, Vector2 size) {
        ScreenStackWidgets::AddText(*scene, parent, name, text, pos, size, 60.0f,
                                    ScreenStackWidgets::kInk);
    }
    Scene* scene = nullptr;
};

TEST_F(LayoutAuditRules, NamesEachFaultOnceAndLeavesContainersAndHiddenThingsAlone) {
    Canvas::SetBottomInset(100);
    Transform* c = Canvas();
    Press(c, "Left", Vector2(-400, 700), Vector2(300, 150));
    Press(c, "Right", Vector2(-250, 700), Vector2(300, 150));  // half over Left
    Button* panel = Press(c, "Panel", Vector2(300, 500), Vector2(400, 400));
    Press(panel->transform(), "Close", Vector2(170, 170), Vector2(80, 80));  // on its own panel
    Press(c, "Edge", Vector2(500, 0), Vector2(200, 100));                    // past the right
    Button* low = Press(c, "Low", Vector2(0), Vector2(200, 60));
    ScreenStackWidgets::RectOf(low)->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 0.0f));
    ScreenStackWidgets::RectOf(low)->SetAnchoredPosition(Vector2(0, -20));  // into the banner
    Label(c, "Long", "A LABEL FAR TOO LONG FOR ITS BOX", Vector2(0, 200), Vector2(300, 80));
    Label(c, "Title", "TITLE", Vector2(-300, -300), Vector2(400, 80));
    Label(c, "Subtitle", "SUBTITLE", Vector2(-300, -330), Vector2(400, 80));  // across Title
    // A faded group: its crossing buttons are not on screen.
    RectTransform* faded =
        ScreenStackWidgets::AddRect(*scene, c, "Faded", Vector2(0, -600), Vector2(600, 300));
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Press(faded, "A", Vector2(0), Vector2(300, 150));
    Press(faded, "B", Vector2(50), Vector2(300, 150));
    StepFrames(2);

    std::vector<std::string> got;
    for (const Finding& f : LayoutAudit::Run(engine(), LayoutAudit::Options{}).findings)
        got.push_back(std::string(LayoutAudit::KindName(f.kind)) + ": " + f.a +
                      (f.b.empty() ? "" : " and " + f.b));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "pressables overlap: Canvas/Left and Canvas/Right",
                       "texts overlap: Canvas/Subtitle and Canvas/Title",
                       "off screen: Canvas/Edge",
                       "under the banner: Canvas/Low",
                       "text overflows its rectangle: Canvas/Long",
                   }));
    Canvas::SetBottomInset(0);
}

TEST_P(LayoutAuditTest, EveryScreenAPlayerReachesKeepsItsButtonsAndTextsClearAndWhole) {
    // A first trade with three toys: home, settings over it, the shops and the unlock page.
    StartRound(1, 3);
    Audit("home", "three owned", true);
    ui->GetMenu<UISettings>()->Enable(true);
    Audit("settings", "");
    ui->GetMenu<UISettings>()->Enable(false);
    ui->GotoMenu<UIShop2>();
    Audit("shop", "three owned");
    ui->GotoMenu<UIShowUnlockObj>();
    Audit("unlock", "");
    {
        // The won toy fills the page.
        auto* unlock = ui->GetMenu<UIShowUnlockObj>();
        PressShown(unlock, "SpinButton");
        ASSERT_TRUE(StepUntil([&] { return unlock->m_showObjHolder->activeSelf(); }, 900));
        Audit("unlock", "a toy won");
    }
    ui->GotoMenu<UIShop>();
    Audit("second shop", "three owned");
    for (const auto& toy : lm->m_fidgetRSManager->m_allObjs)
        CharacterEntity::SaveData::AddObj(toy->m_index, 3);
    ui->GotoMenu<UIShop2>();
    Audit("shop", "all owned");
    ui->GotoMenu<UIShop>();
    Audit("second shop", "all owned");

    // Every toy owned: the strip full through a trade where the player gives nothing, then the
    // leaderboard after it.
    StartRound(2, 0);
    Audit("home", "all owned", true);
    lm->OnGameStart();
    ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
    Put({0, 1}, {});
    Audit("trading", "all owned", true);
    engine().input().InjectBackKey();
    ASSERT_TRUE(StepUntil([&] { return ui->IsMenuEnabled<UIPause>(); }, 10));
    Audit("pause", "");
    PressShown(ui->GetMenu<UIPause>(), "ResumeButton");
    StepFrames(1);
    // The opponent wants more: its bubble and the longest hint show.
    lm->m_lvlEntity->m_oppPlayer->m_buttonHandler->m_currButton =
        lm->m_lvlEntity->m_oppPlayer->m_buttonHandler->GetButton(CharacterEntity::Button::PLUS);
    StepFrames(1);
    Audit("trading", "they want more", true);
    AuditToast("trading", lm->m_inventoryList->m_specialObj->m_button.get(), true);
    TradeToResult({}, {});
    Audit("result", "nothing in return");
    AuditToast("result", Shown(ui->GetMenu<UIResult2>(), "CancelButton"));
    PressShown(ui->GetMenu<UIResult2>(), "NoThanksButton");
    ASSERT_TRUE(StepUntil([&] { return ui->IsCurrMenu<UIFakeLeaderboard>(); }, 120));
    UIFakeLeaderboard* board = ui->GetMenu<UIFakeLeaderboard>();
    ASSERT_TRUE(StepUntil([&] { return board->m_nextButton->activeInHierarchy(); }, 60 * 15));
    Audit("leaderboard", "");

    // A trade of many kinds each way fills both result lists.
    StartRound(3, 0);
    TradeToResult({0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    Audit("result", "many kinds");

    // A VIP trade opens its offer over the home page.
    StartRound(ZevGARemoteCfgs::GetVipFreq(), 0);
    Audit("vip offer", "");
    AuditToast("vip offer", Shown(ui->GetMenu<UIVipAccess>(), "VipAdsButton"));

    Judge();
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutAuditTest, ::testing::ValuesIn(kScreenShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& row) {
                             return "s" + SizeName(row.param);
                         });

}  // namespace
