/*
 * Checks the way from a run's rows to the figures computed from them, and from there to the SVG
 * charts, the HTML page and the text table. Small builders make runs by hand or by arithmetic, so
 * expected numbers can be worked out on paper and a run is the same at each call. The figures are
 * compared as values, while charts and page are searched as text and put through a small tag
 * checker. The last tests write the output to a temporary directory and open it in headless
 * Chromium, which shows whether a real parser and renderer agree.
 */
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "RunProgram.h"
#include "app/sim/SimFigures.h"
#include "app/sim/SimReport.h"
#include "app/sim/SvgChart.h"

namespace fs = std::filesystem;
using namespace sim;

namespace {

// Arguments left out take plain defaults, so a case names just what it is about. The seed is 100
// plus the player number, which is why the page test looks for 103 when player 3 fails.
TradeRow Trade(int player, const std::string& strategy, int trade, const std::string& outcome,
               int64_t earned = 0, int stars = 0, int rank = 1, bool vip = false, int level = 1,
               int64_t value = 0) {
    TradeRow t;
    t.player = player;
    t.seed = 100 + static_cast<uint32_t>(player);
    t.strategy = strategy;
    t.trade = trade;
    t.level = level;
    t.outcome = outcome;
    t.earned = earned;
    t.stars = stars;
    t.paid = stars;  // a trade neither doubled nor undone credits what it gives
    t.rank = rank;
    t.vip = vip;
    t.value = value;
    return t;
}

// The trade with its doubling video granted, crediting `paid` stars.
TradeRow Doubled(TradeRow t, int paid) {
    // The row is passed by value, so the call can wrap a Trade directly. The stars paid come from
    // the caller and are not worked out as twice the stars, so a case can mark a trade as doubled
    // without its pay going up.
    t.doubled = true;
    t.paid = paid;
    return t;
}

PlayerRow Player(int player, const std::string& strategy, int rank = 1, int64_t value = 0,
                 int unlocked = 0, const std::string& failure = "") {
    PlayerRow p;
    p.player = player;
    p.seed = 100 + static_cast<uint32_t>(player);
    p.strategy = strategy;
    p.rank = rank;
    p.value = value;
    p.unlocked = unlocked;
    // The failure text alone decides whether the player failed, so flag and text cannot disagree.
    p.failed = !failure.empty();
    p.failure = failure;
    return p;
}

// A larger run made by arithmetic alone: six strategies, several levels, VIP and normal
// trades, some doubled, and player 3 failed half-way.
sim::Run Synthetic(int players, int trades) {
    const char* strategies[] = {"greedy", "fair", "generous", "random", "stingy", "shopper"};
    sim::Run run;
    run.settings = {{"players", std::to_string(players)},
                    {"trades", std::to_string(trades)},
                    {"seed", "100"},
                    {"strategies", "greedy,fair,generous,random,stingy,shopper"},
                    {"freq_vip", "5"}};
    for (int p = 0; p < players; ++p) {
        const std::string strategy = strategies[p % 6];
        // Needs at least four players to have an effect. With 30 trades the player stops after 15,
        // and 3 % 6 makes its strategy random, both of which the page test expects to find.
        const bool failed = p == 3;
        const int played = failed ? trades / 2 : trades;
        int wins = 0;
        for (int t = 1; t <= played; ++t) {
            // The outcome depends on the player and trade numbers alone, so two calls give equal
            // runs. Index 0 is a win, and t / 7 shifts the pattern of four along after each seven
            // trades.
            const int o = (p * 7 + t * 3 + t / 7) % 4;
            wins += o == 0;
            // Money runs from -10 to 79 and stars from 0 to 3. The rank improves by two a trade
            // but stops at 1, and 30 trades reach levels 1 to 4.
            TradeRow row = Trade(p, strategy, t, Outcomes::kNames[static_cast<size_t>(o)],
                                 (p * 31 + t * 17) % 90 - 10, (p + t) % 4,
                                 std::max(1, 300 - 2 * t - p % 50), (p + t) % 5 == 0, 1 + t / 10);
            // Doubles one trade in seven of each player. A trade that gave no stars still pays 0
            // when doubled.
            if ((p + 2 * t) % 7 == 0) row = Doubled(row, 2 * row.stars);
            // The value follows the wins so far, so the last trade ends on the same value as the
            // player row below.
            row.value = 500 + 10 * wins;
            run.trades.push_back(row);
        }
        // This is the rank formula of the loop, taken at the last trade played, so the player row
        // agrees with its last trade row.
        PlayerRow row = Player(p, strategy, std::max(1, 300 - 2 * played - p % 50), 500 + 10 * wins,
                               wins / 5, failed ? "killed by signal 9" : "");
        row.trades = played;
        run.players.push_back(row);
    }
    return run;
}

// 995 trades earning 0 to 198 dollars and five earning 50,000.
sim::Run FreakRun() {
    sim::Run run;
    // Trades 996 to 1000 are the freaks. The other 995 are five full rounds of 199, and 37 shares
    // no factor with 199, so each amount from 0 to 198 comes up exactly five times and no bin is
    // crowded by chance.
    for (int t = 1; t <= 1000; ++t)
        run.trades.push_back(Trade(0, "fair", t, "win", t > 995 ? 50'000 : (t * 37) % 199));
    run.players.push_back(Player(0, "fair"));
    return run;
}

// Returns the text from the first start marker through the end marker after it, both included:
// "xaybz" between "a" and "b" gives "ayb". A missing start marker gives an empty string, and a
// missing end marker gives everything up to the end.
std::string Between(const std::string& s, const std::string& from, const std::string& to) {
    const size_t a = s.find(from);
    if (a == std::string::npos) return "";
    const size_t b = s.find(to, a);
    return s.substr(a, b == std::string::npos ? std::string::npos : b + to.size() - a);
}

std::string Stem(const std::string& file) {
    // A chart's file name without its extension is also the id of its svg element, which is how
    // the tests find a drawing inside the page.
    return file.substr(0, file.rfind('.'));
}

// A small XML well-formedness check: tags nest and close, attributes are quoted, and every '&'
// starts an entity. Enough to see escaped text stay text.
::testing::AssertionResult WellFormed(const std::string& xml) {
    // Names of the elements open so far, innermost last. A closing tag must match the last one.
    std::vector<std::string> open;
    for (size_t i = 0; i < xml.size(); ++i) {
        // Only the five entities listed here are accepted. When no semicolon follows, eight
        // characters are taken, enough to recognise the place in the message.
        if (xml[i] == '&') {
            const size_t semi = xml.find(';', i);
            const std::string entity = xml.substr(i, semi == std::string::npos ? 8 : semi - i + 1);
            if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;" &&
                entity != "&#39;")
                return ::testing::AssertionFailure() << "bare '&' at " << i << ": " << entity;
            continue;
        }
        // The end of a tag is stepped over further down, so a '>' met here lies in text. XML would
        // allow it, but the escaping turns it into an entity, so a bare one means that text got
        // through unescaped.
        if (xml[i] == '>') return ::testing::AssertionFailure() << "stray '>' at " << i;
        if (xml[i] != '<') continue;
        size_t end = i + 1;
        bool quoted = false;
        // A '>' inside a quoted attribute value does not end the tag, so the search for the end
        // keeps track of quotes.
        for (; end < xml.size() && (quoted || xml[end] != '>'); ++end) {
            if (xml[end] == '"') quoted = !quoted;
            if (xml[end] == '<')
                return ::testing::AssertionFailure() << "'<' inside the tag at " << i;
        }
        const std::string tag = xml.substr(i + 1, end - i - 1);
        // Leaves i on the closing '>', and the loop's own step then moves past it.
        i = end;
        // Declarations, comments and processing instructions open no element.
        if (tag.starts_with('!') || tag.starts_with('?')) continue;
        // For a closing tag the comparison counts as 1 and skips the slash, and the search starts
        // at index 1 so as not to stop there. Thus "/text" gives "text", and "rect x=" gives
        // "rect".
        const std::string name =
            tag.substr(tag[0] == '/', tag.find_first_of(" />", 1) - (tag[0] == '/'));
        if (tag[0] == '/') {
            if (open.empty() || open.back() != name)
                return ::testing::AssertionFailure()
                       << "</" << name << "> closes " << (open.empty() ? "nothing" : open.back());
            open.pop_back();
        } else if (!tag.ends_with('/')) {
            // A tag that ends in a slash opens and closes at once and is not pushed. An HTML
            // element with no end tag and no such slash would be reported as never closing.
            open.push_back(name);
        }
    }
    if (!open.empty())
        return ::testing::AssertionFailure() << "<" << open.back() << "> never closes";
    return ::testing::AssertionSuccess();
}

// --- Figures ----------------------------------------------------------------------------------

TEST(SimFigures, QuartilesInterpolateLinearlyBetweenOrderStatistics) {
    // A quartile lies at its fraction of n - 1 in the sorted values. For 10, 20, 30, 40 the first
    // is at 0.25 * 3 = 0.75, so 10 + 0.75 * 10 = 17.5. Some rows are unsorted, so the sorting is
    // checked as well.
    const struct {
        const char* name;
        std::vector<double> values;
        Quartiles want;
    } rows[] = {
        {"one player", {7}, {7, 7, 7}},
        {"two players", {10, 20}, {12.5, 15, 17.5}},
        {"an odd count", {3, 1, 2}, {1.5, 2, 2.5}},
        {"an even count, unsorted", {40, 10, 30, 20}, {17.5, 25, 32.5}},
        {"ties", {5, 5, 5, 9, 9}, {5, 5, 9}},
        {"five spread values", {1, 2, 3, 4, 100}, {2, 3, 4}},
    };
    for (const auto& r : rows) {
        const Quartiles q = Quartiles::Of(r.values);
        EXPECT_DOUBLE_EQ(q.q1, r.want.q1) << r.name;
        EXPECT_DOUBLE_EQ(q.median, r.want.median) << r.name;
        EXPECT_DOUBLE_EQ(q.q3, r.want.q3) << r.name;
    }
}

TEST(SimFigures, OutcomeSharesAlwaysAddUpToExactlyAHundredPercent) {
    // Counts are in the order win, draw, loss, cancel, and shares in tenths of a percent. For two
    // to one, rounding down gives 666 + 333 = 999, and the missing 1 goes to the largest
    // remainder, hence 667. A run without trades gives zeros and no division by zero.
    const struct {
        const char* name;
        std::array<int64_t, 4> counts;
        std::array<int, 4> permille;
    } rows[] = {
        {"no trades", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"all wins", {5, 0, 0, 0}, {1000, 0, 0, 0}},
        {"thirds: the tie goes to the first", {1, 1, 1, 0}, {334, 333, 333, 0}},
        {"two to one", {2, 1, 0, 0}, {667, 333, 0, 0}},
        {"sevenths: the largest remainder rounds up", {1, 0, 0, 6}, {143, 0, 0, 857}},
        {"even quarters", {3, 3, 3, 3}, {250, 250, 250, 250}},
    };
    for (const auto& r : rows) {
        Outcomes o;
        o.count = r.counts;
        EXPECT_EQ(o.Permille(), r.permille) << r.name;
    }
}

TEST(SimFigures, AHandMadeRunGivesTheExpectedFigures) {
    const struct {
        const char* name;
        // The braces fill a run in the order trades, players, settings.
        sim::Run run;
        std::function<void(const SimFigures&)> check;
    } rows[] = {
        {"an empty run has no groups and zero figures",
         {},
         [](const SimFigures& f) {
             EXPECT_TRUE(f.strategies.empty());
             EXPECT_EQ(f.total.players, 0);
             EXPECT_EQ(f.total.trades, 0);
             // The final figures are optional values, so a run in which nobody finished has none,
             // which differs from a rank of 0.
             EXPECT_FALSE(f.total.finalMedianRank);
             EXPECT_TRUE(f.byLevel.empty());
             EXPECT_TRUE(f.earned.counts.empty());
             EXPECT_TRUE(f.starsPerTrade.empty());
             EXPECT_TRUE(f.rank.empty());
         }},
        {"strategies keep the order they first appear in, and the total sums them",
         {{Trade(0, "stingy", 1, "cancel"), Trade(0, "stingy", 2, "win", 30),
           Trade(1, "fair", 1, "win", 10), Trade(1, "fair", 2, "loss", 0)},
          {Player(0, "stingy", 9, 100, 1), Player(1, "fair", 3, 300, 4)},
          {}},
         [](const SimFigures& f) {
             // Asserted before the indexing below. Stingy comes first because its rows do,
             // although fair would lead in the alphabet.
             ASSERT_EQ(f.strategies.size(), 2u);
             EXPECT_EQ(f.strategies[0].name, "stingy");
             EXPECT_EQ(f.strategies[1].name, "fair");
             EXPECT_EQ(f.strategies[0].outcomes.count, (std::array<int64_t, 4>{1, 0, 0, 1}));
             EXPECT_DOUBLE_EQ(f.strategies[0].meanEarned, 15);
             EXPECT_EQ(f.total.name, "all");
             EXPECT_EQ(f.total.players, 2);
             EXPECT_EQ(f.total.trades, 4);
             EXPECT_EQ(f.total.outcomes.count, (std::array<int64_t, 4>{2, 0, 1, 1}));
             // Money is averaged over the four trades, (0 + 30 + 10 + 0) / 4 = 10. The final
             // figures go by player: the median of ranks 9 and 3 is 6.
             EXPECT_DOUBLE_EQ(f.total.meanEarned, 10);
             EXPECT_DOUBLE_EQ(*f.total.finalMedianRank, 6);
             EXPECT_DOUBLE_EQ(*f.total.finalMedianValue, 200);
             EXPECT_DOUBLE_EQ(*f.total.meanUnlocked, 2.5);
         }},
        {"a failed player counts and keeps its trades, but not in the final figures",
         {{Trade(0, "fair", 1, "win"), Trade(1, "fair", 1, "loss")},
          {Player(0, "fair", 2, 50, 1), Player(1, "fair", 40, 9000, 9, "exit 1")},
          {}},
         [](const SimFigures& f) {
             EXPECT_EQ(f.total.players, 2);
             EXPECT_EQ(f.total.failed, 1);
             EXPECT_EQ(f.total.trades, 2);
             // Counting the failed player in would give a median rank of 21, a median value of
             // 4525 and 5 unlocked on average, so a slip here cannot go unseen.
             EXPECT_DOUBLE_EQ(*f.total.finalMedianRank, 2);
             EXPECT_DOUBLE_EQ(*f.total.finalMedianValue, 50);
             EXPECT_DOUBLE_EQ(*f.total.meanUnlocked, 1);
             ASSERT_EQ(f.failedPlayers.size(), 1u);
             EXPECT_EQ(f.failedPlayers[0].failure, "exit 1");
         }},
        {"when every player failed there are no final figures, but the trades still count",
         {{Trade(0, "greedy", 1, "draw", 4, 1)},
          {Player(0, "greedy", 5, 5, 0, "killed by signal 9"),
           Player(1, "random", 5, 5, 0, "exit 1")},
          {}},
         [](const SimFigures& f) {
             EXPECT_EQ(f.total.failed, 2);
             EXPECT_FALSE(f.total.finalMedianRank);
             EXPECT_FALSE(f.total.finalMedianValue);
             EXPECT_FALSE(f.total.meanUnlocked);
             EXPECT_EQ(f.total.trades, 1);
             ASSERT_EQ(f.strategies.size(), 2u);
             // This strategy has no trade rows at all. Its player row is enough to give it a
             // group.
             EXPECT_EQ(f.strategies[1].trades, 0);
             EXPECT_EQ(f.failedPlayers.size(), 2u);
         }},
        {"the stars histogram counts trades per star count, zero included",
         {{Trade(0, "fair", 1, "loss", 0, 0), Trade(0, "fair", 2, "win", 0, 3),
           Trade(0, "fair", 3, "win", 0, 3), Trade(0, "fair", 4, "draw", 0, 1)},
          {Player(0, "fair")},
          {}},
         [](const SimFigures& f) {
             // The index is the number of stars: one trade gave 0, one gave 1, none gave 2 and two
             // gave 3. The empty place for 2 has to stay, or the later counts would shift.
             EXPECT_EQ(f.starsPerTrade, (std::vector<int64_t>{1, 1, 0, 2}));
             EXPECT_DOUBLE_EQ(f.total.meanStars, 7.0 / 4);
         }},
        {"stars are those credited: a doubled trade's extra counts, an undone trade's none",
         {{Doubled(Trade(0, "fair", 1, "win", 0, 2), 4), Trade(0, "fair", 2, "win", 0, 1),
           [] {
               // An undone trade keeps the star it gave but is paid nothing. Setting paid apart
               // from stars shows which of the two the figures add up.
               TradeRow undone = Trade(0, "fair", 3, "loss", 0, 1);
               undone.paid = 0;
               return undone;
           }(),
           Doubled(Trade(1, "greedy", 1, "win", 0, 3), 3)},
          {Player(0, "fair"), Player(1, "greedy")},
          {}},
         [](const SimFigures& f) {
             // The stars paid are 4, 1, 0 and 3, a sum of 8 over four trades. Adding up the stars
             // given would make it 7.
             EXPECT_EQ(f.starsPerTrade, (std::vector<int64_t>{1, 1, 0, 1, 1}));
             EXPECT_DOUBLE_EQ(f.total.meanStars, 8.0 / 4);
             ASSERT_EQ(f.strategies.size(), 2u);
             EXPECT_DOUBLE_EQ(f.strategies[0].meanStars, 5.0 / 3);
             EXPECT_EQ(f.strategies[0].doubledTrades, 1);
             EXPECT_DOUBLE_EQ(f.strategies[0].DoubledShare(), 1.0 / 3);
             // Greedy's only trade is marked as doubled but pays no more than it gave, so the
             // share goes by the flag and not by the pay.
             EXPECT_DOUBLE_EQ(f.strategies[1].DoubledShare(), 1.0);
             EXPECT_DOUBLE_EQ(f.total.DoubledShare(), 0.5);
         }},
        {"VIP and normal trades are split, with their own outcomes and money",
         {{Trade(0, "fair", 1, "win", 100, 0, 1, true), Trade(0, "fair", 2, "loss", 20, 0, 1, true),
           Trade(0, "fair", 3, "win", 10), Trade(0, "fair", 4, "win", 0)},
          {Player(0, "fair")},
          {}},
         [](const SimFigures& f) {
             EXPECT_EQ(f.vip.trades, 2);
             EXPECT_EQ(f.vip.outcomes.count, (std::array<int64_t, 4>{1, 0, 1, 0}));
             // The VIP trades earned 100 and 20, a mean of 60, and the normal ones 10 and 0, a
             // mean of 5. An average over all four would be 32.5.
             EXPECT_DOUBLE_EQ(f.vip.meanEarned, 60);
             EXPECT_EQ(f.normal.trades, 2);
             EXPECT_DOUBLE_EQ(f.normal.meanEarned, 5);
             EXPECT_DOUBLE_EQ(f.total.VipShare(), 0.5);
         }},
        {"levels and trade numbers come out ascending, with rank quartiles across players",
         {{Trade(0, "fair", 1, "win", 0, 0, 10, false, 2),
           Trade(0, "fair", 2, "win", 0, 0, 8, false, 1),
           Trade(1, "fair", 1, "loss", 0, 0, 20, false, 3),
           Trade(2, "fair", 1, "loss", 0, 0, 30, false, 2)},
          {Player(0, "fair"), Player(1, "fair"), Player(2, "fair")},
          {}},
         [](const SimFigures& f) {
             ASSERT_EQ(f.byLevel.size(), 3u);
             EXPECT_EQ(f.byLevel[0].first, 1);
             // Index 1 is level 2, where player 0 won its first trade and player 2 lost its own.
             // The rows name levels 2, 1, 3, 2 in that order, so the sorting is checked too.
             EXPECT_EQ(f.byLevel[1].second.count, (std::array<int64_t, 4>{1, 0, 1, 0}));
             ASSERT_EQ(f.rank.size(), 2u);
             EXPECT_EQ(f.rank[0].trade, 1);
             EXPECT_EQ(f.rank[0].players, 3);
             EXPECT_DOUBLE_EQ(f.rank[0].q.median, 20);
             // The ranks after trade 1 are 10, 20 and 30, so the first quartile lies halfway
             // between the first two. Trade 2 was played by one player, and the quartiles there
             // rest on that player alone.
             EXPECT_DOUBLE_EQ(f.rank[0].q.q1, 15);
             EXPECT_EQ(f.rank[1].players, 1);
             EXPECT_DOUBLE_EQ(f.rank[1].q.median, 8);
         }},
        {"collection values give their quartiles by trade number",
         {{Trade(0, "fair", 1, "win", 0, 0, 1, false, 1, 100),
           Trade(1, "fair", 1, "loss", 0, 0, 1, false, 1, 300),
           Trade(1, "fair", 2, "win", 0, 0, 1, false, 1, 340)},
          {Player(0, "fair"), Player(1, "fair")},
          {}},
         [](const SimFigures& f) {
             ASSERT_EQ(f.value.size(), 2u);
             EXPECT_DOUBLE_EQ(f.value[0].q.median, 200);
             // The values 100 and 300 put the first quartile a quarter of the way up, 100 + 0.25 *
             // 200 = 150.
             EXPECT_DOUBLE_EQ(f.value[0].q.q1, 150);
             EXPECT_EQ(f.value[1].players, 1);
             EXPECT_DOUBLE_EQ(f.value[1].q.median, 340);
         }},
        {"money earned falls into round bins that start at or below the least",
         {{Trade(0, "fair", 1, "win", -7), Trade(0, "fair", 2, "win", 0),
           Trade(0, "fair", 3, "win", 33), Trade(0, "fair", 4, "win", 33)},
          {Player(0, "fair")},
          {}},
         [](const SimFigures& f) {
             // 40 dollars between the 1st and 99th percentile: at least ten bins, rounded to 5.
             EXPECT_EQ(f.earned.width, 5);
             // The lowest amount, -7, is rounded down to a multiple of the width. From -10 in
             // steps of 5, the value 0 falls into bin 2 and 33 into bin 8, as (33 + 10) / 5 is 8
             // rounded down, which makes nine bins.
             EXPECT_EQ(f.earned.lo, -10);
             ASSERT_EQ(f.earned.counts.size(), 9u);
             EXPECT_EQ(f.earned.counts[0], 1);
             EXPECT_EQ(f.earned.counts[2], 1);
             EXPECT_EQ(f.earned.counts[8], 2);
             EXPECT_EQ(f.earned.below + f.earned.above, 0);
         }},
        {"a few freak trades do not squeeze the others into one bin", FreakRun(),
         [](const SimFigures& f) {
             int64_t most = 0, total = 0;
             for (int64_t c : f.earned.counts) {
                 most = std::max(most, c);
                 total += c;
             }
             // The bins together hold all trades, so those outside the plotted range are put into
             // an end bin and not dropped.
             EXPECT_EQ(total, 1000);
             // A width taken from the full range up to 50,000 would put the 995 ordinary trades
             // into one or two bins. No bin may reach 200 of the 1000.
             EXPECT_LT(most, total / 5) << "width " << f.earned.width;
             EXPECT_LE(f.earned.counts.size(), 61u);
             // The last bin holds the freaks, and above tells how many of its trades lie beyond
             // the range.
             EXPECT_GE(f.earned.above, 5) << "the freaks are counted in the last bin";
         }},
    };
    for (const auto& r : rows) {
        // Puts the case name on failures raised inside the lambda, which would otherwise give just
        // a line.
        SCOPED_TRACE(r.name);
        r.check(SimFigures::Of(r.run));
    }
}

// --- Charts and the page ----------------------------------------------------------------------

TEST(SimReport, ChartsHaveStableNamesAndEachIsAWellFormedSvgWithItsMarks) {
    const std::vector<Chart> charts = RenderCharts(Synthetic(12, 30));
    // The order matters as well as the names: tests below pick charts by index, from 0 for
    // outcomes by level to 6 for VIP against normal.
    const std::vector<std::string> names = {"outcomes-by-level.svg", "outcomes-by-strategy.svg",
                                            "earned-per-trade.svg",  "stars-per-trade.svg",
                                            "rank-over-trades.svg",  "value-over-trades.svg",
                                            "vip-vs-normal.svg"};
    ASSERT_EQ(charts.size(), names.size());
    for (size_t i = 0; i < charts.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(charts[i].file, names[i]);
        const std::string& svg = charts[i].svg;
        // The namespace comes first because a drawing in a file of its own needs it to be read as
        // SVG. The id is the file name's stem, by which the same drawing is found in the page.
        EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" +
                                    Stem(names[i]) + "\""));
        EXPECT_TRUE(WellFormed(svg));
        EXPECT_NE(svg.find("<title>"), std::string::npos) << "a title";
        EXPECT_NE(svg.find("<line"), std::string::npos) << "axes";
    }
    // Marks that say what they show (the tooltip of each shape names its value).
    const auto has = [&](size_t chart, const std::string& text) {
        // Takes the chart's index in the list of names above and shows that name when the text is
        // not found.
        EXPECT_NE(charts[chart].svg.find(text), std::string::npos) << names[chart] << ": " << text;
    };
    has(0, " · win: ");
    has(1, "<title>greedy · ");
    has(2, " to ");
    has(3, "<title>0 · trades: ");
    has(4, "<path d=\"M");
    has(4, "rank (1 is best: lower is better)");
    has(5, "<path d=\"M");
    has(6, "VIP: ");
    has(6, "normal: ");
}

TEST(SimReport, ChartBarsCarryTheFiguresTheyDraw) {
    // Small enough to count by hand: level 1 has two wins, level 2 one loss and one cancel, and
    // fair wins two of its three trades. The two trades of level 2 are also the VIP ones, each
    // earning 5.
    sim::Run run{{Trade(0, "fair", 1, "win", 5, 1, 3, false, 1),
                  Trade(0, "fair", 2, "win", 5, 1, 3, false, 1),
                  Trade(0, "fair", 3, "loss", 5, 2, 3, true, 2),
                  Trade(1, "greedy", 1, "cancel", 5, 0, 3, true, 2)},
                 {Player(0, "fair"), Player(1, "greedy")},
                 {}};
    const std::vector<Chart> charts = RenderCharts(run);
    const struct {
        const char* name;
        size_t chart;
        std::string tooltip;
    } rows[] = {
        {"level 1 is all wins", 0, "<title>1 · win: 100 %</title>"},
        {"level 2 splits loss and cancel", 0, "<title>2 · loss: 50 %</title>"},
        {"fair wins two trades of three", 1, "<title>fair · win: 66.7 %</title>"},
        {"fair loses the rest", 1, "<title>fair · loss: 33.3 %</title>"},
        {"one trade gave no star", 3, "<title>0 · trades: 1</title>"},
        {"two trades gave one star", 3, "<title>1 · trades: 2</title>"},
        {"the VIP trades split loss and cancel", 6,
         "<title>cancel · VIP: 2 trades, mean earned $5.0: 50 %</title>"},
    };
    for (const auto& r : rows)
        EXPECT_NE(charts[r.chart].svg.find(r.tooltip), std::string::npos) << r.name;
}

TEST(SimReport, ARunWithoutRowsForAChartStillGivesAValidChartSayingNoData) {
    const struct {
        const char* name;
        // A run without VIP trades still has normal ones, yet the comparison chart has nothing to
        // compare. Players that failed before their first trade give player rows without trade
        // rows, which differs from an empty run.
        sim::Run run;
        std::vector<std::string> noData;  // the charts that have nothing to draw
    } rows[] = {
        {"an empty run",
         {},
         {"outcomes-by-level.svg", "outcomes-by-strategy.svg", "earned-per-trade.svg",
          "stars-per-trade.svg", "rank-over-trades.svg", "value-over-trades.svg",
          "vip-vs-normal.svg"}},
        {"no VIP trades",
         {{Trade(0, "fair", 1, "win")}, {Player(0, "fair")}, {}},
         {"vip-vs-normal.svg"}},
        {"players that all failed before their first trade",
         {{}, {Player(0, "fair", 1, 0, 0, "exit 1")}, {}},
         {"outcomes-by-level.svg", "outcomes-by-strategy.svg", "earned-per-trade.svg",
          "stars-per-trade.svg", "rank-over-trades.svg", "value-over-trades.svg",
          "vip-vs-normal.svg"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        for (const Chart& c : RenderCharts(r.run)) {
            const bool empty =
                std::find(r.noData.begin(), r.noData.end(), c.file) != r.noData.end();
            // Compared as equal and not just searched for, so a chart that has data fails if it
            // claims to have none.
            EXPECT_EQ(c.svg.find(">no data") != std::string::npos, empty) << c.file;
            EXPECT_TRUE(WellFormed(c.svg)) << c.file;
        }
        // Page and table are made from the same bare runs, since they too have to cope with
        // missing figures.
        const std::string page = RenderReport(r.run);
        EXPECT_TRUE(page.ends_with("</html>\n"));
        EXPECT_FALSE(SummaryTable(r.run).empty());
    }
}

TEST(SimReport, TextFromTheDataIsEscapedInThePageAndTheCharts) {
    // Holds all five characters that need escaping: both angle brackets, the ampersand and both
    // kinds of quote.
    const std::string strategy = "<b>&\"x'";
    const std::string failure = "</td><script>alert(\"x\")</script> & more";
    sim::Run run{{Trade(0, strategy, 1, "win", 3, 1, 2, true), Trade(1, "fair", 1, "loss")},
                 {Player(0, strategy), Player(1, "fair", 1, 0, 0, failure)},
                 {{"note", "<i>&amp;"}}};
    const std::string page = RenderReport(run);
    // These tags come from the data alone, so finding one unescaped means that a value reached the
    // page as markup.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;&amp;&quot;x&#39;"), std::string::npos);
    EXPECT_NE(page.find("&lt;/td&gt;&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; more"),
              std::string::npos);
    // The setting's value already contains an entity. Its ampersand has to be escaped again, so
    // that the reader sees the text as it was entered.
    EXPECT_NE(page.find("&lt;i&gt;&amp;amp;"), std::string::npos);
    // Only the body goes through the tag checker, which expects each element to be closed.
    const std::string body = Between(page, "<body>", "</body>");
    EXPECT_TRUE(WellFormed(body));
    for (const Chart& c : RenderCharts(run)) EXPECT_TRUE(WellFormed(c.svg)) << c.file;
}

TEST(SimReport, ThePageIsSelfContainedWithEveryChartInlineAndTheSettingsShown) {
    const sim::Run run = Synthetic(12, 30);
    const std::string page = RenderReport(run);
    EXPECT_TRUE(page.starts_with("<!doctype html>"));
    for (const char* banned : {"<script", "http://", "https://", "src=", "href=", "<link", "<img",
                               "url(", "@import", "<iframe", "<object"})
        EXPECT_EQ(page.find(banned), std::string::npos) << banned;
    for (const Chart& c : RenderCharts(run)) {
        // Looks for the id directly after the tag name, so a drawing that still carried its
        // namespace there would not be found.
        const std::string inlineSvg = Between(page, "<svg id=\"" + Stem(c.file) + "\"", "</svg>");
        EXPECT_FALSE(inlineSvg.empty()) << c.file << " is inline";
        // The same drawing as the file, less the namespace a file on its own needs.
        EXPECT_EQ(
            "<svg" + c.svg.substr(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"").size()),
            inlineSvg + "\n")
            << c.file;
    }
    // The values of this run contain nothing that needs escaping, so they can be searched for as
    // they are.
    for (const auto& [key, value] : run.settings)
        EXPECT_NE(page.find("<tr><td>" + key + "</td><td>" + value + "</td></tr>"),
                  std::string::npos)
            << key;
    EXPECT_NE(page.find("<td>103</td><td>random</td><td>15</td><td>killed by signal 9</td>"),
              std::string::npos)
        << "the failed player's seed, strategy, trades and failure";
    // Guards against output that depends on the time, on chance or on the order of an unordered
    // container.
    EXPECT_EQ(page, RenderReport(run)) << "the same run gives the same page";
}

TEST(SimReport, ThePageStaysSmallBecauseChartsAggregateRatherThanDrawEachTrade) {
    // Player 3 is the one failure in both runs, so the list of failed players has the same length
    // and cannot account for a difference in size.
    const size_t small = RenderReport(Synthetic(20, 100)).size();
    const size_t large = RenderReport(Synthetic(200, 100)).size();
    std::cout << "report of 200 players x 100 trades: " << large << " bytes\n";
    EXPECT_LT(large, small + small / 4) << "ten times the players, about the same page";
    EXPECT_LT(large, 200'000u);
}

TEST(SimReport, TheSummaryTableLinesUpItsColumnsWithOneRowPerStrategyAndATotal) {
    // Fair has a doubled win paying 4 stars and a loss paying none. Generous has one player, and
    // that one failed, so its final figures are missing.
    sim::Run run{
        {Doubled(Trade(0, "fair", 1, "win", 12, 2, 4), 4), Trade(0, "fair", 2, "loss", 0, 0, 6),
         Trade(1, "generous", 1, "draw", 3, 1, 9, true)},
        {Player(0, "fair", 6, 1200, 2), Player(1, "generous", 9, 80, 0, "exit 1")},
        {}};
    std::vector<std::string> lines;
    std::istringstream in(SummaryTable(run));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("strategy"));
    EXPECT_TRUE(lines[1].starts_with("fair "));
    EXPECT_TRUE(lines[2].starts_with("generous "));
    EXPECT_TRUE(lines[3].starts_with("all "));
    // Compares lengths in bytes, which show the alignment as long as the rows hold plain ASCII. A
    // cell wider than its column would make its row longer than the heading.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(lines[i].size(), lines[0].size()) << lines[i];
    // The fair row, cell by cell: 1 player, none failed, 2 trades, half won, half lost, the
    // won one doubled to 4 stars.
    std::istringstream fair(lines[1]);
    // Splitting at blanks works because no cell of this row contains one. The stars are those
    // paid, (4 + 0) / 2 = 2.00, and the rank 6.0 comes from the player row.
    std::vector<std::string> cells;
    for (std::string cell; fair >> cell;) cells.push_back(cell);
    EXPECT_EQ(cells,
              (std::vector<std::string>{"fair", "1", "0", "2", "50.0%", "0.0%", "50.0%", "0.0%",
                                        "6.0", "2.00", "6.0", "1200", "2.0", "0.0%", "50.0%"}));
    EXPECT_NE(lines[2].find(" - "), std::string::npos) << "no final figures for a failed player";
}

TEST(SvgChart, EscapeAndFixedWriteTheSameTextEverywhere) {
    const struct {
        const char* name;
        // Control characters become a question mark, but a tab is kept. The literal is split
        // before the b because a hex escape would take that letter as one more digit. The value
        // 2.25 is exact in binary and a tie, so it rounds to the even digit, 2.2.
        std::string got, want;
    } rows[] = {
        {"markup", SvgChart::Escape("<a href=\"x\">&'</a>"),
         "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;"},
        {"control characters XML forbids",
         SvgChart::Escape(std::string("a\x01\x1f"
                                      "b\tc")),
         "a??b\tc"},
        {"plain text and UTF-8 pass", SvgChart::Escape("200 × 100 €"), "200 × 100 €"},
        {"rounding", SvgChart::Fixed(2.25, 1), "2.2"},
        {"no negative zero", SvgChart::Fixed(-0.04, 1), "0.0"},
        {"negatives stay", SvgChart::Fixed(-3.5, 0), "-4"},
        {"whole numbers", SvgChart::Fixed(1234567, 0), "1234567"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

// --- In a real browser ------------------------------------------------------------------------

// The browser to test with: DW_CHROMIUM, else `chromium` on PATH; empty when there is none.
std::string FindChromium() {
    // A value set here is returned without looking at the file, so a wrong path shows up only when
    // the browser is started. An empty value counts as not set.
    if (const char* env = std::getenv("DW_CHROMIUM"); env && *env) return env;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // Walks the entries between colons. At the last entry find reports nothing and min turns that
    // into the length, so a then moves past the end and the loop stops.
    for (size_t a = 0; a <= dirs.size();) {
        const size_t b = std::min(dirs.find(':', a), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(a, b - a)) / "chromium";
        // An empty entry would mean the current directory to a shell. Here it is passed over, as
        // is a file that may not be executed.
        if (b > a && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        a = b + 1;
    }
    return "";
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an
    // escaped quote and opens them again.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Gives each test its own directory and a browser, and has helpers to write a file there and open
// it.
class SimReportInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's files.
        m_dir = fs::temp_directory_path() /
                ("dw_sim_report_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory may remain from an earlier process with the same id, so it is emptied before
        // use.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_chromium = FindChromium();
        // A missing browser is a failure and not a skip, so these checks cannot drop out
        // unnoticed. A fatal failure in SetUp also keeps the test body from running.
        if (m_chromium.empty()) {
            GTEST_FAIL() << "chromium is not installed: run scripts/install-deps (or set "
                            "DW_CHROMIUM to a Chromium binary)";
        }
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the browser headless on a file with its own fresh profile, killed after a minute.
    ProgramRun Browse(const std::string& args, const fs::path& file) {
        // Counts the runs of the whole process, so a second call in the same test gets a new
        // profile and no state from the first.
        static int runs = 0;
        const fs::path profile = m_dir / ("profile" + std::to_string(runs++));
        // After 60 seconds timeout asks the browser to end, and 5 seconds later it kills it, so a
        // hanging browser cannot hold up the tests.
        std::string cmd = "timeout -k 5 60 " + Quoted(m_chromium) +
                          " --headless --disable-gpu --disable-quic --no-first-run"
                          " --disable-background-networking --disable-component-update"
                          " --disable-sync --user-data-dir=" +
                          Quoted(profile.string());
        if (::geteuid() == 0) cmd += " --no-sandbox";  // the sandbox refuses to start as root
        // The arguments go into the command line as they are. A caller that puts a path in them
        // has to quote it first, as the screenshot test does.
        return RunProgram(cmd + " " + args + " " + Quoted("file://" + file.string()));
    }

    fs::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps line ends as they are.
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return m_dir / name;
    }

    fs::path m_dir;
    std::string m_chromium;
};

TEST_F(SimReportInBrowser, TheBrowserParsesEveryChartAsSvgWithItsMarks) {
    const sim::Run run = Synthetic(12, 30);
    // Prints the document as the browser has parsed it, not the text it was given, so what is
    // searched below is the parser's own view. The .html ending makes it use the HTML parser.
    const ProgramRun r = Browse("--dump-dom", Write("report.html", RenderReport(run)));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string& dom = r.out;
    // Without the heading the page was not read at all, and the chart checks would add nothing but
    // noise.
    ASSERT_NE(dom.find("<h1>Balancing run</h1>"), std::string::npos) << dom.substr(0, 400);
    for (const Chart& c : RenderCharts(run)) {
        SCOPED_TRACE(c.file);
        const std::string svg = Between(dom, "<svg id=\"" + Stem(c.file) + "\"", "</svg>");
        ASSERT_FALSE(svg.empty());
        // The HTML parser gives viewBox its capital B back only inside SVG.
        EXPECT_NE(svg.find("viewBox=\"0 0 640 360\""), std::string::npos);
        EXPECT_NE(svg.find("<rect"), std::string::npos);
        EXPECT_NE(svg.find("<line"), std::string::npos);
        EXPECT_NE(svg.find("<text"), std::string::npos);
        if (Stem(c.file) == "rank-over-trades") {
            EXPECT_NE(svg.find("<path"), std::string::npos);
        }
        // The background <rect/> closes itself only in SVG; as an unknown HTML tag it would hold
        // every shape after it.
        EXPECT_LT(svg.find("</rect>"), svg.find("<rect", svg.find("<rect") + 1));
    }
}

TEST_F(SimReportInBrowser, AStandaloneChartWithHostileTextOpensAsAnSvgDocument) {
    // The same awkward text as in the escaping test, but here a real XML parser judges it.
    const std::string strategy = "<b>&\"x'";
    sim::Run run{{Trade(0, strategy, 1, "win"), Trade(1, "fair", 1, "loss")},
                 {Player(0, strategy), Player(1, "fair")},
                 {}};
    const Chart chart = RenderCharts(run)[1];
    // Makes sure that index 1 is still the chart whose labels are the strategy names, or the
    // hostile text might not appear in it.
    ASSERT_EQ(chart.file, "outcomes-by-strategy.svg");
    // The .svg ending has the browser read the file as XML, where a single bare ampersand is an
    // error and not quietly repaired as in HTML.
    const ProgramRun r = Browse("--dump-dom", Write(chart.file, chart.svg));
    ASSERT_EQ(r.code, 0) << r.err;
    // A browser reports broken XML inside the document itself, under this element name, while its
    // exit code can still be 0.
    EXPECT_EQ(r.out.find("parsererror"), std::string::npos) << r.out.substr(0, 800);
    // Quotes need no escaping in text, so the browser writes them bare here, although the chart
    // file holds them as entities.
    EXPECT_NE(r.out.find("&lt;b&gt;&amp;\"x'"), std::string::npos) << r.out.substr(0, 800);
}

TEST_F(SimReportInBrowser, TheScreenshotShowsEveryChartsColours) {
    const fs::path png = m_dir / "page.png";
    // The window is made very tall because a screenshot covers the window and not the whole page.
    // A chart below 4000 pixels would be missed.
    const ProgramRun r = Browse("--screenshot=" + Quoted(png.string()) + " --window-size=1200,4000",
                                Write("report.html", RenderReport(Synthetic(12, 30))));
    ASSERT_EQ(r.code, 0) << r.err;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for three bytes a pixel whatever the file holds. The channels
    // variable receives the file's own count and must not be used for the indexing below.
    stbi_uc* px = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(px, nullptr) << "no screenshot at " << png;
    EXPECT_EQ(w, 1200);
    const struct {
        const char* name;
        int r, g, b;
    } colours[] = {
        // Okabe and Ito's colour-blind-safe palette.
        {"win bars", 0x00, 0x72, 0xb2},         {"draw bars", 0xf0, 0xe4, 0x42},
        {"loss bars", 0xd5, 0x5e, 0x00},        {"cancel bars", 0xcc, 0x79, 0xa7},
        {"earned histogram", 0x00, 0x9e, 0x73}, {"stars and VIP bars", 0xe6, 0x9f, 0x00},
        {"normal bars", 0x56, 0xb4, 0xe9},
    };
    // Counts pixels close to each colour. The margin of 6 a channel allows for small shifts in
    // rendering, and more than 200 hits rule out a stray edge pixel.
    for (const auto& c : colours) {
        int found = 0;
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
            found += std::abs(px[3 * i] - c.r) <= 6 && std::abs(px[3 * i + 1] - c.g) <= 6 &&
                     std::abs(px[3 * i + 2] - c.b) <= 6;
        // An expectation and not an assertion, so the remaining colours are still checked and the
        // image is freed afterwards.
        EXPECT_GT(found, 200) << c.name;
    }
    stbi_image_free(px);
}

}  // namespace
