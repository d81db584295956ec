/*
 * Tests the comparison of two simulated runs, with runs made up here in place of played ones.
 * MadeRun builds a run from a win chance and a seed, so a test knows which figures ought to differ
 * and gets the same rows each time. The first tests hand such runs to sim::Compare and look up
 * single results through Row; the last writes them out as CSV folders and lets the built program's
 * compare command read them. The main question is whether a difference is rightly called beyond
 * the noise.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunProgram.h"
#include "app/sim/SimCheck.h"
#include "app/sim/SimCompare.h"
#include "app/sim/SimCsv.h"
#include "app/sim/SimFigures.h"

namespace fs = std::filesystem;

namespace {

using sim::Comparison;
using sim::Difference;

// A run that holds together: each trade is won with chance `win`, else drawn, lost or cancelled
// alike, from a seed of its own; two strategies.
sim::Run MadeRun(int players, int trades, double win, uint64_t seed) {
    sim::Run run;
    run.settings = {{"version", "0.1.0"},
                    {"date", "2024-05-01"},
                    {"players", std::to_string(players)},
                    {"trades", std::to_string(trades)},
                    {"seed", "1"},
                    {"strategies", "fair,greedy"},
                    {"videos", "0"}};
    // The generator is stepped by unsigned arithmetic that wraps at 64 bits, so a seed gives the
    // same sequence of draws each time.
    uint64_t state = seed;
    const auto draw = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves the top 53 bits and the divisor is 2 to the 53rd, so the result is at
        // least 0 and below 1.
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int p = 0; p < players; ++p) {
        sim::PlayerRow row;
        row.player = p;
        row.seed = 1 + static_cast<uint32_t>(p);
        row.strategy = row.seed % 2 == 0 ? "fair" : "greedy";
        row.trades = trades;
        int64_t value = 500;
        for (int t = 1; t <= trades; ++t) {
            sim::TradeRow tr;
            tr.player = p;
            tr.seed = row.seed;
            tr.strategy = row.strategy;
            tr.trade = t;
            const double d = draw();
            // The part of the range above win is cut into three equal slices. With win 0.4, a draw
            // of 0.7 gives 0.3 / 0.6 * 3 = 1.5, cut to 1, so o is 2, a loss. The remainder keeps
            // the index within the four outcomes should rounding ever reach 3.
            const size_t o = d < win ? 0 : 1 + static_cast<size_t>((d - win) / (1 - win) * 3) % 3;
            tr.outcome = sim::Outcomes::kNames[o];
            // A win earns 50 to 149 and takes a second draw, so the outcome of one trade shifts
            // the numbers later trades get; a loss costs 30.
            tr.earned = o == 0 ? 50 + static_cast<int64_t>(draw() * 100) : o == 2 ? -30 : 0;
            // Taken before the earnings are added: each trade starts from the value the last one
            // left, a player's first from 500.
            tr.valueBefore = value;
            value += tr.earned;
            tr.value = value;
            tr.rank = 15000 - t * 10;
            row.wins += o == 0;
            row.draws += o == 1;
            row.losses += o == 2;
            row.cancels += o == 3;
            run.trades.push_back(tr);
        }
        row.value = value;
        row.rank = 15000 - trades * 10 - static_cast<int>(draw() * 50);
        row.unlocked = 10;
        run.players.push_back(row);
    }
    // CheckRun answers with an empty text when it finds nothing wrong, so a mistake in the made
    // rows shows here and not as an odd comparison later.
    EXPECT_EQ(sim::CheckRun(run, "made", true), "");
    return run;
}

size_t Figure(const std::string& name) {
    for (size_t k = 0; k < sim::FigureKinds().size(); ++k)
        if (name == sim::FigureKinds()[k].name) return k;
    ADD_FAILURE() << "no figure " << name;
    return 0;
}

// The result refers into c, so the Comparison has to outlive it; a reference kept from a temporary
// would dangle.
const Difference& Row(const Comparison& c, const std::string& group, const std::string& figure) {
    for (size_t g = 0; g < c.groups.size(); ++g)
        if (c.groups[g] == group) return c.rows[g][Figure(figure)];
    ADD_FAILURE() << "no group " << group;
    return c.rows.front().front();
}

TEST(SimCompare, ARunComparedWithItselfShowsNoDifferenceBeyondTheNoise) {
    const sim::Run run = MadeRun(60, 20, 0.4, 7);
    const Comparison c = sim::Compare(run, "a", run, "a");
    ASSERT_EQ(c.groups, (std::vector<std::string>{"fair", "greedy", "all"}));
    for (size_t g = 0; g < c.groups.size(); ++g)
        for (size_t k = 0; k < sim::FigureKinds().size(); ++k) {
            SCOPED_TRACE(c.groups[g] + " " + sim::FigureKinds()[k].name);
            const Difference& d = c.rows[g][k];
            EXPECT_FALSE(d.beyond);
            if (!d.diff.known) continue;
            // Both sides are the same run, so the difference is exactly zero and needs no
            // tolerance.
            EXPECT_EQ(d.diff.value, 0.0);
            EXPECT_LE(d.diff.lo, 0.0);
            EXPECT_GE(d.diff.hi, 0.0);
        }
    // The draws of the two sides are independent: the interval has a width, not a point.
    const Difference& win = Row(c, "all", "win");
    EXPECT_LT(win.diff.lo, -1.0);
    EXPECT_GT(win.diff.hi, 1.0);
    EXPECT_NE(sim::ComparisonTable(c).find("other differences are within the noise"),
              std::string::npos);
    EXPECT_EQ(sim::ComparisonTable(c).find("): beyond the noise"), std::string::npos)
        << sim::ComparisonTable(c);
}

TEST(SimCompare, AClearChangeIsBeyondTheNoiseAndOtherSeedsAreNot) {
    const sim::Run a = MadeRun(60, 20, 0.3, 7);
    const Comparison changed = sim::Compare(a, "a", MadeRun(60, 20, 0.5, 8), "b");
    const Difference& win = Row(changed, "all", "win");
    EXPECT_TRUE(win.beyond);
    // The win chance rises from 0.3 to 0.5, which is 20 points in percent; the allowance of 5 is
    // for luck in the 1200 trades of each side.
    EXPECT_NEAR(win.diff.value, 20.0, 5.0);
    EXPECT_GT(win.diff.lo, 0.0);
    // Each run's own figure lies inside its own interval.
    for (const sim::Estimate* e : {&win.a, &win.b}) {
        EXPECT_LE(e->lo, e->value);
        EXPECT_GE(e->hi, e->value);
    }
    EXPECT_NE(sim::ComparisonTable(changed).find("all win: "), std::string::npos)
        << sim::ComparisonTable(changed);
    // The same settings on other seeds move the figures, but within the noise.
    const Comparison reseeded = sim::Compare(a, "a", MadeRun(60, 20, 0.3, 9), "a2");
    EXPECT_FALSE(Row(reseeded, "all", "win").beyond);
    // Shows that the other seed did move the figure, so the check above did not pass merely on
    // equal runs.
    EXPECT_NE(Row(reseeded, "all", "win").diff.value, 0.0);
    // The same runs give the same intervals.
    EXPECT_EQ(sim::ComparisonCsv(changed),
              sim::ComparisonCsv(sim::Compare(a, "a", MadeRun(60, 20, 0.5, 8), "b")));
}

class SimCompareFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("dw_sim_compare_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Write(const std::string& name, const sim::Run& run) {
        const fs::path d = m_dir / name;
        fs::create_directories(d);
        std::ofstream(d / "trades.csv") << sim::TradesCsv(run);
        std::ofstream(d / "players.csv") << sim::PlayersCsv(run);
        std::ofstream(d / "settings.csv") << sim::SettingsCsv(run);
        return d.string();
    }
    fs::path m_dir;
};

TEST_F(SimCompareFiles, CompareWritesOnePageAndATableWithBothRunsOnSharedAxes) {
    const std::string a = Write("a", MadeRun(40, 10, 0.3, 7));
    sim::Run bRun = MadeRun(40, 10, 0.6, 8);
    // A setting that one run has and the other lacks, looked for below with a dash in the first
    // run's column.
    bRun.settings.emplace_back("brain_accept_base", "0.4");
    const std::string b = Write("b", bRun);
    const ProgramRun r = RunProgram(DW_DEALWICK_EXE " sim compare " + a + " " + b + " --out " +
                                    (m_dir / "c").string());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("all win: "), std::string::npos) << r.out;
    std::ifstream page(m_dir / "c" / "compare.html");
    std::ostringstream html;
    html << page.rdbuf();
    const std::string s = html.str();
    EXPECT_NE(s.find("<tr class=\"differs\"><td>brain_accept_base</td><td>-</td><td>0.4</td>"),
              std::string::npos);
    EXPECT_NE(s.find("beyond the noise"), std::string::npos);
    EXPECT_NE(s.find("<svg id=\"compare-win\""), std::string::npos);
    EXPECT_NE(s.find("<svg id=\"compare-value-over-trades\""), std::string::npos);
    std::ifstream csv(m_dir / "c" / "compare.csv");
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header, "group,figure,a,a_lo,a_hi,b,b_lo,b_hi,diff,diff_lo,diff_hi,beyond_noise");
    // A folder whose rows do not add up is refused with one line.
    sim::Run cut = MadeRun(40, 10, 0.3, 7);
    // The last player's row still counts the trade removed here, so the two tables no longer
    // agree.
    cut.trades.pop_back();
    const ProgramRun bad = RunProgram(DW_DEALWICK_EXE " sim compare " + a + " " +
                                      Write("cut", cut) + " --out " + (m_dir / "d").string());
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("is a file cut short?"), std::string::npos) << bad.err;
}

}  // namespace
