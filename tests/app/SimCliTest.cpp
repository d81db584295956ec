/*
 * Tests the command lines of the game and of its sim command, partly by running the built program
 * through RunProgram and partly by calling the parsers directly. The refusal tests look at the
 * exit code and at the one line on standard error, and check that nothing was left behind: no
 * output folder, no started worker. The parser tests read the parsed options instead. The fixture
 * gives its tests a fresh temporary folder that already holds a filled folder and a plain file,
 * for the refusals that need them. Shard arithmetic is tested last, without the fixture.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunProgram.h"
#include "app/AppOptions.h"
#include "app/sim/Overrides.h"
#include "app/sim/SimOptions.h"

namespace fs = std::filesystem;

namespace {

class SimCli : public ::testing::Test {
protected:
    // The folder is named by process id, so separate processes stay apart, while tests of one
    // process reuse the name one after another and need the wipe first.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("dw_sim_cli_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "full");
        std::ofstream(m_dir / "full" / "old.txt") << "an earlier run";
        std::ofstream(m_dir / "file") << "not a folder";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(SimCli, ABadSimCommandLineGetsOneLineAndExitCodeTwo) {
    const std::string d = m_dir.string();
    // Added to the rows that are not about the output folder, so that a missing --out is not what
    // gets refused. Since each run is refused, this folder must not come to exist.
    const std::string out = " --out " + d + "/new";
    // Each says is a part of the expected message, not the whole of it. The seed rows sit on the
    // 32-bit limit: 4294967296 is too large by itself, and 4294967295 is refused with two players
    // because the second would need the seed after it.
    const struct {
        const char* name;
        std::string args;
        std::string says;
    } rows[] = {
        {"no players", "--players 0" + out, "--players: expected a whole number from 1"},
        {"a word for players", "--players many" + out, "got 'many'"},
        {"negative trades", "--trades -1" + out, "--trades: expected a whole number from 1"},
        {"no jobs", "--jobs 0" + out, "--jobs: expected a whole number from 1 to 1024"},
        {"a seed too large", "--seed 4294967296" + out, "--seed: expected a whole number from 0"},
        {"seeds past the last", "--seed 4294967295 --players 2" + out, "runs past the last seed"},
        {"an unknown strategy", "--strategy fair,lucky" + out,
         "--strategy: expected names from greedy, fair"},
        {"an empty strategy", "--strategy fair," + out, "got ''"},
        {"no output folder", "--players 2", "--out DIR is needed"},
        {"an output folder that is a file", "--out " + d + "/file", "is not a folder"},
        {"an output folder with files", "--out " + d + "/full", "is not empty"},
        {"an unknown setting", "--set vip=1" + out, "unknown key 'vip'; known keys: freq_vip"},
        {"a setting without a value", "--set freq_vip" + out, "expected KEY=VALUE"},
        {"a remote value the game refuses", "--set freq_vip=0" + out,
         "--set freq_vip: expected at least 1, got 0"},
        {"a tuning value that is no number", "--set brain_accept_base=high" + out,
         "--set brain_accept_base: expected a number from 0 to 100"},
        {"a stray word", "--players 2 extra" + out, "extra"},
        {"a merge with run options", "merge " + d + "/a --players 3" + out,
         "--players belongs to a run"},
        {"a merge of nothing", "merge" + out, "runs"},
        {"a merge without an output", "merge " + d + "/a", "--out DIR is needed"},
        {"a merge of a folder without runs", "merge " + d + "/full" + out,
         d + "/full/settings.csv: cannot be read"},
        {"a shard past the count", "--players 4 --shard 5/4" + out,
         "--shard: expected I/N with 1 <= I <= N <= --players (4), got '5/4'"},
        {"a shard from 0", "--players 4 --shard 0/4" + out, "got '0/4'"},
        {"more shards than players", "--players 2 --shard 1/3" + out, "got '1/3'"},
        {"a shard that is no fraction", "--shard 2" + out, "got '2'"},
        {"a resume that changes the run", "--resume " + d + "/full --players 3",
         "--players cannot change them"},
        {"a resume of a folder without a run", "--resume " + d + "/full",
         d + "/full/settings.csv: cannot be read"},
        {"a compare of one run", "compare " + d + "/a" + out, "runs"},
        {"a compare with run options", "compare " + d + "/a " + d + "/b --videos" + out,
         "--videos belongs to a run, not a compare"},
        {"a merge replacing from nowhere", "merge " + d + "/full --replace " + d + "/none" + out,
         "cannot be read"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun r = RunProgram(DW_DEALWICK_EXE " sim " + row.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        const std::vector<std::string> lines = SplitLines(r.err);
        // A wrong count ends the test here, because lines[0] below does not exist when nothing was
        // printed.
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_NE(lines[0].find(row.says), std::string::npos) << lines[0];
        EXPECT_FALSE(fs::exists(m_dir / "new")) << "a refused run made its folder";
    }
    const ProgramRun help = RunProgram(DW_DEALWICK_EXE " sim --help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--players"), std::string::npos);
    EXPECT_NE(help.out.find("merge"), std::string::npos);
}

TEST_F(SimCli, SimOptionsAreReadWithTheLastOverrideOfAKeyCounting) {
    const sim::SimParse p =
        sim::ParseSimOptions({"--players", "50", "--trades", "7", "--seed", "100", "--jobs", "3",
                              "--out", "/tmp/o", "--strategy", "shopper,greedy", "--set",
                              "freq_vip=2", "--set", "vip_accept=0.5", "--set", "freq_vip=3"});
    ASSERT_TRUE(p.options) << p.message;
    EXPECT_EQ(p.options->players, 50);
    EXPECT_EQ(p.options->trades, 7);
    EXPECT_EQ(p.options->seed, 100u);
    EXPECT_EQ(p.options->jobs, 3);
    EXPECT_EQ(p.options->mode, sim::SimOptions::Mode::Play);
    const std::vector<sim::Strategy> strategies = {sim::Strategy::Shopper, sim::Strategy::Greedy};
    EXPECT_EQ(p.options->strategies, strategies);
    // freq_vip was given as 2 and later as 3: the later value wins, but the key keeps its first
    // place, ahead of vip_accept.
    const std::vector<sim::Override> overrides = {{"freq_vip", "3"}, {"vip_accept", "0.5"}};
    EXPECT_EQ(p.options->overrides, overrides);
    // By default every strategy is compared and the jobs follow the cores.
    const sim::SimParse d = sim::ParseSimOptions({"--out", "/tmp/o"});
    ASSERT_TRUE(d.options) << d.message;
    // This count has to change along with the set of strategies.
    EXPECT_EQ(d.options->strategies.size(), 6u);
    // Zero stands for no fixed number of jobs. It cannot be asked for by hand, as the first test
    // has --jobs 0 refused.
    EXPECT_EQ(d.options->jobs, 0);
    const sim::SimParse m = sim::ParseSimOptions({"merge", "a", "b", "--out", "c"});
    ASSERT_TRUE(m.options) << m.message;
    EXPECT_EQ(m.options->mode, sim::SimOptions::Mode::Merge);
    EXPECT_EQ(m.options->inputs, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m.options->out, "c");
}

// The game itself takes a strategy and overrides only where they mean something.
TEST_F(SimCli, TheGameTakesAStrategyOnlyWithAutoplay) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string says;  // "" for accepted
    } rows[] = {
        {"a strategy with autoplay", {"--autoplay", "--strategy", "greedy"}, ""},
        {"a strategy without autoplay", {"--strategy", "greedy"}, "--strategy needs --autoplay"},
        {"an unknown strategy",
         {"--autoplay", "--strategy", "lucky"},
         "--strategy: expected one of greedy, fair"},
        {"worker lines without autoplay", {"--sim-lines"}, "--sim-lines needs --autoplay"},
        {"an override", {"--set", "ad_on=0", "--set", "brain_refuse_base=0.1"}, ""},
        {"an unknown override", {"--set", "x=1"}, "unknown key 'x'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseResult r = ParseAppOptions(row.args);
        if (row.says.empty()) {
            EXPECT_TRUE(r.options) << r.message;
        } else {
            EXPECT_FALSE(r.options);
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_NE(r.message.find(row.says), std::string::npos) << r.message;
        }
    }
    const ParseResult plain = ParseAppOptions({"--autoplay"});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->strategy, sim::Strategy::Fair);
    EXPECT_TRUE(plain.options->overrides.empty());
    EXPECT_FALSE(plain.options->simLines);
}

// What would fail every worker is found before the first one starts, with one line.
TEST_F(SimCli, ARunThatCannotWorkStopsBeforeAnyWorkerStarts) {
    const std::string d = m_dir.string();
    // A worker that leaves a mark: none may start.
    const std::string worker = d + "/worker.sh", mark = d + "/started";
    // The script creates the mark file when it is run, so a missing mark shows that no worker got
    // going. The temporary stream closes at the end of the statement, so the script is complete
    // before anything could run it.
    std::ofstream(worker) << "#!/bin/sh\ntouch " << mark << "\n";
    // Others may read and run the script; without that, the row run as nobody could not start it
    // and the missing mark would prove nothing.
    fs::permissions(worker, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(m_dir / "locked");
    // No one gets write permission here. The folder stays empty, so TearDown can still remove it:
    // that takes write permission on the parent, not on the folder itself.
    fs::permissions(m_dir / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
    // Opened to all so that the nobody user can reach the locked folder and could also create the
    // mark beside it.
    fs::permissions(m_dir, fs::perms::all);
    fs::create_directories(m_dir / "no-catalogue");
    // Root writes anywhere: the locked folder is tried as nobody.
    const std::string asNobody =
        ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const struct {
        const char* name;
        std::string command;
        int code;
        std::string says;
    } rows[] = {
        {"an output folder that cannot be written",
         asNobody + DW_DEALWICK_EXE " sim --players 2 --trades 1 --out " + d + "/locked", 2,
         "dealwick sim: --out: '" + d + "/locked' is not writable: Permission denied"},
        {"resources without a catalogue",
         "DEALWICK_RESOURCES=" + d +
             "/no-catalogue " DW_DEALWICK_EXE " sim --players 2 --trades 1 --out " + d + "/run",
         1,
         "dealwick sim: the resources in " + d +
             "/no-catalogue are unusable: catalogue: only 0 "
             "toys loaded"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The worker setting goes first, where the shell reads it as an environment assignment;
        // the second row's own DEALWICK_RESOURCES assignment may then follow it.
        const ProgramRun r = RunProgram("DW_SIM_WORKER=" + worker + " " + row.command);
        EXPECT_EQ(r.code, row.code) << r.err;
        const std::vector<std::string> lines = SplitLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind(row.says, 0), 0u) << lines[0];
        EXPECT_FALSE(fs::exists(mark)) << "a worker started";
    }
}

// --list-settings names every key --set takes, with its default and meaning.
TEST_F(SimCli, TheListOfSettingsNamesEveryKeyWithItsDefault) {
    const ProgramRun r = RunProgram(DW_DEALWICK_EXE " sim --list-settings");
    ASSERT_EQ(r.code, 0) << r.err;
    // The space at the end closes the value, so freq_vip=40 would not pass for freq_vip=4. The
    // line break put in front ties the match to the start of a line, the first line included.
    for (const char* line :
         {"freq_vip=4 ", "first_ad=30 ", "freq_ad=20 ", "ad_on=1 ", "brain_refuse_base=0.05 ",
          "brain_accept_base=0.25 ", "brain_accept_per_factor=0.25 ", "vip_accept=0.01 "})
        EXPECT_NE(("\n" + r.out).find(std::string("\n") + line), std::string::npos) << line << "\n"
                                                                                    << r.out;
    // The keys come from the program's own table, so a setting added there is covered without a
    // change here; its default is not checked.
    for (const sim::KnownSetting& k : sim::KnownSettings())
        EXPECT_NE(("\n" + r.out).find("\n" + k.key + "="), std::string::npos) << k.key;
}

// A shard is the slice of seeds the shard rule gives: the slices cover every player once.
TEST(SimShard, TheShardsOfARunCoverEverySeedOnce) {
    // The first pair is written out because the bare braces after it have no type to deduce from.
    // The cases are an uneven split, one player to a shard, an even split and a single shard.
    for (const auto& [players, shards] : {std::pair{10, 3}, {7, 7}, {200, 10}, {5, 1}}) {
        SCOPED_TRACE(std::to_string(players) + " players in " + std::to_string(shards));
        // The seed the next shard must start with; a gap or overlap between shards shows up as a
        // mismatch.
        uint32_t next = 5;
        for (int i = 1; i <= shards; ++i) {
            const auto [seed, count] = sim::ShardOf(5, players, i, shards);
            EXPECT_EQ(seed, next);
            // Sizes differ by at most one: 10 players in 3 shards get 3 or 4 each.
            EXPECT_GE(count, players / shards);
            EXPECT_LE(count, players / shards + 1);
            next = seed + static_cast<uint32_t>(count);
        }
        // With 10 players from seed 5 the last shard has to end at seed 14, which leaves next at
        // 15.
        EXPECT_EQ(next, 5u + static_cast<uint32_t>(players));
    }
    const sim::SimParse p = sim::ParseSimOptions(
        {"--players", "10", "--seed", "1", "--shard", "2/3", "--out", "/tmp/o"});
    ASSERT_TRUE(p.options) << p.message;
    // The parsed options already describe the shard alone. Shard 1 takes seeds 1 to 3, so shard 2
    // starts at 4 with three players, and shard 3 has the four left, 7 to 10.
    EXPECT_EQ(p.options->seed, 4u);
    EXPECT_EQ(p.options->players, 3);
}

}  // namespace
