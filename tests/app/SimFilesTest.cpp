/*
 * Checks that a simulation run survives being written as CSV and read back, that damaged files are
 * refused with the file and line named, and that runs merge only when they fit together. The tests
 * start from SmallRun() or a valid row, change one thing and compare fields or messages. The parse
 * and merge calls return an error text, where an empty one means success, and fill the run passed
 * as their last argument.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim/SimCsv.h"
#include "app/sim/SimData.h"
#include "app/sim/SimMerge.h"

namespace {

// Two players, one failed with a reason that needs quoting, a trade or two each.
sim::Run SmallRun(uint32_t seed, const std::string& trades = "2") {
    sim::Run run;
    // Player 0 plays two trades and the failed player 1 plays one, so a run holds three trades and
    // merging two runs gives six. Seeds go up by one per player: SmallRun(10) uses 10 and 11,
    // which is why SmallRun(11) overlaps it while SmallRun(12) follows on.
    for (int k = 0; k < 2; ++k) {
        sim::PlayerRow p;
        p.player = k;
        p.seed = seed + static_cast<uint32_t>(k);
        p.strategy = k == 0 ? "greedy" : "fair";
        p.failed = k == 1;
        // Quotes, a comma and a line break in one text: each of the three forces the field to be
        // quoted, and the quotes must be doubled as well.
        p.failure = k == 1 ? "said \"no\", then\nstopped" : "";
        p.trades = k == 1 ? 1 : 2;
        p.value = 700 + k;
        p.stars = 3;
        p.rank = 14990;
        p.wins = 1;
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
            t.rank = 15000 - i;
            t.balance = i;
            t.vip = k == 1;
            t.value = 800 + i;
            run.trades.push_back(t);
        }
    }
    // The order matters to the merge test, which changes videos by its index 4 and freq_vip as the
    // last entry. A new entry ahead of videos or after freq_vip would shift those edits to another
    // key.
    run.settings = {{"players", "2"},
                    {"trades", trades},
                    {"seed", std::to_string(seed)},
                    {"strategies", "greedy,fair"},
                    {"videos", "0"},
                    {"freq_vip", "2"}};
    return run;
}

// Compares field by field, so a field added to TradeRow has to be added here too, or its loss in
// the file would go unnoticed.
bool SameTrade(const sim::TradeRow& a, const sim::TradeRow& b) {
    return a.player == b.player && a.seed == b.seed && a.strategy == b.strategy &&
           a.trade == b.trade && a.level == b.level && a.outcome == b.outcome && a.gave == b.gave &&
           a.got == b.got && a.earned == b.earned && a.stars == b.stars && a.rank == b.rank &&
           a.balance == b.balance && a.vip == b.vip && a.value == b.value;
}

TEST(SimFiles, ARunReadsBackAsItWasWrittenQuotesAndLineBreaksIncluded) {
    const sim::Run run = SmallRun(10);
    const std::string players = sim::PlayersCsv(run);
    EXPECT_NE(players.find("\"said \"\"no\"\", then\nstopped\""), std::string::npos) << players;
    // The three parsers fill one run between them, each its own part. Trades are read before
    // players here, so a trade row is accepted before its player is known.
    sim::Run back;
    ASSERT_EQ(sim::ParseTradesCsv(sim::TradesCsv(run), "trades.csv", back), "");
    ASSERT_EQ(sim::ParsePlayersCsv(players, "players.csv", back), "");
    ASSERT_EQ(sim::ParseSettingsCsv(sim::SettingsCsv(run), "settings.csv", back), "");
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
}

TEST(SimFiles, ABadFileIsRefusedNamingTheFileAndLine) {
    const std::string header =
        "player,seed,strategy,trade,level,outcome,gave,got,earned,stars,rank,balance,vip,value\n";
    const std::string good = "0,1,fair,1,2,win,10,20,10,1,14990,1,0,800\n";
    const struct {
        const char* name;
        std::string text;
        std::string says;
    } rows[] = {
        {"an empty file", "", "t.csv line 1: empty"},
        {"another header", "player,seed\n", "t.csv line 1: expected the header player,seed,"},
        {"a short row", header + good + "0,1,fair\n", "t.csv line 3: expected 14 fields, got 3"},
        {"a word for a number", header + "0,1,fair,one,2,win,10,20,10,1,14990,1,0,800\n",
         "t.csv line 2: trade: expected a whole number, got 'one'"},
        {"a bad flag", header + "0,1,fair,1,2,win,10,20,10,1,14990,1,yes,800\n",
         "t.csv line 2: vip: expected 0 or 1, got 'yes'"},
        {"a quote never closed", header + good + "0,1,\"fair,1\n", "t.csv line 3: a quoted field"},
        {"a stray quote", header + "0,1,fa\"ir,1,2,win,10,20,10,1,14990,1,0,800\n",
         "t.csv line 2: a quote inside an unquoted field"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sim::Run run;
        // rfind() from position 0 finds the text only at the very start, so the message has to
        // begin with the file name and line.
        EXPECT_EQ(sim::ParseTradesCsv(row.text, "t.csv", run).rfind(row.says, 0), 0u)
            << sim::ParseTradesCsv(row.text, "t.csv", run);
    }
    sim::Run run;
    EXPECT_EQ(sim::ParseTradesCsv(header + good + "\r\n", "t.csv", run), "")
        << "a trailing blank line is no row";
}

TEST(SimFiles, MergeOrdersPlayersBySeedAndRefusesRunsThatDoNotFit) {
    sim::Run merged;
    // The runs are passed with the higher seeds first, yet players must come out numbered 0 to 3
    // with seeds 10 to 13, and the trades must carry their player's new number.
    ASSERT_EQ(sim::MergeRuns({SmallRun(12), SmallRun(10)}, {"b", "a"}, merged), "");
    ASSERT_EQ(merged.players.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(merged.players[static_cast<size_t>(k)].player, k);
        EXPECT_EQ(merged.players[static_cast<size_t>(k)].seed, static_cast<uint32_t>(10 + k));
    }
    ASSERT_EQ(merged.trades.size(), 6u);
    EXPECT_EQ(merged.trades.front().seed, 10u);
    EXPECT_EQ(merged.trades.front().player, 0);
    EXPECT_EQ(merged.trades.back().seed, 13u);
    EXPECT_EQ(merged.trades.back().player, 3);
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"players", "4"}, {"trades", "2"},  {"seed", "10"}, {"strategies", "greedy,fair"},
        {"videos", "0"},  {"freq_vip", "2"}};
    EXPECT_EQ(merged.settings, settings);

    sim::Run otherSet = SmallRun(20);
    otherSet.settings.back().second = "3";
    sim::Run noSet = SmallRun(20);
    noSet.settings.pop_back();
    sim::Run videos = SmallRun(20);
    videos.settings[4].second = "1";
    const struct {
        const char* name;
        sim::Run second;
        std::string says;
    } rows[] = {
        {"overlapping seeds", SmallRun(11), "seed 11 is in both a and b"},
        {"other trades", SmallRun(20, "3"), "b played 3 trades a player, a 2"},
        {"another override value", otherSet, "b ran with --set freq_vip=3, a with freq_vip=2"},
        {"an override missing", noSet, "b ran with --set none, a with freq_vip=2"},
        {"videos in one only", videos, "differ in --videos"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string error = sim::MergeRuns({SmallRun(10), row.second}, {"a", "b"}, merged);
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

}  // namespace
