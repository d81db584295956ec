/*
 * Runs the real `dealwick` program as a child process and checks what its `sim` command leaves
 * behind: exit code, output text and the run folder. Each test gets a fresh temporary folder,
 * builds a command line through `Sim`, then either reads the result back with the simulator's own
 * `ReadRunFolder` or compares it byte for byte. The expected values mostly come from a second run
 * of the program (one player's autoplay, the whole run, the same slice by hand), so a change to
 * the game's rules seldom needs new numbers here. Failing workers are produced by a small shell
 * script put in place of the worker through `DW_SIM_WORKER`.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunProgram.h"
#include "app/sim/SimCsv.h"
#include "app/sim/SimData.h"
#include "app/sim/SimFigures.h"
#include "app/sim/SimRunner.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, gone afterwards.
class SimRun : public ::testing::Test {
protected:
    // The process id and the test's name together keep tests that run at the same time out of each
    // other's folders. Clearing first matters when an earlier process with the same id died before
    // `TearDown`.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("dw_sim_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // `env` goes in front of the program's path on a shell command line, so it must be empty or
    // shell assignments such as `NAME=value`; they hold for this one command.
    ProgramRun Sim(const std::string& args, const std::string& env = "") {
        return RunProgram(env + " " DW_DEALWICK_EXE " sim " + args);
    }
    std::string Dir(const std::string& name) const { return (m_dir / name).string(); }
    // A failed read is recorded but does not end the test, because gtest's fatal checks cannot be
    // used in a function that returns a value. Callers therefore assert the row counts before they
    // index into the run.
    sim::Run Read(const std::string& name) const {
        sim::Run run;
        const std::string error = sim::ReadRunFolder(Dir(name), run);
        EXPECT_EQ(error, "");
        return run;
    }
    // A worker wrapper: the shell text runs for the player of `seed`, the real game for others.
    std::string Wrapper(const std::string& seed, const std::string& misbehave) {
        // The script pads its arguments with a space on both sides and looks for the seed between
        // spaces, so seed 2 does not match `--seed 21`, and still matches as the last argument.
        // Misbehaving text must end in `exit` or `exec`; otherwise the script falls through to the
        // real game.
        const std::string path = Dir("worker.sh");
        // The stream is a temporary, so the script is written out and closed when this statement
        // ends, before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n"
                            << "case \" $* \" in *\" --seed " << seed << " \"*) " << misbehave
                            << " ;; esac\n"
                            << "exec " DW_DEALWICK_EXE " \"$@\"\n";
        ::chmod(path.c_str(), 0755);
        return "DW_SIM_WORKER=" + path;
    }

    fs::path m_dir;
};

// Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string, so two
// missing files would compare equal; that is why the merge and resume tests also require the whole
// run's text to be non-empty.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The rows of a run are what each player's own autoplay prints, field for field.
TEST_F(SimRun, ASmallRunAgreesWithEachPlayersOwnAutoplay) {
    const ProgramRun r =
        Sim("--players 3 --trades 3 --jobs 2 --seed 3 --strategy greedy,stingy,shopper --out " +
            Dir("run"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("9/9 trades"), std::string::npos) << "the last progress line: " << r.err;
    EXPECT_FALSE(fs::exists(m_dir / "run" / "work")) << "finished players leave no folder";
    EXPECT_TRUE(fs::exists(m_dir / "run" / "report.html"));
    const sim::Run run = Read("run");
    ASSERT_EQ(run.trades.size(), 9u);
    ASSERT_EQ(run.players.size(), 3u);
    // The seeds are 3, 4 and 5, which give 0, 1 and 2 modulo 3, so here the list's order is also
    // the players' order. Another first seed would shift the expected strategies.
    const char* strategies[] = {"greedy", "stingy", "shopper"};  // seed s plays s % 3
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("player " + std::to_string(k));
        const sim::PlayerRow& p = run.players[static_cast<size_t>(k)];
        EXPECT_EQ(p.player, k);
        EXPECT_EQ(p.seed, static_cast<uint32_t>(3 + k));
        EXPECT_EQ(p.strategy, strategies[k]);
        EXPECT_FALSE(p.failed) << p.failure;
        EXPECT_EQ(p.trades, 3);
        // The same seed, strategy and trade count, but a data folder for each player, so that no
        // saved progress carries over from one game to the next.
        const ProgramRun own = RunDealwick("--headless --autoplay --trades 3 --seed " +
                                           std::to_string(3 + k) + " --strategy " + strategies[k] +
                                           " --data-dir " + Dir("own-" + std::to_string(k)));
        ASSERT_EQ(own.code, 0) << own.err;
        std::vector<std::string> lines;
        std::istringstream in(own.out);
        // `rfind` with position 0 is a prefix test: it keeps the trade lines and drops the rest,
        // such as the `value=` summary checked further down.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("trade=", 0) == 0) lines.push_back(line);
        ASSERT_EQ(lines.size(), 3u) << own.out;
        int wins = 0, cancels = 0;
        for (int i = 0; i < 3; ++i) {
            // Rows are ordered by player, then by trade, with three to a player: the second trade
            // of player 2 is row 2 * 3 + 1 = 7.
            const sim::TradeRow& t = run.trades[static_cast<size_t>(k * 3 + i)];
            auto w = sim::LineWords(lines[static_cast<size_t>(i)]);
            EXPECT_EQ(t.player, k);
            EXPECT_EQ(t.strategy, strategies[k]);
            EXPECT_EQ(std::to_string(t.trade), w["trade"]);
            EXPECT_EQ(t.outcome, w["outcome"]);
            EXPECT_EQ(std::to_string(t.gave), w["gave"]);
            EXPECT_EQ(std::to_string(t.got), w["got"]);
            EXPECT_EQ(std::to_string(t.earned), w["earned"]);
            EXPECT_EQ(std::to_string(t.stars), w["stars"]);
            EXPECT_EQ(std::to_string(t.paid), w["paid"]);
            EXPECT_EQ(t.doubled ? "1" : "0", w["doubled"]);
            EXPECT_EQ(std::to_string(t.level), w["level"]);
            EXPECT_EQ(t.vip ? "1" : "0", w["vip"]);
            EXPECT_EQ(std::to_string(t.rank), w["rank"]);
            EXPECT_EQ(std::to_string(t.balance), w["balance"]);
            if (t.strategy == "greedy") {
                EXPECT_NE(t.outcome, "loss") << "greedy takes only gains";
            }
            wins += t.outcome == "win";
            cancels += t.outcome == "cancel";
        }
        EXPECT_EQ(p.wins, wins);
        EXPECT_EQ(p.cancels, cancels);
        // The standing at the end is the last trade's, and the summary's value.
        const sim::TradeRow& last = run.trades[static_cast<size_t>(k * 3 + 2)];
        EXPECT_EQ(p.value, last.value);
        EXPECT_EQ(p.stars, last.balance);
        EXPECT_EQ(p.rank, last.rank);
        // The newline is part of the search so that a value of 12 is not found in `value=123`.
        EXPECT_NE(own.out.find("value=" + std::to_string(p.value) + "\n"), std::string::npos)
            << own.out;
        EXPECT_GT(p.unlocked, 0);
    }
}

// A worker that misbehaves fails its player with the reason and keeps what it finished; the
// other player plays on; the run still exits 0.
TEST_F(SimRun, AWorkerThatMisbehavesFailsOnlyItsPlayer) {
    // Each row is one way for the worker to go wrong. In the first, `exec` turns the wrapper into
    // the inner shell, and `$$` names that shell even inside the pipe, so signal 9 hits the very
    // process the simulator waits for. `head` ends with status 0 after one line, so that worker
    // looks successful and only the trade count gives it away.
    const struct {
        const char* name;
        const char* misbehave;  // shell text for the player of seed 2
        // The exact reason expected: a `failed:` line on the worker's output replaces the exit
        // code, while text on its error stream is added after it.
        const char* failure;
        // Trades the worker reported before it stopped; these rows must survive the failure.
        size_t rows;
    } rows[] = {
        {"killed after its first trade",
         "exec sh -c '" DW_DEALWICK_EXE " \"$@\" | { IFS= read -r line; echo \"$line\"; kill -9 "
         "$$; }' sh \"$@\"",
         "killed by signal 9", 1},
        {"an error exit before any trade", "exit 1", "exit 1", 0},
        {"a worker that says why it stopped",
         "echo 'failed: stuck in a trade for ten minutes'; exit 1",
         "stuck in a trade for ten minutes", 0},
        {"stopping short", "exec sh -c '" DW_DEALWICK_EXE " \"$@\" | head -n 1' sh \"$@\"",
         "stopped after 1 of 2 trades", 1},
        {"an error exit whose log says why",
         "echo 'dealwick: progress cannot be saved: database or disk is full' >&2; exit 3",
         "exit 3: dealwick: progress cannot be saved: database or disk is full", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's index, from pointer subtraction, gives each case its own folder, `run-0` to
        // `run-4`.
        const std::string out = Dir(std::string("run-") + std::to_string(&row - rows));
        // Seeds start at 1, so player 0 has seed 1 and plays the real game, and player 1 has seed
        // 2 and gets the misbehaving text.
        const ProgramRun r = Sim("--players 2 --trades 2 --seed 1 --jobs 2 --out " + out,
                                 Wrapper("2", row.misbehave));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("failed players: 1 of 2"), std::string::npos) << r.out;
        sim::Run run;
        ASSERT_EQ(sim::ReadRunFolder(out, run), "");
        ASSERT_EQ(run.players.size(), 2u);
        EXPECT_FALSE(run.players[0].failed) << run.players[0].failure;
        EXPECT_EQ(run.players[0].trades, 2);
        EXPECT_TRUE(run.players[1].failed);
        EXPECT_EQ(run.players[1].failure, row.failure);
        EXPECT_EQ(run.players[1].trades, static_cast<int>(row.rows));
        size_t first = 0, second = 0;
        // The conditional picks which of the two counters to increment.
        for (const sim::TradeRow& t : run.trades) (t.player == 0 ? first : second) += 1;
        EXPECT_EQ(first, 2u);
        EXPECT_EQ(second, row.rows);
        // The failed player's folder stays, with the worker's log, and the message says where.
        EXPECT_TRUE(fs::exists(fs::path(out) / "work" / "player-1" / "worker.log"));
        EXPECT_FALSE(fs::exists(fs::path(out) / "work" / "player-0"));
        EXPECT_NE(r.err.find("player 1 (seed 2, generous) failed: " + std::string(row.failure)),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(out + "/work/player-1"), std::string::npos) << r.err;
    }
}

// One finished player is enough for exit code 0, as the test above shows; with none the run exits
// 1, yet still writes a row for each player. `/bin/false` prints nothing, so the reason is the
// bare exit code.
TEST_F(SimRun, ARunWhoseEveryPlayerFailedExitsOne) {
    const ProgramRun r =
        Sim("--players 2 --trades 2 --out " + Dir("run"), "DW_SIM_WORKER=/bin/false");
    EXPECT_EQ(r.code, 1) << r.err;
    const sim::Run run = Read("run");
    ASSERT_EQ(run.players.size(), 2u);
    for (const sim::PlayerRow& p : run.players) EXPECT_EQ(p.failure, "exit 1");
}

// Two slices of seeds merge into byte for byte what the whole run writes.
TEST_F(SimRun, TwoHalvesMergeIntoTheWholeRun) {
    const std::string common = " --trades 2 --jobs 2 --set freq_ad=5";
    ASSERT_EQ(Sim("--seed 5 --players 4" + common + " --out " + Dir("whole")).code, 0);
    ASSERT_EQ(Sim("--seed 5 --players 2" + common + " --out " + Dir("a")).code, 0);
    ASSERT_EQ(Sim("--seed 7 --players 2" + common + " --out " + Dir("b")).code, 0);
    // The later seeds are named first on purpose: the merge has to order by seed, not by argument.
    // Seed 7, the first player of `b`, must come out as player 2, its place in the whole run.
    const ProgramRun merged = Sim("merge " + Dir("b") + " " + Dir("a") + " --out " + Dir("m"));
    ASSERT_EQ(merged.code, 0) << merged.err;
    for (const char* file : {"trades.csv", "players.csv", "settings.csv"}) {
        SCOPED_TRACE(file);
        const std::string whole = ReadText(m_dir / "whole" / file);
        EXPECT_FALSE(whole.empty());
        EXPECT_EQ(ReadText(m_dir / "m" / file), whole);
    }
    EXPECT_TRUE(fs::exists(m_dir / "m" / "report.html"));
    for (const sim::PlayerRow& p : Read("whole").players)
        EXPECT_FALSE(p.failed) << p.strategy << ": " << p.failure;
}

// A shard is the run of its slice of seeds: the same files as that slice given by hand.
TEST_F(SimRun, AShardWritesWhatItsSliceOfSeedsWrites) {
    // The date is one of the run's settings, so it is pinned to keep `settings.csv` equal whenever
    // the two runs take place.
    const std::string date = "SOURCE_DATE_EPOCH=1700000000";
    // Five players from seed 5 have seeds 5 to 9, and the last of three shards takes 8 and 9. As
    // `settings.csv` is compared too, the shard must record its own two players and first seed 8,
    // not the numbers on its command line.
    ASSERT_EQ(
        Sim("--players 5 --seed 5 --shard 3/3 --trades 1 --jobs 2 --out " + Dir("shard"), date)
            .code,
        0);
    ASSERT_EQ(Sim("--players 2 --seed 8 --trades 1 --jobs 2 --out " + Dir("slice"), date).code, 0);
    for (const char* file : {"trades.csv", "players.csv", "settings.csv"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadText(m_dir / "shard" / file), ReadText(m_dir / "slice" / file));
    }
}

// Every trade is offered the VIP trader, and a player who watches videos takes it.
TEST_F(SimRun, AVipFrequencyOfOneMakesEveryTradeVip) {
    const ProgramRun r =
        Sim("--players 2 --trades 2 --jobs 2 --videos --strategy random,fair "
            "--set freq_vip=1 --out " +
                Dir("run"),
            "SOURCE_DATE_EPOCH=1700000000");
    ASSERT_EQ(r.code, 0) << r.err;
    const sim::Run run = Read("run");
    ASSERT_EQ(run.trades.size(), 4u);
    for (const sim::TradeRow& t : run.trades) EXPECT_TRUE(t.vip) << "trade " << t.trade;
    for (const sim::PlayerRow& p : run.players) EXPECT_FALSE(p.failed) << p.failure;
    // The list is compared in order as well as content. The seed appears although it was not
    // given, and `--jobs` does not appear.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"version", sim::ProgramVersion()},
        {"date", "2023-11-14"},
        {"players", "2"},
        {"trades", "2"},
        {"seed", "1"},
        {"strategies", "random,fair"},
        {"videos", "1"},
        {"freq_vip", "1"}};
    EXPECT_EQ(run.settings, settings);
}

// Ctrl-C keeps every player that finished and marks the rest; --resume plays only those and
// ends with byte for byte the files of the whole run.
TEST_F(SimRun, ARunInterruptedByCtrlCAndResumedWritesExactlyTheWholeRun) {
    const std::string date = "SOURCE_DATE_EPOCH=1700000000";
    const std::string common = " --players 4 --trades 2 --seed 3 --strategy fair,greedy";
    ASSERT_EQ(Sim(common + " --jobs 2 --out " + Dir("whole"), date).code, 0);
    // One worker at a time; SIGINT once the first player's rows are in the files.
    const std::string cut = Dir("cut");
    // The shell starts the run in the background and polls until `players.csv` has two lines, the
    // header and the first player; a file not there yet counts as 0. A shell without job control
    // starts background commands with SIGINT ignored, so the program has to install its own
    // handler. `wait` passes on the exit status, and 130 is 128 plus signal number 2.
    const ProgramRun r = RunProgram(
        date + " " DW_DEALWICK_EXE " sim" + common + " --jobs 1 --out " + cut +
        " & pid=$!; while [ \"$(wc -l < " + cut +
        "/players.csv 2>/dev/null || echo 0)\" -lt 2 ]; do sleep 0.05; done; kill -INT $pid; "
        "wait $pid; echo \"exit=$?\"");
    EXPECT_NE(r.out.find("exit=130"), std::string::npos) << r.out << r.err;
    EXPECT_NE(r.err.find("dealwick sim --resume " + cut), std::string::npos) << r.err;
    const sim::Run stopped = Read("cut");
    ASSERT_EQ(stopped.players.size(), 4u) << "every player is listed, finished or not";
    EXPECT_FALSE(stopped.players[0].failed) << stopped.players[0].failure;
    // Three players remain when the first one finishes. The second may also finish before the
    // signal lands, so the count is 2 or 3, and the resume below is checked against the actual
    // number.
    int interrupted = 0;
    for (const sim::PlayerRow& p : stopped.players) interrupted += p.failure == sim::kInterrupted;
    EXPECT_GE(interrupted, 2) << "one worker was stopped and one never started";
    EXPECT_FALSE(fs::exists(m_dir / "cut" / "work")) << "interrupted players leave no folder";

    // Neither the date nor the players, trades, seed or strategies are given again: they have to
    // come from the interrupted folder, or the comparison with the whole run would fail.
    const ProgramRun resumed = Sim("--resume " + cut + " --jobs 2");
    ASSERT_EQ(resumed.code, 0) << resumed.err;
    EXPECT_NE(resumed.err.find(std::to_string(interrupted) + " of 4 players to play"),
              std::string::npos)
        << resumed.err;
    for (const char* file : {"trades.csv", "players.csv", "settings.csv", "report.html"}) {
        SCOPED_TRACE(file);
        const std::string whole = ReadText(m_dir / "whole" / file);
        EXPECT_FALSE(whole.empty());
        EXPECT_EQ(ReadText(m_dir / "cut" / file), whole);
    }
    // A resume of a finished run plays nobody and changes nothing.
    const ProgramRun again = Sim("--resume " + cut);
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_NE(again.err.find("0 of 4 players to play"), std::string::npos) << again.err;
    EXPECT_EQ(ReadText(m_dir / "cut" / "trades.csv"), ReadText(m_dir / "whole" / "trades.csv"));
}

// Every change of the collection's value between two trade lines has a column: the value
// before, the trade's earnings, the shop, the unlock spins and the double-collect video add up
// to the value after, with nothing left over, for every strategy with videos. The stars are
// counted as credited: a doubled trade's extra in, and the figures read those.
TEST_F(SimRun, EveryChangeOfValueIsAccountedForOnEveryRow) {
    ASSERT_EQ(Sim("--players 6 --trades 5 --jobs 6 --videos --out " + Dir("run")).code, 0);
    const sim::Run run = Read("run");
    ASSERT_EQ(run.trades.size(), 30u);
    int64_t buys = 0, unlocks = 0, doubles = 0, given = 0, paid = 0, doubledTrades = 0;
    for (size_t i = 0; i < run.trades.size(); ++i) {
        const sim::TradeRow& t = run.trades[i];
        SCOPED_TRACE(t.strategy + " trade " + std::to_string(t.trade));
        // Sales are stored as zero or negative, so every column is simply added. For example, 100
        // before, 12 earned, 30 bought, -20 sold, 5 from unlocks and 12 from doubling make 139
        // after.
        EXPECT_EQ(
            t.valueBefore + t.earned + t.shopBuys + t.shopSells + t.unlocks + t.doubles + t.other,
            t.value);
        // The sum above includes `other`, so it could hold even with an unexplained change;
        // requiring zero here is what makes the account complete.
        EXPECT_EQ(t.other, 0) << "a change of value no column explains";
        EXPECT_GE(t.shopBuys, 0);
        EXPECT_LE(t.shopSells, 0);
        // A player's first trade has no earlier row of its own: the row before it belongs to the
        // previous player.
        if (t.trade > 1) {
            EXPECT_EQ(t.valueBefore, run.trades[i - 1].value);
        }
        buys += t.shopBuys;
        unlocks += t.unlocks;
        doubles += t.doubles;
        // Checked in one direction only: a doubled trade is allowed to bring no extra toys.
        if (t.doubles != 0) {
            EXPECT_TRUE(t.doubled) << "toys came twice without the doubling video";
        }
        if (t.doubled) {
            EXPECT_GE(t.paid, t.stars) << "a doubled reward pays at least what it gives";
        } else {
            // Without doubling the reward is credited whole or not at all, never in part.
            EXPECT_TRUE(t.paid == t.stars || t.paid == 0) << t.paid << " of " << t.stars;
        }
        given += t.stars;
        paid += t.paid;
        doubledTrades += t.doubled;
    }
    EXPECT_GT(doubledTrades, 0) << "some player took the doubling video";
    EXPECT_GT(paid, given) << "the doubled rewards paid their extra";
    const sim::SimFigures f = sim::SimFigures::Of(run);
    const auto trades = static_cast<double>(run.trades.size());
    EXPECT_DOUBLE_EQ(f.total.meanStars, static_cast<double>(paid) / trades);
    EXPECT_DOUBLE_EQ(f.total.DoubledShare(), static_cast<double>(doubledTrades) / trades);
    // Entry `k` counts the trades credited with `k` stars, so the weighted sum must give back the
    // total: two trades of 3 and one of 5 make 3 * 2 + 5 * 1 = 11.
    int64_t charted = 0;
    for (size_t k = 0; k < f.starsPerTrade.size(); ++k)
        charted += static_cast<int64_t>(k) * f.starsPerTrade[k];
    EXPECT_EQ(charted, paid) << "the stars chart counts the stars credited";
    // The checks on each row would also pass if these columns were zero throughout, so the totals
    // prove that each source of value really occurred.
    EXPECT_GT(buys, 0) << "the shopper buys";
    EXPECT_GT(unlocks, 0) << "the unlock spins give toys";
    EXPECT_GT(doubles, 0) << "the double-collect video pays";
    std::set<std::string> strategies;
    for (const sim::PlayerRow& p : run.players) strategies.insert(p.strategy);
    // With no `--strategy` given, six consecutive seeds must cover six different strategies, which
    // is what lets the row checks speak for all of them.
    EXPECT_EQ(strategies.size(), 6u);
}

}  // namespace
