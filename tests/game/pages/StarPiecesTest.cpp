/*
 * These tests build small scenes by hand and check three parts of the star display: bars that fill
 * with money earned, a counter that climbs to the stored star total, and stars that fly to that
 * counter. Bars are set and read directly, while the counter and the flights advance frame by
 * frame through the harness. The total and the number of stars still to be shown live in UserData,
 * outside the scene, so tests that depend on them set them first. A flight changes what is shown,
 * not what is owned.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/UserData.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/StarFillHandler.h"
#include "game/pages/StarText.h"
#include "game/ui/ZevScaleOnEnable.h"
#include "game/ui/ZevText.h"
#include "support/EngineHarness.h"

namespace {

class PagesStars : public EngineHarness {
protected:
    // The cast holds because the object is created with a RectTransform as its transform. Without
    // a parent the object is created with a null one.
    RectTransform* Rect(Scene& s, const std::string& name, Transform* parent = nullptr) {
        return static_cast<RectTransform*>(
            s.CreateObject<RectTransform>(name, parent)->transform());
    }

    StarFillHandler* MakeBars() {
        StarFillHandler* bars = nullptr;
        // The builder writes to a local captured by reference, so the pointer returned below is
        // set only because LoadScene runs the builder before it returns.
        LoadScene("Bars", [&](Scene& s) {
            RectTransform* root = Rect(s, "Bars");
            bars = root->gameObject()->AddComponent<StarFillHandler>();
            bars->m_starFill01 = Rect(s, "Bar1", root)->gameObject()->AddComponent<Image>();
            bars->m_starFill02 = Rect(s, "Bar2", root)->gameObject()->AddComponent<Image>();
            bars->m_starFill03 = Rect(s, "Bar3", root)->gameObject()->AddComponent<Image>();
        });
        return bars;
    }

    // The counter's marker, its star and a template that copies the star, as the star bar has.
    StarCollectHandler* MakeCollector() {
        StarCollectHandler* collect = nullptr;
        LoadScene("Collect", [&](Scene& s) {
            RectTransform* root = Rect(s, "Root");
            RectTransform* marker = Rect(s, "Marker", root);
            RectTransform* star = Rect(s, "Star", marker);
            star->gameObject()->AddComponent<ZevScaleOnEnable>();
            collect = root->gameObject()->AddComponent<StarCollectHandler>();
            collect->m_marker = marker;
            collect->m_star = star;
            // The template's function is kept and called after this builder has finished, so it
            // takes the scene as a pointer copied by value. The scene has to outlive every use of
            // the template.
            Scene* scene = &s;
            collect->m_starTemplate = ObjectTemplate("FlyingStar", [this, scene](Transform* p) {
                CreationBatch batch(scene->engine());
                RectTransform* copy = Rect(*scene, "FlyingStar", p);
                copy->gameObject()->AddComponent<ZevScaleOnEnable>();
                return copy->gameObject();
            });
        });
        return collect;
    }
};

TEST_F(PagesStars, BarsFillOnlyAsFarAsTheTradeEarnsWholeStars) {
    StarFillHandler* bars = MakeBars();
    struct Case {
        const char* name;
        // The amount counted up so far, and the final amount of the trade. The trade caps which
        // bars may fill, while the count decides how far they have got.
        int counted, trade;
        float fill[3];
        int full;
    };
    // Bar two runs from 10 to 45, so 27 on the way to 60 gives (27 - 10) / 35. Bar three is
    // measured over 150 from 45, so 120 gives 75 / 150 and 194 gives 149 / 150, about 0.993, which
    // is expected as a full 1. At 193 the trade earns two stars, so bar three stays at 0 instead
    // of showing 148 / 150.
    const Case cases[] = {
        {"nine dollars earn no star, so no bar fills", 9, 9, {0.0f, 0.0f, 0.0f}, 0},
        {"ten dollars give one star", 10, 10, {1.0f, 0.0f, 0.0f}, 1},
        {"44 give one whole star and no part of the second", 44, 44, {1.0f, 0.0f, 0.0f}, 1},
        {"45 give two stars", 45, 45, {1.0f, 1.0f, 0.0f}, 2},
        {"193 stop at two whole stars", 193, 193, {1.0f, 1.0f, 0.0f}, 2},
        {"194 snap bar three full", 194, 194, {1.0f, 1.0f, 1.0f}, 3},
        {"a loss fills nothing", -20, -20, {0.0f, 0.0f, 0.0f}, 0},
        {"counting toward two stars fills bar two on the way",
         27,
         60,
         {1.0f, 17.0f / 35.0f, 0.0f},
         1},
        {"counting toward one star leaves bar two empty", 27, 40, {1.0f, 0.0f, 0.0f}, 1},
        {"counting toward three stars fills bar three on the way",
         120,
         200,
         {1.0f, 1.0f, 75.0f / 150.0f},
         2},
    };
    // The same bars serve every row without a reset, so each call must overwrite all three fills.
    // The loss row, for instance, follows one that left every bar full.
    for (const Case& c : cases) {
        bars->SetMoneyEarned(c.counted, c.trade);
        EXPECT_NEAR(bars->m_starFill01->fillAmount, c.fill[0], 1e-4f) << c.name;
        EXPECT_NEAR(bars->m_starFill02->fillAmount, c.fill[1], 1e-4f) << c.name;
        EXPECT_NEAR(bars->m_starFill03->fillAmount, c.fill[2], 1e-4f) << c.name;
        EXPECT_EQ(bars->GetNumberStarFilled(), c.full) << c.name;
        // Stars earned and bars filled agree only once the count has finished: at 27 of 60 one bar
        // is full, yet the trade earns two stars.
        if (c.counted == c.trade) {
            EXPECT_EQ(StarFillHandler::GetStarNumberFromEarnedMoney(static_cast<float>(c.trade)),
                      c.full)
                << c.name;
        }
    }
    // The last row leaves two bars full, so the reset has something to clear.
    bars->ResetMe();
    EXPECT_EQ(bars->GetNumberStarFilled(), 0);
}

TEST_F(PagesStars, APercentageSpreadsEvenlyAndOddIndicesFallBackToTheFirstBar) {
    StarFillHandler* bars = MakeBars();
    // The percentage is spread over three bars: 0.5 * 3 = 1.5, which is one full bar and half of
    // the next.
    bars->SetPercentage(0.5f);
    EXPECT_FLOAT_EQ(bars->m_starFill01->fillAmount, 1.0f);
    EXPECT_NEAR(bars->m_starFill02->fillAmount, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(bars->m_starFill03->fillAmount, 0.0f);
    bars->SetPercentage(0.9975f);  // bar three at 0.9925 reads full
    EXPECT_EQ(bars->GetNumberStarFilled(), 3);
    // A value above 1 is clamped, so no fill exceeds 1.
    bars->SetPercentage(7.0f);
    EXPECT_FLOAT_EQ(bars->m_starFill03->fillAmount, 1.0f);
    // Bar three is full at this point, so false here comes from the index being outside 0 to 2 and
    // not from an empty bar.
    EXPECT_FALSE(bars->IsStarFill(3));
    EXPECT_FALSE(bars->IsStarFill(-1));
    EXPECT_EQ(bars->GetStarFill(2), bars->m_starFill03->transform());
    EXPECT_EQ(bars->GetStarFill(1), bars->m_starFill02->transform());
    // GetStarFill answers an index out of range with the first bar's transform, so a caller cannot
    // detect a bad index by checking for null.
    EXPECT_EQ(bars->GetStarFill(7), bars->m_starFill01->transform());
}

TEST_F(PagesStars, TheCounterClimbsAHundredAFrameAndDropsAtOnce) {
    StarText* counter = nullptr;
    // Set before the counter exists, so its first frame shows 850 outright instead of climbing
    // there by hundreds.
    UserData::SetTotalStars(850);
    LoadScene("Counter", [&](Scene& s) {
        RectTransform* root = Rect(s, "Counter");
        RectTransform* holder = Rect(s, "Holder", root);
        auto* label = holder->gameObject()->AddComponent<Text>();
        auto* text = holder->gameObject()->AddComponent<ZevText>();
        text->m_text = label;
        counter = root->gameObject()->AddComponent<StarText>();
        counter->m_text = text;
        counter->m_holder = holder;
    });
    StepFrames(1);
    EXPECT_EQ(counter->m_text->text(), "850");
    // The gap is 150: the first frame adds 100, and the second adds just the remaining 50 so that
    // the counter does not overshoot.
    UserData::SetTotalStars(1000);
    StepFrames(1);
    EXPECT_EQ(counter->m_text->text(), "950");
    StepFrames(1);
    EXPECT_EQ(counter->m_text->text(), "1000");
    // The change started a hop: the holder lifts, and rests again after 0.2 s.
    EXPECT_GT(counter->m_holder->localPosition().y, 0.0f);
    // At 60 frames a second this is 0.25 s, enough for the hop to finish.
    StepFrames(15);
    EXPECT_FLOAT_EQ(counter->m_holder->localPosition().y, 0.0f);
    // A fall is not stepped: the next frame reads 3, not 900.
    UserData::SetTotalStars(3);
    StepFrames(1);
    EXPECT_EQ(counter->m_text->text(), "3");
}

TEST_F(PagesStars, FlyingStarsAreShownOnePerArrivalAndWereStoredBefore) {
    StarCollectHandler* collect = MakeCollector();
    // Whoever launches stars has credited them already; the counter shows them as they land.
    UserData::SetTotalStars(3);
    // StarsToShow returns a reference and counts stars owned but not yet displayed. With total and
    // pending both 3, the displayed number starts at 0 and rises as pending falls.
    UserData::StarsToShow() = 3;
    const auto shown = [] { return UserData::GetTotalStar() - UserData::StarsToShow(); };
    // Two stars leave in the same frame, a third 0.2 s later.
    collect->AddStar(Vector3(300.0f, 400.0f, 0.0f), 0.0f, 1.0f);
    collect->AddStar(Vector3(-300.0f, 400.0f, 0.0f), 0.0f, 1.0f);
    collect->AddStar(Vector3(0.0f, -400.0f, 0.0f), 0.2f, 1.5f);
    // Stars are counted when they are added, so the one still waiting out its 0.2 s delay is
    // already included.
    EXPECT_EQ(collect->m_count, 3);
    EXPECT_TRUE(collect->IsCollecting());
    StepFrames(30);
    EXPECT_EQ(shown(), 0) << "nothing is shown before a star lands";
    // The wait needs a frame where exactly two have landed, so it would time out if the third star
    // arrived together with them.
    ASSERT_TRUE(StepUntil([&] { return shown() == 2; }, 60));
    EXPECT_TRUE(collect->IsCollecting());
    ASSERT_TRUE(StepUntil([&] { return !collect->IsCollecting(); }, 60));
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(UserData::GetTotalStar(), 3) << "landing pays nothing more";
    // The one child left is the marker's own star.
    EXPECT_EQ(collect->m_marker->transform()->childCount(), 1u) << "the copies are destroyed";
}

TEST_F(PagesStars, AStarDestroyedInFlightKeepsItsCreditAndIsNoLongerAwaited) {
    StarCollectHandler* collect = MakeCollector();
    UserData::SetTotalStars(1);
    UserData::StarsToShow() = 1;
    RectTransform* star = collect->AddStar(Vector3(0.0f, 500.0f, 0.0f), 0.0f, 1.0f);
    ASSERT_NE(star, nullptr);
    // Ten frames put the star in mid-flight, well before it could land.
    StepFrames(10);
    engine().Destroy(star->gameObject());
    // Two seconds is longer than the flight, so a landing that still fired late would show up in
    // the checks below.
    StepFrames(120);
    EXPECT_EQ(UserData::GetTotalStar(), 1);
    EXPECT_EQ(UserData::StarsToShow(), 0) << "the counter shows it without the flight";
    EXPECT_FALSE(collect->IsCollecting());
}

TEST_F(PagesStars, TheHandlerIsTheCurrentEnginesOwn) {
    EXPECT_EQ(StarCollectHandler::I(), nullptr);
    StarCollectHandler* collect = MakeCollector();
    EXPECT_EQ(StarCollectHandler::I(), collect);
    engine().Destroy(collect->gameObject());
    // A frame passes between Destroy and the check, so the test does not require I() to turn null
    // at once.
    StepFrames(1);
    EXPECT_EQ(StarCollectHandler::I(), nullptr);
}

}  // namespace
