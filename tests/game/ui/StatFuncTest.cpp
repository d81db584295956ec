/*
 * Tests a weighted random picker whose results can change weight over time or over draws, and a
 * small bounded value with a minimum, maximum and current amount. The drift cases set a steady
 * result A against a result B that starts at weight 0, so the letters drawn show where B's weight
 * has got to. Elapsed time comes from the engine's clock and chance from its seeded generator, so
 * the tests control both through the fixture.
 */
#include <algorithm>
#include <string>

#include "game/ui/EntityStat.h"
#include "game/ui/StatFunc.h"
#include "support/EngineHarness.h"

namespace {

using Picker = StatFunc<char>;

StatResult<char> Result(char value, float weight, float weightEnd, float minTime, float maxTime,
                        int minTest, int maxTest) {
    StatResult<char> r;
    r.Set(value, weight, weightEnd, minTime, maxTime, minTest, maxTest);
    return r;
}

// A steady result A and a result B that drifts from weight 0 to weightEnd.
Picker SteadyAndDrifting(Picker::STAT_TYPE type, float weightEnd, float maxTime, int minTest,
                         int maxTest) {
    Picker p;
    p.SetType(type);
    p.AddResult(Result('A', 1.0f, 1.0f, 0.0f, 0.0f, 0, 0));
    p.AddResult(Result('B', 0.0f, weightEnd, 0.0f, maxTime, minTest, maxTest));
    return p;
}

// The picker must hold at least one result: TestStat returns an empty optional otherwise and the
// arrow would read nothing. Draws change the picker's counters, so later calls go on from here.
std::string Draw(Picker& p, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += p.TestStat()->m_value;
    return out;
}

class UiStatFunc : public EngineHarness {};

TEST_F(UiStatFunc, AnEmptyPickerAnswersNoneAndOneWithNothingValidAnswersTheLast) {
    Picker p;
    EXPECT_FALSE(p.TestStat().has_value());
    p.AddResult(Result('A', 1.0f, 1.0f, 0, 0, 0, 0));
    p.AddResult(Result('B', 1.0f, 1.0f, 0, 0, 0, 0));
    p.GetResult(0).m_bInvalidResult = true;
    p.GetResult(1).m_bInvalidResult = true;
    EXPECT_EQ(Draw(p, 3), "BBB");
    p.Clear();
    EXPECT_EQ(p.GetResultCount(), 0);
    EXPECT_TRUE(p.m_ts.empty() && p.m_sc.empty());
}

TEST_F(UiStatFunc, FixedWeightsArePickedInProportionAndAnInvalidResultNever) {
    Picker p;
    p.AddResult(Result('A', 3.0f, 3.0f, 0, 0, 0, 0));
    p.AddResult(Result('B', 1.0f, 1.0f, 0, 0, 0, 0));
    p.AddResult(Result('C', 0.0f, 0.0f, 0, 0, 0, 0));
    p.AddResult(Result('D', 50.0f, 50.0f, 0, 0, 0, 0));
    p.GetResult(3).m_bInvalidResult = true;
    const std::string s = Draw(p, 4000);
    const auto count = [&](char c) { return std::count(s.begin(), s.end(), c); };
    // A's share is 3 / (3 + 1) = 0.75 because C adds 0 and D is left out; counted in, D's 50 would
    // take most draws. The spread for 4000 draws is about 0.007, well inside 0.03.
    EXPECT_NEAR(count('A') / 4000.0, 0.75, 0.03);
    EXPECT_EQ(count('C'), 0) << "a weight of 0 is never picked";
    EXPECT_EQ(count('D'), 0) << "an invalid result is never picked";
    EXPECT_EQ(p.m_sc[3], 0) << "draws are counted for valid results only";
}

TEST_F(UiStatFunc, AResultThatDriftsWithTimeIsMissedRightAfterItsPickAndFullTenSecondsLater) {
    Picker p = SteadyAndDrifting(Picker::STAT_TIME, 1.0f, 100.0f, 0, 0);
    EXPECT_EQ(Draw(p, 200).find('B'), std::string::npos) << "weight 0 right after addition";
    // 600 frames make 10 s, the full 100-tenths window, so B weighs 1 like A. No time passes
    // during the 40 draws, so B stays at 0 after its first pick.
    StepFrames(600);
    std::string s = Draw(p, 40);
    const size_t firstB = s.find('B');
    ASSERT_NE(firstB, std::string::npos) << "even odds with A after 10 s";
    EXPECT_EQ(s.find('B', firstB + 1), std::string::npos) << "its pick restarts the drift";
}

TEST_F(UiStatFunc, DrawCountsDriftTheWeightsUntilTheResultComesUp) {
    struct Row {
        const char* name;
        Picker::STAT_TYPE type;
        int minTest, maxTest;
        const char* draws;
    };
    const Row rows[] = {
        // B reaches its end weight as soon as three draws have passed it by.
        {"draws alone, a window of one count", Picker::STAT_TEST, 3, 3, "AAABAAABAAAB"},
        // No time passes: the draw drift has gone further and wins.
        {"time and draws, the draws ahead", Picker::STAT_COMBO, 1, 1, "ABABAB"},
    };
    for (const Row& row : rows) {
        // An end weight of a million against A's 1 makes B's pick almost certain once its window
        // is reached, so the draws can be compared as a fixed string.
        Picker p = SteadyAndDrifting(row.type, 1e6f, 100.0f, row.minTest, row.maxTest);
        const std::string want = row.draws;
        EXPECT_EQ(Draw(p, static_cast<int>(want.size())), want) << row.name;
    }
}

TEST_F(UiStatFunc, EachCurveShapesTheDriftOnTheWay) {
    // B's weight a quarter of the way along its drift is the curve at 0.25; A weighs 1, so B
    // comes up with odds w / (1 + w).
    struct Row {
        const char* name;
        Picker::STAT_FUNC func;
        float weight;  // the curve at 0.25
    };
    // At t = 0.25 smooth is 3t^2 - 2t^3 = 0.1875 - 0.03125, inverse cosine is 1 - cos(pi / 8) and
    // sine is sin(pi / 8).
    const Row rows[] = {
        {"linear", Picker::FUNC_LINEAR, 0.25f},
        {"smooth", Picker::FUNC_SMOOTH, 0.15625f},
        {"inverse cosine", Picker::FUNC_INV_COS, 0.07612f},
        {"sine", Picker::FUNC_SIN, 0.38268f},
    };
    constexpr int kTrials = 4000;
    for (const Row& row : rows) {
        int byDraws = 0, byTime = 0;
        for (int i = 0; i < kTrials; ++i) {
            // Draws: the window runs from 2 to 6, so the fourth draw sees n = 3.
            Picker d = SteadyAndDrifting(Picker::STAT_TEST, 1.0f, 0.0f, 2, 6);
            d.SetStepsInterpolationFunction(row.func);
            // The first three draws see n = 0, 1 and 2, where B still weighs 0, so they must be A.
            // The fourth is at (3 - 2) / (6 - 2) = 0.25.
            byDraws += Draw(d, 4) == "AAAB";
            // Time: 2.5 s is a quarter of a 100-tenths window.
            Picker t = SteadyAndDrifting(Picker::STAT_TIME, 1.0f, 100.0f, 0, 0);
            t.SetTimeInterpolationFunction(row.func);
            engine().clock().BeginFrame(2.5);
            byTime += Draw(t, 1) == "B";
        }
        const double odds = row.weight / (1.0 + row.weight);
        EXPECT_NEAR(byDraws / double(kTrials), odds, 0.025) << row.name << " by draws";
        EXPECT_NEAR(byTime / double(kTrials), odds, 0.025) << row.name << " by time";
    }
}

TEST_F(UiStatFunc, TheSameSeedPicksTheSameResults) {
    auto run = [&] {
        engine().random().Seed(42);
        // A fresh picker is needed as well as the seed, since draw counts from an earlier run
        // would shift the weights.
        Picker p = SteadyAndDrifting(Picker::STAT_TEST, 2.0f, 0.0f, 0, 5);
        return Draw(p, 50);
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);
    // Guards against two equal strings of nothing but A.
    EXPECT_NE(first.find('B'), std::string::npos);
}

TEST_F(UiStatFunc, AnEntityStatKeepsItsValueWithinBounds) {
    struct Row {
        const char* name;
        void (*change)(EntityStat&);
        float want;
        bool atMax, atMin;
    };
    const Row rows[] = {
        {"added beyond the maximum", [](EntityStat& s) { s.Add(50.0f); }, 10.0f, true, false},
        {"taken below the minimum", [](EntityStat& s) { s.Minus(50.0f); }, 0.0f, false, true},
        {"reset to a share of the maximum", [](EntityStat& s) { s.Reset(0.25f); }, 2.5f, false,
         false},
        {"floored", [](EntityStat& s) { s.Add(0.7f), s.FloorValue(); }, 4.0f, false, false},
    };
    for (const Row& row : rows) {
        // The arguments are minimum, maximum and current: adding 0.7 to 4 and flooring gives 4,
        // and a reset to 0.25 gives 10 * 0.25 = 2.5.
        EntityStat s(0.0f, 10.0f, 4.0f);
        row.change(s);
        EXPECT_FLOAT_EQ(s.m_fCurrValue, row.want) << row.name;
        EXPECT_EQ(s.IsReachMax(), row.atMax) << row.name;
        EXPECT_EQ(s.IsReachMin(), row.atMin) << row.name;
    }
    EntityStat above(2.0f, 10.0f, 5.0f);
    above.Minus(100.0f);
    EXPECT_FLOAT_EQ(above.m_fCurrValue, 2.0f);
    EXPECT_FALSE(above.IsReachMin()) << "a minimum above 0 is never reached";

    // The three fields are summed separately and not clamped, so a current value of 33 may exceed
    // the maximum of 22.
    const EntityStat sum = EntityStat(1, 2, 3) + EntityStat(10, 20, 30);
    EXPECT_EQ(sum.m_fMinValue, 11.0f);
    EXPECT_EQ(sum.m_fMaxValue, 22.0f);
    EXPECT_EQ(sum.m_fCurrValue, 33.0f);
    for (int i = 0; i < 100; ++i) {
        const float v = above.RandomValue();
        EXPECT_TRUE(v >= 2.0f && v <= 10.0f) << v;
    }
}

}  // namespace
