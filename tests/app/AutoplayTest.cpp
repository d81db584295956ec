#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

std::string RunDealwick(const std::string& args, int& code) {
    const ProgramRun r = ::RunDealwick(args);
    code = r.code;
    return r.out;
}

struct Trade {
    int n, gave, got, earned, stars, level;
    std::string outcome;
    bool vip;
    int rank, balance;
};

struct Output {
    std::vector<Trade> trades;
    int summaryTrades = -1, wins = 0, draws = 0, losses = 0, cancels = 0, value = -1;
    std::vector<std::string> stray;  // lines that are neither
};

Output Parse(const std::string& text) {
    static const std::regex trade(
        R"(^trade=(\d+) outcome=(win|draw|loss|cancel) gave=(\d+) got=(\d+) earned=(-?\d+) stars=([0-3]) paid=(?:[0-3]) doubled=(?:[01]) level=(\d+) vip=([01]) rank=(\d+) balance=(\d+)$)");
    static const std::regex summary(
        R"(^summary: trades=(\d+) wins=(\d+) draws=(\d+) losses=(\d+) cancels=(\d+) value=(-?\d+)$)");
    Output o;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, trade))
            o.trades.push_back({std::stoi(m[1]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                                std::stoi(m[6]), std::stoi(m[7]), m[2], m[8] == "1",
                                std::stoi(m[9]), std::stoi(m[10])});
        else if (std::regex_match(line, m, summary)) {
            o.summaryTrades = std::stoi(m[1]);
            o.wins = std::stoi(m[2]);
            o.draws = std::stoi(m[3]);
            o.losses = std::stoi(m[4]);
            o.cancels = std::stoi(m[5]);
            o.value = std::stoi(m[6]);
        } else {
            o.stray.push_back(line);
        }
    }
    return o;
}

int Stars(int earned) {
    return earned >= 194 ? 3 : earned >= 45 ? 2 : earned >= 10 ? 1 : 0;
}

TEST(AppAutoplay, TradesAddUpAndASecondRunContinues) {
    const fs::path dir = fs::temp_directory_path() / ("dw_autoplay_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string common = "--headless --autoplay --seed 7 --data-dir " + dir.string();
    int code = -1;
    // No trade: the new player's toys and their value.
    const Output start = Parse(RunDealwick(common + " --trades 0", code));
    ASSERT_EQ(code, 0);
    ASSERT_EQ(start.summaryTrades, 0);
    ASSERT_GT(start.value, 0);

    // Two trades, then one: the shop, which changes the collection, is visited on the fourth.
    const Output first = Parse(RunDealwick(common + " --trades 2", code));
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(first.stray.empty()) << first.stray.front();
    ASSERT_EQ(first.trades.size(), 2u);
    ASSERT_EQ(first.summaryTrades, 2);
    int earned = 0, wins = 0, draws = 0, losses = 0, cancels = 0;
    for (size_t i = 0; i < first.trades.size(); ++i) {
        const Trade& t = first.trades[i];
        EXPECT_EQ(t.n, static_cast<int>(i) + 1);
        EXPECT_EQ(t.earned, t.got - t.gave);
        EXPECT_EQ(t.stars, Stars(t.earned));
        if (t.outcome == "cancel") {
            EXPECT_EQ(t.gave + t.got + t.earned, 0);
        } else if (t.outcome == "win") {
            EXPECT_GT(t.got, t.gave);
        } else if (t.outcome == "loss") {
            EXPECT_LT(t.got, t.gave);
        }
        earned += t.earned;
        wins += t.outcome == "win";
        draws += t.outcome == "draw";
        losses += t.outcome == "loss";
        cancels += t.outcome == "cancel";
    }
    EXPECT_EQ(first.wins, wins);
    EXPECT_EQ(first.draws, draws);
    EXPECT_EQ(first.losses, losses);
    EXPECT_EQ(first.cancels, cancels);
    EXPECT_EQ(first.value - start.value, earned);
    EXPECT_TRUE(fs::exists(dir / "analytics.jsonl"));

    // The same data directory goes on where the first run stopped.
    const Output second = Parse(RunDealwick(common + " --trades 1", code));
    ASSERT_EQ(code, 0);
    ASSERT_EQ(second.trades.size(), 1u);
    const Trade& next = second.trades[0];
    EXPECT_EQ(next.n, 3);
    EXPECT_EQ(second.value - first.value, next.earned);
    // The star balance and the leaderboard rank are kept too.
    EXPECT_EQ(next.balance, first.trades.back().balance + next.stars);
    if (next.earned >= 0) {
        EXPECT_LE(next.rank, first.trades.back().rank);
    }
    fs::remove_all(dir);
}

TEST(AppAutoplay, WithLocalAdsTheVideosAreWatchedAndEveryTradeKeepsItsLevelId) {
    const fs::path dir =
        fs::temp_directory_path() / ("dw_autoplay_ads_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const ProgramRun r = ::RunDealwick(
        "--headless --verbose --ads local --ad-delay 0.5 --autoplay --autoplay-videos --seed 3 "
        "--trades 6 "
        "--data-dir " +
        dir.string());
    ASSERT_EQ(r.code, 0) << r.err;
    const Output run = Parse(r.out);
    EXPECT_TRUE(run.stray.empty()) << run.stray.front();
    ASSERT_EQ(run.trades.size(), 6u);
    // The special toy's video button was taken and its video ran through.
    EXPECT_NE(r.err.find("OnVideoButtonClicked"), std::string::npos);
    // Each trade opens and closes its progression under its own level id, in order.
    std::ifstream in(dir / "analytics.jsonl");
    static const std::regex progression(R"re("status":"(\w+)","level":"Level-(\d+)")re");
    std::vector<std::pair<std::string, int>> events;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, progression)) events.emplace_back(m[1], std::stoi(m[2]));
    }
    ASSERT_EQ(events.size(), 12u);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].second, run.trades[i / 2].n) << i;
        EXPECT_EQ(events[i].first == "Start", i % 2 == 0) << i << " " << events[i].first;
    }
    fs::remove_all(dir);
}

TEST(AppAutoplay, WithVideosTheLoopPassesThroughEveryScreen) {
    const fs::path dir =
        fs::temp_directory_path() / ("dw_autoplay_loop_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const ProgramRun r = ::RunDealwick(
        "--headless --verbose --ads local --ad-delay 0.5 --autoplay --autoplay-videos --seed 3 "
        "--trades 8 "
        "--data-dir " +
        dir.string());
    fs::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.err;
    const Output run = Parse(r.out);
    EXPECT_TRUE(run.stray.empty()) << run.stray.front();
    ASSERT_EQ(run.trades.size(), 8u);
    // Every screen's buttons were tapped (the debug log names each tapped button): home to
    // the shop and back, free stars, the unlock spin, the VIP trader, the double collect, the
    // result and the leaderboard.
    for (const char* tapped : {"ShopButton", "BackButton", "MoreStarButton", "UnlockRandomButton",
                               "SpinButton", "VipAdsButton", "DoubleButton", "NextButton"})
        EXPECT_NE(r.err.find(std::string("\n") + tapped + "\n"), std::string::npos) << tapped;
    EXPECT_EQ(r.err.find("\nSkipVipPlayerButton\n"), std::string::npos);
    int vip = 0;
    for (const Trade& t : run.trades) vip += t.vip;
    EXPECT_EQ(vip, 2) << "trades 4 and 8 had the VIP trader";
}

TEST(AppAutoplay, EachLineCarriesTheStoredRankAndTheBalanceOnceTheStarsLanded) {
    const fs::path dir =
        fs::temp_directory_path() / ("dw_autoplay_rank_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const ProgramRun r = ::RunDealwick(
        "--headless --verbose --autoplay --seed 3 --trades 9 --data-dir " + dir.string());
    fs::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.err;
    const Output run = Parse(r.out);
    ASSERT_EQ(run.trades.size(), 9u);
    EXPECT_NE(r.err.find("\nSkipVipPlayerButton\n"), std::string::npos) << "declined";
    // Between shop visits (every fourth trade) the balance grows by the trade's stars. A gain
    // never worsens the stored rank; a loss worsens it by exactly five places.
    int balance = 0, rank = 15000;
    for (const Trade& t : run.trades) {
        SCOPED_TRACE(t.n);
        EXPECT_FALSE(t.vip);
        if (t.n % 4 != 0) {
            EXPECT_EQ(t.balance, balance + t.stars);
        }
        if (t.outcome == "cancel" || t.earned == 0) {
            EXPECT_EQ(t.rank, rank);
        } else if (t.earned > 0) {
            EXPECT_LE(t.rank, rank);
        } else {
            EXPECT_EQ(t.rank, rank + 5);
        }
        balance = t.balance;
        rank = t.rank;
    }
}

TEST(AppAutoplay, TheSameSeedPlaysTheSameTrades) {
    // Time is stepped, never read, and every random draw comes from the seeded source: two
    // fresh runs with one seed must print the very same lines.
    std::string outs[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path dir =
            fs::temp_directory_path() /
            ("dw_autoplay_same_" + std::to_string(::getpid()) + "_" + std::to_string(i));
        fs::remove_all(dir);
        int code = -1;
        outs[i] = RunDealwick(
            "--headless --autoplay --seed 11 --trades 3 --data-dir " + dir.string(), code);
        EXPECT_EQ(code, 0);
        fs::remove_all(dir);
    }
    EXPECT_EQ(Parse(outs[0]).trades.size(), 3u);
    EXPECT_EQ(outs[0], outs[1]);
}

}  // namespace
