/*
 * Plays a trading round on each shape in kScreenShapes, first without and then with a banner, and
 * checks that titles, controls, buttons, bins and counters stay on the screen and clear of each
 * other. StartOn loads the round and sets the camera and the usable screen rectangle that the
 * checks read, so it has to run first. The home page, the trade and the closing are then checked
 * in that order within one round, each starting from the state the last one left. UI parts are
 * measured by their laid-out rectangles and world objects by projection through the camera, so the
 * two can be compared in screen pixels.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/pages/ScreenShapes.h"
#include "content/trading/IngameUiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/meta/UserData.h"
#include "game/pages/UIHome.h"
#include "game/services/ZevAdsHandler.h"
#include "game/services/ZevGARemoteCfgs.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/CharacterAnimHandler.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/TradeHints.h"
#include "game/trading/TradeMeter.h"
#include "game/ui/UIHandler.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "support/FakeAdMediation.h"

namespace {

using B = CharacterEntity::Button;

using ScreenRects::Overlap;

// Touching edges count as inside, so a control flush with the screen's border passes. There is no
// tolerance: an inner edge at -0.1 against an outer edge at 0 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() &&
           inner.yMin() >= outer.yMin() && inner.yMax() <= outer.yMax();
}

// For failure messages only. The casts cut toward zero, so an edge at -0.4 prints as 0 and a
// rectangle that just failed Inside can look as if it fits.
std::string Show(const Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.xMin())) + ".." +
           std::to_string(static_cast<int>(r.xMax())) + " x " +
           std::to_string(static_cast<int>(r.yMin())) + ".." +
           std::to_string(static_cast<int>(r.yMax())) + "]";
}

Rect ScreenRectOf(const RectTransform* rt) {
    return RectTransformUtility::ScreenBounds(*rt, rt->rect(), nullptr);
}

// Each screen shape, with and without a banner along the bottom: the home page over the desk,
// the trade, and the closing, checked from the laid-out rectangles and the camera's projections.
class ShapeLayout : public IngameUiFixture {
protected:
    // The base fixture is set up first, as the later calls build on it. The screen stack goes into
    // the persistent scene, which is also where StarPill looks for the star bar.
    void SetUp() override {
        IngameUiFixture::SetUp();
        ZevGARemoteCfgs::Init();
        UseCatalogue({Toy(0, 100), Toy(1, 250), Toy(2, 400), Toy(3, 600)});
        Own({0, 1, 2});
        UseScreenStack(engine().scenes().persistent());
    }

    // The ad network: a local one that fills a banner at once, or one that shows none.
    void UseBanner(bool banner) {
        // Called before either network is set, so the choice made below is the one that stays in
        // place.
        ZevAdsHandler::Instance();
        if (!banner) {
            AdMediation::Set(std::make_unique<FakeAdMediation>());
            return;
        }
        // Loaded as the ads adapter loads it at start; each round shows it.
        auto local = std::make_unique<LocalAdNetwork>(LocalAdNetwork::Settings{1.0f, 0.1f, 3});
        local->Init("test");
        local->LoadBanner(BannerSize::Banner, BannerPosition::Bottom, "test");
        // The move leaves local empty, so Init and LoadBanner have to come before it.
        AdMediation::Set(std::move(local));
    }

    // A new round on a w x h screen, with the home page up and the camera settled.
    void StartOn(const ScreenShape& s, bool banner) {
        // Set before the round loads, so the layout and the camera framing start out from this
        // shape.
        engine().SetScreenSize(s.width, s.height);
        UserData::SetTrade(1);  // no VIP offer over the home page
        LoadUiRound();
        if (banner) {
            // The banner may take some frames to come up after the load. The rectangle below
            // depends on its height, so it has to be there first.
            ASSERT_TRUE(StepUntil([] { return Canvas::BottomInset() > 0; }, 120));
        }
        // Checks the other direction too: a pass without a banner must have no inset at all.
        ASSERT_EQ(Canvas::BottomInset() > 0, banner);
        ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
        StepFrames(60);
        cam = Camera::main();
        ASSERT_TRUE(cam);
        // The part of the screen above the banner, with y counted from the bottom. On a 1080 x
        // 1920 screen with an inset of 150 it spans y from 150 to 1920.
        screen = Rect(0.0f, static_cast<float>(Canvas::BottomInset()), static_cast<float>(s.width),
                      static_cast<float>(s.height - Canvas::BottomInset()));
    }

    // A trade button with its ring, as the camera shows it.
    Rect Projection(const ButtonEntity* b) const {
        // Half the side of the square put round the button, in world units, so the ring counts as
        // 0.9 wide and high at the button's own depth.
        const float ring = 0.45f;
        const Vector3 at = b->transform()->position();
        const Vector3 lo = cam->WorldToScreenPoint(at - Vector3(ring, ring, 0.0f));
        const Vector3 hi = cam->WorldToScreenPoint(at + Vector3(ring, ring, 0.0f));
        // The smaller and larger coordinates are picked per axis, so the result does not depend on
        // which projected corner comes out lower.
        return Rect::MinMax(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                            std::max(lo.y, hi.y));
    }
    std::vector<ButtonEntity*> TradeButtons() { return engine().FindObjectsOfType<ButtonEntity>(); }
    // A button without an owner is also named as the opponent's; the null test only keeps the
    // message from crashing.
    static std::string NameOf(const ButtonEntity* b) {
        return std::string(b->GetCharacterOwned() && b->GetCharacterOwned()->IsPlayer()
                               ? "player's "
                               : "opponent's ") +
               b->gameObject()->name();
    }
    // Returns a value, so it cannot use ASSERT. A missing bar or pill is recorded as a failure and
    // an empty rectangle is handed back.
    Rect StarPill() {
        SceneObject* bar = engine().scenes().persistent().Find("StarBar");
        EXPECT_TRUE(bar);
        Transform* pill = bar ? bar->transform()->Find("Pill") : nullptr;
        EXPECT_TRUE(pill);
        return pill ? ScreenRectOf(static_cast<RectTransform*>(pill)) : Rect();
    }
    // Every picture of a home page's control: the round face and its caption.
    std::vector<std::pair<std::string, Rect>> HomeControls(UIHome* home) {
        // Goes from each button up to its parent, because the caption is a sibling of the button
        // and not its child. Shadows are left out, so one may reach past the edge without a
        // failure.
        std::vector<std::pair<std::string, Rect>> out;
        for (Button* b : home->GetComponentsInChildren<Button>(true)) {
            Transform* slot = b->transform()->parent();
            for (Graphic* g : slot->GetComponentsInChildren<Graphic>(true))
                if (g->gameObject()->name() != "Shadow")
                    out.emplace_back(b->gameObject()->name() + "/" + g->gameObject()->name(),
                                     g->screenRect());
        }
        return out;
    }

    // Has to run before CheckTrade starts the game, since it needs the home page still enabled.
    void CheckHome() {
        UIHome* home = UIHandler::I()->GetMenu<UIHome>();
        ASSERT_TRUE(home && home->IsEnabled());
        const Rect pill = StarPill();
        Transform* titleT = home->transform()->Find("Title");
        ASSERT_TRUE(titleT);
        const Rect title = ScreenRectOf(static_cast<RectTransform*>(titleT));
        EXPECT_TRUE(Inside(title, screen)) << "the title " << Show(title);
        EXPECT_FALSE(Overlap(title, pill)) << "the title " << Show(title) << " covers the stars";
        const auto controls = HomeControls(home);
        // Without a minimum, an empty list would let the loop below pass with nothing checked.
        ASSERT_GE(controls.size(), 4u);
        for (const auto& [name, r] : controls) {
            EXPECT_TRUE(Inside(r, screen)) << name << " " << Show(r) << " is off the screen";
            EXPECT_FALSE(Overlap(r, pill)) << name << " covers the stars";
            EXPECT_FALSE(Overlap(r, title)) << name << " covers the title";
        }
        // The trade buttons stand in the world behind the page, so they are compared through their
        // projections.
        for (ButtonEntity* b : TradeButtons()) {
            const Rect p = Projection(b);
            EXPECT_TRUE(Inside(p, screen)) << NameOf(b) << " " << Show(p) << " is off the screen";
            EXPECT_FALSE(Overlap(p, title)) << "the title covers the " << NameOf(b);
            for (const auto& [name, r] : controls)
                EXPECT_FALSE(Overlap(p, r))
                    << name << " " << Show(r) << " covers the " << NameOf(b) << " " << Show(p);
        }
        // The title comes in again each time the page opens: never over the stars on its way.
        titleT->gameObject()->SetActive(false);
        // Switching the object off and on replays the title's entrance, which is then followed
        // frame by frame.
        titleT->gameObject()->SetActive(true);
        for (int i = 0; i < 90; ++i) {
            StepFrames(1);
            const Rect r = ScreenRectOf(static_cast<RectTransform*>(titleT));
            // Stops at the first crossing, so one bad entrance gives one message and not up to 90.
            if (Overlap(r, pill)) {
                ADD_FAILURE() << "the entering title crosses the stars at frame " << i;
                break;
            }
        }
    }

    void CheckTrade(const ScreenShape& s) {
        // Starting the game moves the camera to another framing, so it has to settle again before
        // anything is projected.
        lm->OnGameStart();
        ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
        StepFrames(60);
        const Rect bar = ScreenRectOf(strip->m_barRectTM.get());
        auto* hints = engine().FindObjectOfType<TradeHints>();
        ASSERT_TRUE(hints && hints->m_hintHolder);
        const Rect hint = ScreenRectOf(hints->m_hintHolder->GetComponent<RectTransform>());
        // Without a banner this has no height and lies along the bottom edge.
        const Rect banner(0.0f, 0.0f, static_cast<float>(s.width),
                          static_cast<float>(Canvas::BottomInset()));
        int buttons = 0;
        for (ButtonEntity* b : TradeButtons()) {
            ++buttons;
            const Rect p = Projection(b);
            EXPECT_TRUE(Inside(p, screen)) << NameOf(b) << " " << Show(p) << " is off the screen";
            EXPECT_FALSE(Overlap(p, bar)) << "the strip covers the " << NameOf(b);
            EXPECT_FALSE(Overlap(p, hint))
                << "the hint bar " << Show(hint) << " covers the " << NameOf(b) << " " << Show(p);
            EXPECT_FALSE(Overlap(p, banner)) << "the banner covers the " << NameOf(b);
        }
        // Six over both traders together. A button missing from the scene would otherwise go
        // unnoticed by the loop.
        EXPECT_EQ(buttons, 6);
        // The meter stands on screen beside the desk's right rim: not over it, not far off.
        const Rect meter = lm->m_tradeMeter->m_bar->GetComponent<Graphic>()->screenRect();
        EXPECT_TRUE(Inside(meter, screen)) << "the meter " << Show(meter);
        // The desk's right rim is a fixed world point, projected to get its x in pixels.
        const float rim =
            cam->WorldToScreenPoint(Vector3(2.8f, 0.0f, LiveFidget::DRAG_Z - 0.15f)).x;
        EXPECT_GT(meter.xMin(), rim) << "the meter overlaps the desk";
        // The allowed gap grows with the shorter side: on 1080 x 1920 it is 0.12 * 1080 = 129.6
        // px.
        const float shortSide = static_cast<float>(std::min(s.width, s.height));
        EXPECT_LT(meter.xMin() - rim, 0.12f * shortSide)
            << "the meter stands " << meter.xMin() - rim << " px from the desk";
    }

    // The bins' trays (every corner of their walls and floors) lie on the screen.
    void CheckBinsOnScreen(const char* when) {
        for (FinishBin* bin : {player->m_finishBin.get(), opp->m_finishBin.get()}) {
            const std::string who = bin == player->m_finishBin.get() ? "player's" : "opponent's";
            for (MeshRenderer* r :
                 bin->m_holder->gameObject()->GetComponentsInChildren<MeshRenderer>())
                for (const Vector3& c : Corners(r->bounds())) {
                    const Vector3 p = cam->WorldToScreenPoint(c);
                    // The corners are those of the renderer's bounds, which enclose the mesh, so
                    // this is at least as strict as testing the mesh itself.
                    if (!screen.Contains(Vector2(p.x, p.y))) {
                        ADD_FAILURE()
                            << when << ": the " << who << " bin's " << r->gameObject()->name()
                            << " is off the screen at " << p.x << ", " << p.y;
                        // The first corner outside ends the whole check, the other bin included,
                        // to keep it to one message.
                        return;
                    }
                }
        }
    }

    void CheckClosing() {
        Put({0}, {2});
        TakeButtons(B::V, B::V);
        // Asserted before any frame is stepped, so the frame numbers below count from the finish.
        ASSERT_TRUE(lm->IsGameFinished());
        const Rect pill = StarPill();
        MoneyCounter* counters[] = {lm->m_playerMoneyCounter.get(), lm->m_oppMoneyCounter.get()};
        for (MoneyCounter* counter : counters)
            ASSERT_TRUE(counter && counter->m_holder && counter->m_moneyText);
        // From the moment the bins set off, a counter shown never covers the stars; once the
        // bins have slid in (1 s), and once they are counted, they and their counters are on
        // the screen.
        bool crossed = false, counted = false;
        // Runs until both counters and both bins are finished, or 900 frames at most. The frame on
        // which counted turns true still goes through the full body, so the final positions are
        // checked.
        for (int frame = 1; frame <= 900 && !counted; ++frame) {
            StepFrames(1);
            counted = counters[0]->IsFinished() && counters[1]->IsFinished() &&
                      player->m_finishBin->IsFinished() && opp->m_finishBin->IsFinished();
            // Tested after counted is updated, so the closing must not be over even on the frame
            // the counting ends.
            ASSERT_FALSE(lm->IsClosingDone());
            for (MoneyCounter* counter : counters) {
                const Rect r = counter->m_moneyText->screenRect();
                const char* who = counter == counters[0] ? "player's" : "opponent's";
                // One flag serves both counters: only the first overlap of the closing is
                // reported. A counter whose holder is still hidden may lie over the stars.
                if (!crossed && counter->m_holder->gameObject()->activeInHierarchy() &&
                    Overlap(r, pill)) {
                    ADD_FAILURE() << "the " << who << " money " << Show(r) << " covers the stars "
                                  << Show(pill) << " at frame " << frame;
                    crossed = true;
                }
                // Frame 80 is 1.33 s in at 60 frames a second, a little after the 1 s slide.
                if (frame == 80 || counted) {
                    EXPECT_TRUE(Inside(r, screen))
                        << "the " << who << " money " << Show(r) << " at frame " << frame;
                }
            }
            if (frame == 80) CheckBinsOnScreen("slid in");
            if (counted) CheckBinsOnScreen("counted");
        }
        // If the 900 frames run out, the checks on the counted state never ran, and this is what
        // reports it.
        EXPECT_TRUE(counted);
    }

    Camera* cam = nullptr;
    // Set by StartOn along with the camera, and valid for that shape and banner only.
    Rect screen;
};

// An ASSERT inside a helper leaves only that helper, so the test asks for fatal failures itself.
// Going on after StartOn failed could mean using a null camera. A fatal failure ends the whole
// test, the remaining shapes included.
TEST_F(ShapeLayout, EveryShapeWithOrWithoutABannerShowsTheHomePageTheTradeAndTheClosingClear) {
    for (bool banner : {false, true}) {
        UseBanner(banner);
        for (const ScreenShape& s : kScreenShapes) {
            SCOPED_TRACE(std::string(s.name) + (banner ? ", banner" : ", no banner"));
            StartOn(s, banner);
            if (HasFatalFailure()) return;
            CheckHome();
            CheckTrade(s);
            if (HasFatalFailure()) return;
            CheckClosing();
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
