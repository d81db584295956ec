/*
 * Checks that a simulated run survives being written as CSV text and read back, that malformed
 * text is refused with its file and line, and that runs can be merged or patched only where they
 * fit together. The cases start from a small run of two players whose rows and settings agree;
 * refusals shift its seeds or alter a copy of it. The parse, check, merge and replace calls return
 * an error text, empty on success, and put their result in a run passed to them. Cases match parts
 * of those messages, so rewording a message means changing it here too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim/SimCheck.h"
#include "app/sim/SimCsv.h"
#include "app/sim/SimData.h"
#include "app/sim/SimMerge.h"

namespace {

// Two players, one failed with a reason that needs quoting, a trade or two each.
sim::Run SmallRun(uint32_t seed, const std::string& trades = "2") {
    // The values have to agree with each other, because merging compares player rows, trade rows
    // and settings. SmallRun(10) gives player 0 with seed 10 and two trades, and player 1 with
    // seed 11, one trade and a failure: three trade rows in all.
    sim::Run run;
    for (int k = 0; k < 2; ++k) {
        sim::PlayerRow p;
        p.player = k;
        // Seeds run on without a gap, so SmallRun(12) follows directly after SmallRun(10), which
        // covers 10 and 11.
        p.seed = seed + static_cast<uint32_t>(k);
        p.strategy = p.seed % 2 == 0 ? "greedy" : "fair";  // as the list greedy,fair gives
        p.failed = k == 1;
        p.failure = k == 1 ? "said \"no\", then\nstopped" : "";
        p.trades = k == 1 ? 1 : 2;
        p.value = 700 + k;
        p.stars = 3;
        p.rank = 14990;
        // These counts are those of the loop below, where a player's first trade wins and a second
        // one loses.
        p.wins = 1;
        p.losses = p.trades - 1;
        p.unlocked = 12;
        run.players.push_back(p);
        for (int i = 1; i <= p.trades; ++i) {
            sim::TradeRow t;
            t.player = k;
            t.seed = p.seed;
            t.strategy = p.strategy;
            t.trade = i;
            t.level = i + 1;
            t.outcome = i == 1 ? "win" : "loss";
            t.gave = 50;
            t.got = i == 1 ? 80 : 20;
            t.earned = t.got - t.gave;
            t.stars = i == 1;
            t.doubled = i == 1 && k == 0;
            // Player 0's first trade gives 1 star and pays 2, while player 1's win gives 1 and
            // pays 1. The two columns differ in one row, so a mix-up between them shows.
            t.paid = t.doubled ? 2 : t.stars;
            t.rank = 15000 - i;
            t.balance = i;
            t.vip = k == 1;
            t.valueBefore = 790 + i;
            t.shopBuys = 30;
            t.shopSells = -20;
            t.unlocks = 5;
            t.doubles = 2;
            t.other = t.value - t.valueBefore - t.earned - 17;
            t.value = 800 + i;
            run.trades.push_back(t);
        }
    }
    // Tests below change settings by position: 0 is the version, 1 the date, 2 the player count, 5
    // the strategies, 6 the videos and the last the override. A change of order here has to be
    // carried over to those indexes.
    run.settings = {{"version", "0.1.0"},
                    {"date", "2024-05-01"},
                    {"players", "2"},
                    {"trades", trades},
                    {"seed", std::to_string(seed)},
                    {"strategies", "greedy,fair"},
                    {"videos", "0"},
                    {"freq_vip", "2"}};
    return run;
}

// A field added to TradeRow has to be added here as well, or a round trip that loses it still
// counts as equal.
bool SameTrade(const sim::TradeRow& a, const sim::TradeRow& b) {
    return a.player == b.player && a.seed == b.seed && a.strategy == b.strategy &&
           a.trade == b.trade && a.level == b.level && a.outcome == b.outcome && a.gave == b.gave &&
           a.got == b.got && a.earned == b.earned && a.stars == b.stars && a.paid == b.paid &&
           a.doubled == b.doubled && a.rank == b.rank && a.balance == b.balance && a.vip == b.vip &&
           a.valueBefore == b.valueBefore && a.shopBuys == b.shopBuys &&
           a.shopSells == b.shopSells && a.unlocks == b.unlocks && a.doubles == b.doubles &&
           a.other == b.other && a.value == b.value;
}

TEST(SimFiles, ARunReadsBackAsItWasWrittenQuotesAndLineBreaksIncluded) {
    const sim::Run run = SmallRun(10);
    const std::string players = sim::PlayersCsv(run);
    // CSV doubles a quote inside a quoted field, while the comma and the line break stay as they
    // are between the outer quotes.
    EXPECT_NE(players.find("\"said \"\"no\"\", then\nstopped\""), std::string::npos) << players;
    sim::Run back;
    // The three parsers fill different parts of the same run, so it is complete only after all of
    // them.
    ASSERT_EQ(sim::ParseTradesCsv(sim::TradesCsv(run), "trades.csv", back), "");
    ASSERT_EQ(sim::ParsePlayersCsv(players, "players.csv", back), "");
    ASSERT_EQ(sim::ParseSettingsCsv(sim::SettingsCsv(run), "settings.csv", back), "");
    // The sizes are asserted first because the loop uses one index for both vectors.
    ASSERT_EQ(back.trades.size(), run.trades.size());
    for (size_t i = 0; i < run.trades.size(); ++i)
        EXPECT_TRUE(SameTrade(back.trades[i], run.trades[i])) << "trade row " << i;
    ASSERT_EQ(back.players.size(), 2u);
    EXPECT_EQ(back.players[1].failure, run.players[1].failure);
    EXPECT_TRUE(back.players[1].failed);
    EXPECT_EQ(back.players[0].unlocked, 12);
    EXPECT_EQ(back.settings, run.settings);
    // Written again, the text is the same: merge writes what it read.
    EXPECT_EQ(sim::PlayersCsv(back), players);
    EXPECT_EQ(sim::TradesCsv(back), sim::TradesCsv(run));
}

TEST(SimFiles, ABadFileIsRefusedNamingTheFileAndLine) {
    const std::string header =
        "player,seed,strategy,trade,level,outcome,gave,got,earned,stars,paid,doubled,rank,"
        "balance,vip,value_before,shop_buys,shop_sells,unlocks,doubles,other,value\n";
    // Fifteen fields come before these seven, 22 in all, as many as the header names. A row
    // without paid and doubled has 13 + 7 = 20, the count one case expects.
    const std::string tail = ",790,0,0,0,0,0,800\n";
    const std::string good = "0,1,fair,1,2,win,10,20,10,1,2,1,14990,1,0" + tail;
    const struct {
        const char* name;
        std::string text;
        std::string says;
    } rows[] = {
        {"an empty file", "", "t.csv line 1: empty"},
        {"another header", "player,seed\n", "t.csv line 1: expected the header player,seed,"},
        {"a short row", header + good + "0,1,fair\n", "t.csv line 3: expected 22 fields, got 3"},
        {"a row cut short", header + good + "0,1,fair,2,2,win,10,20,10,1,1,0,14990,1,0,790,0\n",
         "t.csv line 3: expected 22 fields, got 17"},
        {"a row of the columns before paid and doubled",
         header + "0,1,fair,1,2,win,10,20,10,1,14990,1,0" + tail,
         "t.csv line 2: expected 22 fields, got 20"},
        {"a word for a number", header + "0,1,fair,one,2,win,10,20,10,1,1,0,14990,1,0" + tail,
         "t.csv line 2: trade: expected a whole number, got 'one'"},
        {"a bad flag", header + "0,1,fair,1,2,win,10,20,10,1,1,0,14990,1,yes" + tail,
         "t.csv line 2: vip: expected 0 or 1, got 'yes'"},
        {"a bad doubled flag", header + "0,1,fair,1,2,win,10,20,10,1,2,2,14990,1,0" + tail,
         "t.csv line 2: doubled: expected 0 or 1, got '2'"},
        {"stars paid below none", header + "0,1,fair,1,2,win,10,20,10,1,-1,0,14990,1,0" + tail,
         "t.csv line 2: paid: expected a whole number, got '-1'"},
        {"an impossible outcome", header + "0,1,fair,1,2,maybe,10,20,10,1,1,0,14990,1,0" + tail,
         "t.csv line 2: outcome: expected win, draw, loss or cancel, got 'maybe'"},
        {"a quote never closed", header + good + "0,1,\"fair,1\n", "t.csv line 3: a quoted field"},
        {"a stray quote", header + "0,1,fa\"ir,1,2,win,10,20,10,1,1,0,14990,1,0" + tail,
         "t.csv line 2: a quote inside an unquoted field"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sim::Run run;
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // exactly when the message begins with the expected text.
        EXPECT_EQ(sim::ParseTradesCsv(row.text, "t.csv", run).rfind(row.says, 0), 0u)
            << sim::ParseTradesCsv(row.text, "t.csv", run);
    }
    sim::Run run;
    // The good row already ends its own line, so the added characters form another line holding
    // nothing but a carriage return.
    EXPECT_EQ(sim::ParseTradesCsv(header + good + "\r\n", "t.csv", run), "")
        << "a trailing blank line is no row";
    ASSERT_EQ(run.trades.size(), 1u);
    EXPECT_EQ(run.trades[0].stars, 1);
    EXPECT_EQ(run.trades[0].paid, 2) << "paid is read from its own column";
    EXPECT_TRUE(run.trades[0].doubled);
    EXPECT_EQ(run.trades[0].rank, 14990);
}

TEST(SimFiles, MergeOrdersPlayersBySeedAndRefusesRunsThatDoNotFit) {
    sim::Run merged;
    // The runs are given out of seed order on purpose, with their labels in step: b holds seeds 12
    // and 13, a holds 10 and 11.
    ASSERT_EQ(sim::MergeRuns({SmallRun(12), SmallRun(10)}, {"b", "a"}, merged), "");
    ASSERT_EQ(merged.players.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // Both inputs number their players from 0, so merging has to renumber them by seed: seed
        // 12 was player 0 of its run and comes out as player 2.
        EXPECT_EQ(merged.players[static_cast<size_t>(k)].player, k);
        EXPECT_EQ(merged.players[static_cast<size_t>(k)].seed, static_cast<uint32_t>(10 + k));
    }
    // Two runs of three trade rows each. The rows must take the new player numbers and order too,
    // or they would belong to other players.
    ASSERT_EQ(merged.trades.size(), 6u);
    EXPECT_EQ(merged.trades.front().seed, 10u);
    EXPECT_EQ(merged.trades.front().player, 0);
    EXPECT_EQ(merged.trades.back().seed, 13u);
    EXPECT_EQ(merged.trades.back().player, 3);
    // The player counts add up, 2 + 2 = 4, and the seed is the lower of the two. The other
    // settings are equal in both inputs.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"version", "0.1.0"}, {"date", "2024-05-01"},        {"players", "4"}, {"trades", "2"},
        {"seed", "10"},       {"strategies", "greedy,fair"}, {"videos", "0"},  {"freq_vip", "2"}};
    EXPECT_EQ(merged.settings, settings);

    // Edits a fresh small run and returns it, so a case states just what makes its run differ.
    const auto changed = [](uint32_t seed, auto&& change) {
        sim::Run run = SmallRun(seed);
        change(run);
        return run;
    };
    const struct {
        const char* name;
        // Merged as b with SmallRun(10) as a. Cases that are not about seeds start at 12, which
        // fits after 10 and 11, so a seed error cannot hide the one they want.
        sim::Run second;
        // The doubled strategy list gives these seeds the same strategies, since 12 % 4 = 0 is
        // greedy and 13 % 4 = 1 is fair. Comparing the lists themselves is what catches it.
        std::string says;
    } rows[] = {
        {"overlapping seeds", SmallRun(11), "seed 11 is in both a and b"},
        {"a gap in the seeds", SmallRun(14), "seeds 12 to 13 are missing between a and b"},
        {"other trades", SmallRun(12, "3"), "b played 3 trades a player, a 2"},
        {"another override value", changed(12, [](sim::Run& r) { r.settings.back().second = "3"; }),
         "b ran with --set freq_vip=3, a with freq_vip=2"},
        {"an override missing", changed(12, [](sim::Run& r) { r.settings.pop_back(); }),
         "b ran with --set none, a with freq_vip=2"},
        {"videos in one only", changed(12, [](sim::Run& r) { r.settings[6].second = "1"; }),
         "differ in --videos"},
        {"another version", changed(12, [](sim::Run& r) { r.settings[0].second = "0.2.0"; }),
         "b was played by version 0.2.0, a by 0.1.0"},
        {"a player whose strategy is not its seed's",
         changed(12,
                 [](sim::Run& r) {
                     // The trade rows change along with the player row, so the two agree and the
                     // strategy that seed 13 should have is all that is left to object to.
                     r.players[1].strategy = "random";
                     for (sim::TradeRow& t : r.trades)
                         if (t.player == 1) t.strategy = "random";
                 }),
         "b: seed 13 played random, but the list greedy,fair gives it fair"},
        {"a strategy list that agrees on these seeds but is not the same",
         changed(12, [](sim::Run& r) { r.settings[5].second = "greedy,fair,greedy,fair"; }),
         "b played the strategies greedy,fair,greedy,fair, a greedy,fair"},
        {"players.csv cut short", changed(12, [](sim::Run& r) { r.players.pop_back(); }),
         "b: trades.csv has trades of player 1, who is not in players.csv"},
        {"trades.csv cut short", changed(12, [](sim::Run& r) { r.trades.pop_back(); }),
         "b: seed 13 has 0 rows in trades.csv but 1 trades in players.csv: is a file cut short?"},
        {"fewer players than the settings say",
         changed(12,
                 [](sim::Run& r) {
                     // Player 1 has one trade, the last row. Dropping both keeps players and
                     // trades in step and leaves the count of 2 in the settings as the odd one
                     // out.
                     r.players.pop_back();
                     r.trades.pop_back();
                 }),
         "b: players.csv has 1 players, settings.csv says 2"},
        {"counts that disagree with the trades",
         changed(12, [](sim::Run& r) { r.players[0].wins = 2; }),
         "b: seed 12: its wins, draws, losses and cancels in players.csv are not those of its "
         "trades"},
        {"a finished player short of trades",
         changed(12,
                 [](sim::Run& r) {
                     // One trade of two is accepted from a player that failed. Without the failure
                     // the same rows are an error.
                     r.players[1].failed = false;
                     r.players[1].failure.clear();
                 }),
         "b: seed 13 finished 1 trades of 2 without failing"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string error = sim::MergeRuns({SmallRun(10), row.second}, {"a", "b"}, merged);
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

// A rerun of a failed player's seed takes its place; anything else is refused.
TEST(SimFiles, ReplaceSwapsInARerunOfAFailedSeedOnly) {
    sim::Run merged;
    // The merged run holds seeds 10 to 13. The second player of each small run fails, so 11 and 13
    // are the seeds that may be replaced.
    ASSERT_EQ(sim::MergeRuns({SmallRun(10), SmallRun(12)}, {"a", "b"}, merged), "");
    // A rerun of seed 11 (player 1 of the merged run, which failed) over one player.
    sim::Run rerun = SmallRun(11);
    // Seed 11 comes first in this run and plays both trades without failing. Removing the second
    // player and its one trade, and lowering the count to 1, leaves a consistent run of one
    // player.
    rerun.players.pop_back();
    rerun.trades.pop_back();
    rerun.settings[2].second = "1";
    rerun.settings[1].second = "2024-05-02";  // played on another day: that is fine
    ASSERT_EQ(sim::CheckRun(rerun, "r", true), "");
    // The swap works on a copy, because the refusals below need the merged run as it was.
    sim::Run replaced = merged;
    ASSERT_EQ(sim::ReplacePlayers(replaced, rerun, "r"), "");
    ASSERT_EQ(replaced.players.size(), 4u);
    EXPECT_FALSE(replaced.players[1].failed);
    // The rerun numbers its player 0, but here it has to take the number of the player it
    // replaces.
    EXPECT_EQ(replaced.players[1].player, 1);
    EXPECT_EQ(replaced.players[1].trades, 2);
    EXPECT_EQ(sim::CheckRun(replaced, "replaced", true), "");
    // The failed player had one trade and the rerun has two, so 6 rows become 7. The new rows
    // belong between players 0 and 2, at indexes 2 and 3.
    ASSERT_EQ(replaced.trades.size(), 7u);
    EXPECT_EQ(replaced.trades[2].player, 1);
    EXPECT_EQ(replaced.trades[2].seed, 11u);
    EXPECT_EQ(replaced.trades[3].trade, 2);

    // A well-formed run of seed 10 alone. That seed did not fail in the merged run, which is the
    // reason to refuse it.
    sim::Run finishedSeed = SmallRun(10);
    finishedSeed.players.pop_back();
    finishedSeed.trades.pop_back();
    finishedSeed.settings[2].second = "1";
    sim::Run otherSet = rerun;
    otherSet.settings.back().second = "9";
    const struct {
        const char* name;
        sim::Run rerun;
        std::string says;
    } rows[] = {
        {"a seed that finished", finishedSeed, "r: seed 10 finished in the merged runs"},
        {"a seed not in the run", SmallRun(30), "r: seed 30 is not in the merged runs"},
        {"other settings", otherSet, "r ran with --set freq_vip=9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sim::Run run = merged;
        const std::string error = sim::ReplacePlayers(run, row.rerun, "r");
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

}  // namespace
