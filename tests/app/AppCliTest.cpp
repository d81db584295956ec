/*
 * Runs the built game through a shell and checks what a script would see: the exit code, both
 * output streams and the files left behind. Where the parsed values themselves matter,
 * ParseAppOptions is called in-process instead. Each test works in its own folder, and the default
 * data directory is redirected into it, so a run without --data-dir stays there as well. The tests
 * tell apart exit code 2 for a refused command line, 1 for a run that could not deliver what was
 * asked, and 0 for success.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunProgram.h"
#include "app/AppOptions.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, gone afterwards.
class AppCli : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time in different folders.
    // The folder is still removed first, because a process that was killed never reached TearDown
    // and its id can come round again.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("dw_app_cli_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // GoogleTest calls this after a failed ASSERT or a skip in the test body too, so the folder
    // goes in those cases as well.
    void TearDown() override { fs::remove_all(m_dir); }

    // The game with arguments, its default data directory kept inside the test's folder.
    ProgramRun Run(const std::string& args) {
        // DW_DEALWICK_EXE has to be a string literal, since it is joined to its neighbours at
        // compile time. The shell reads the line, so the leading assignment sets the variable for
        // this one command, and '' within args arrives as an empty argument.
        return RunProgram("XDG_DATA_HOME=" + m_dir.string() + "/home " DW_DEALWICK_EXE " " + args);
    }

    fs::path m_dir;
};

// Each row is one run of the program that must be refused before it does anything. A new option
// check needs just a new row with its arguments and a telling piece of its message.
TEST_F(AppCli, ABadCommandLineGetsOneShortLineAndExitCodeTwo) {
    const std::string d = m_dir.string();
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before a row uses it as a data directory or as the parent of one.
    std::ofstream(d + "/file") << "not a folder";
    const struct {
        const char* name;
        std::string args;
        // A part of the error line, searched for anywhere in it, so the rest of the wording can
        // change without breaking the row.
        std::string says;
    } rows[] = {
        {"a word for a count", "--headless --trades abc",
         "--trades: expected a whole number ≥ 0, got 'abc'"},
        {"a negative count", "--headless --frames -3",
         "--frames: expected a whole number ≥ 0, got '-3'"},
        {"a fraction", "--headless --frames 1.5",
         "--frames: expected a whole number ≥ 0, got '1.5'"},
        {"a count too large", "--headless --frames 99999999999",
         "--frames: expected at most 2147483647"},
        {"a seed too large", "--headless --seed 4294967296", "--seed: expected at most 4294967295"},
        {"an empty seed", "--headless --seed ''", "--seed: expected a whole number ≥ 0, got ''"},
        {"a missing value", "--headless --frames", "--frames: needs a value"},
        {"an unknown option", "--headless --bogus", "--bogus"},
        {"a stray word", "--headless extra", "extra"},
        {"a bad window size", "--window 12x", "--window: expected WxH"},
        {"an empty data directory", "--headless --data-dir ''",
         "--data-dir: expected a directory, got ''"},
        {"a data directory that is a file", "--headless --data-dir " + d + "/file",
         "Not a directory"},
        {"a data directory under a file", "--headless --data-dir " + d + "/file/sub",
         "Not a directory"},
        {"a data directory that is a device", "--headless --data-dir /dev/null", "Not a directory"},
        {"a data directory that cannot be made", "--headless --data-dir /proc/dealwick",
         "--data-dir: cannot use '/proc/dealwick'"},
        {"a screenshot without its frame", "--screenshot " + d + "/a.png",
         "--screenshot needs --at-frame N"},
        {"a frame without a screenshot", "--at-frame 3", "--at-frame needs --screenshot FILE"},
        {"a screenshot of a headless run", "--headless --screenshot " + d + "/a.png --at-frame 1",
         "needs a window"},
        {"an empty screenshot path", "--screenshot '' --at-frame 1",
         "--screenshot: expected a file name"},
        {"a screenshot in a missing folder", "--screenshot " + d + "/no/a.png --at-frame 1",
         "cannot write '" + d + "/no/a.png': its folder does not exist"},
        {"a screenshot that is a folder", "--screenshot " + d + " --at-frame 1", "it is a folder"},
        {"an unknown ad network", "--headless --ads cloud",
         "--ads: expected none or local, got 'cloud'"},
        {"a fill above one", "--headless --ads local --ad-fill 1.5",
         "--ad-fill: expected a number from 0 to 1, got '1.5'"},
        {"a negative delay", "--headless --ads local --ad-delay -1",
         "--ad-delay: expected a number from 0 to 3600"},
        {"a fill without the local network", "--headless --ad-fill 0.5",
         "--ad-fill and --ad-delay need --ads local"},
        {"a plain http folder elsewhere", "--headless --promo-base http://a.org/f/",
         "--promo-base: refused plain http:// to 'a.org': only https:// leaves 127.0.0.1"},
        {"a folder that is a local path", "--headless --promo-base /tmp/f",
         "--promo-base: refused address '/tmp/f': only https:// or http://127.0.0.1"},
        {"a port past 65535", "--headless --promo-base http://127.0.0.1:99999/",
         "--promo-base: refused address '127.0.0.1:99999': the port is not a number from 1 to "
         "65535"},
        {"an option given twice", "--headless --frames 5 --frames 6",
         "--frames: given more than once"},
        {"a value of 128 KB", "--headless --seed " + std::string(100 * 1024, '9'),
         "--seed: expected at most 4294967295, got '999999999"},
        {"videos without autoplay", "--headless --autoplay-videos",
         "--autoplay-videos needs --autoplay"},
        {"a screenshot past the last frame",
         "--frames 10 --screenshot " + d + "/a.png --at-frame 30",
         "--at-frame 30 comes after the last frame"},
        {"a recording of a headless run", "--headless --record " + d + "/a.mp4",
         "--record needs a window; drop --headless"},
        {"a recording that is not an MP4", "--record " + d + "/a.avi",
         "--record: expected a file name ending in .mp4, got '"},
        {"a recording named only by its ending", "--record .mp4", "ending in .mp4"},
        {"a recording in a missing folder", "--record " + d + "/no/a.mp4",
         "--record: cannot write '" + d + "/no/a.mp4': its folder does not exist"},
        {"a recording that is a folder", "--record " + d + "/folder.mp4", "it is a folder"},
        {"a recording length without a recording", "--record-seconds 3",
         "--record-seconds needs --record FILE.mp4"},
        {"a recording of no length", "--record " + d + "/a.mp4 --record-seconds 0",
         "--record-seconds: expected a number from 0.1 to 86400, got '0'"},
        {"a page the game does not have", "--open-page x",
         "--open-page: no page 'x'; pages: settings, shop, more-toys,"},
    };
    // The name ends in .mp4 on purpose: the row using it must get past the check of the ending to
    // reach the one for a folder. It has to exist before the loop starts.
    fs::create_directories(m_dir / "folder.mp4");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts a new process, so nothing but the files in the test's folder carries
        // over from one row to the next.
        const ProgramRun r = Run(row.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        const std::vector<std::string> lines = SplitLines(r.err);
        // An ASSERT, since lines[0] is read next and must exist. A failure here ends the whole
        // test, so the rows after it do not run.
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_NE(lines[0].find(row.says), std::string::npos) << lines[0];
        // Short, but for the paths the user typed and the start of a value cut short.
        const std::string shortened =
            std::regex_replace(std::regex_replace(lines[0], std::regex(d), "D"),
                               std::regex(R"('[^']*\.\.\.' \(\d+ bytes\))"), "V");
        // The very long seed fits only if its message quotes just the start, ending in ...' and a
        // byte count, which the second pattern turns into V. The size is in bytes, so a ≥ counts
        // as three in UTF-8.
        EXPECT_LT(shortened.size(), 100u) << lines[0];
        // All rows share the folder, so once one run makes it, the later rows fail here too; the
        // first row reported is the one to look at.
        EXPECT_FALSE(fs::exists(m_dir / "home")) << "a refused run made the default data directory";
    }
}

// The option values are checked in-process; --help and --version need the real program, because
// the stream they print to is part of the promise.
TEST_F(AppCli, GoodOptionsAreReadAndHelpGoesToStandardOutput) {
    // The seed is the largest accepted one, 4294967295 or 2^32 - 1; the table of refused command
    // lines holds the next number, 4294967296.
    ParseResult ok = ParseAppOptions(
        {"--headless", "--frames", "5", "--seed", "4294967295", "--window", "600x800"});
    // options is empty when parsing fails, so this must stop the test before the lines below
    // dereference it.
    ASSERT_TRUE(ok.options) << ok.message;
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->frames, 5);
    EXPECT_TRUE(ok.options->seedGiven);
    EXPECT_EQ(ok.options->seed, 4294967295u);
    EXPECT_EQ(ok.options->windowWidth, 600);
    EXPECT_EQ(ok.options->ads, "none") << "no ads unless asked for";
    EXPECT_FALSE(ok.options->autoplayVideos);
    EXPECT_EQ(ok.options->promoBase, "") << "no cross-promotion requests unless asked for";
    ParseResult promo = ParseAppOptions({"--promo-base", "https://files.example/promo"});
    ASSERT_TRUE(promo.options) << promo.message;
    // The address was given without a final slash and comes back with one.
    EXPECT_EQ(promo.options->promoBase, "https://files.example/promo/");
    // --ads local has to be among these, as --ad-fill and --ad-delay are refused without it.
    ParseResult ads = ParseAppOptions({"--ads", "local", "--ad-fill", "0.25", "--ad-delay", "3",
                                       "--autoplay", "--autoplay-videos"});
    ASSERT_TRUE(ads.options) << ads.message;
    EXPECT_EQ(ads.options->ads, "local");
    EXPECT_FLOAT_EQ(ads.options->adFill, 0.25f);
    EXPECT_FLOAT_EQ(ads.options->adDelay, 3.0f);
    // The smallest positive float is about 1.4e-45, so 1e-50 becomes 0 as a float. Conversions may
    // report that as a range error, which must not turn into a refusal.
    ParseResult tiny = ParseAppOptions({"--ads", "local", "--ad-fill", "1e-50"});
    ASSERT_TRUE(tiny.options) << "a fill too small for a float is still from 0 to 1";
    EXPECT_EQ(tiny.options->adFill, 0.0f);
    EXPECT_TRUE(ads.options->autoplayVideos);
    const ProgramRun help = Run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("dealwick sim merge RUN... --out DIR"), std::string::npos)
        << "the help names the balancing runs' commands";
    EXPECT_EQ(help.err, "");
    // The version is the project's, with the commit when built from a checkout.
    static const std::regex version(
        R"(^dealwick \d+\.\d+\.\d+( \(commit [0-9a-f]{7,}(-dirty)?\))?\n$)");
    // Both spellings must print the same form. For example, "dealwick 1.2.0 (commit
    // 3f9a1c2-dirty)" and a newline match, while a commit of six hex digits would not.
    for (const char* args : {"--version", "sim --version"}) {
        SCOPED_TRACE(args);
        const ProgramRun r = Run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(std::regex_match(r.out, version)) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// The log's info lines are for whoever asks for them: a plain run's standard error stays
// empty unless something went wrong.
TEST_F(AppCli, OnlyAVerboseRunTellsWhatTheGameDoesOnStandardError) {
    // Both runs share the seed so that their trades can be compared, and each gets its own data
    // directory so that the second does not start from what the first one saved.
    const std::string args = "--headless --autoplay --seed 5 --trades 1 --data-dir ";
    const ProgramRun plain = Run(args + m_dir.string() + "/plain");
    const ProgramRun verbose = Run(args + m_dir.string() + "/verbose --verbose");
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(verbose.out, plain.out) << "the log never changes what is played";
    EXPECT_NE(verbose.err.find("[Singleton] An instance of"), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.err.find("ShouldGetNewAd"), std::string::npos) << verbose.err;
}

// Each page --help offers opens once the home page is up, and the run goes on to its end.
TEST_F(AppCli, EveryPageOpenPageNamesOpensAfterTheHomePage) {
    const ParseResult docs = ParseAppOptions({"--help"});
    // The names are searched for from this position on, so a word like "shop" earlier in the help
    // text does not count as listing the page.
    const size_t at = docs.message.find("--open-page NAME");
    ASSERT_NE(at, std::string::npos) << docs.message;
    for (const char* name :
         {"settings", "shop", "more-toys", "unlock", "vip", "vip-tap", "pause"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(docs.message.find(name, at), std::string::npos) << "--help lists it";
        // --verbose is needed because the line looked for below is a log line, which a plain run
        // does not print. A data directory for each page keeps one page's saved state out of the
        // next run.
        const ProgramRun r = Run(std::string("--headless --frames 400 --verbose --open-page ") +
                                 name + " --data-dir " + (m_dir / name).string());
        EXPECT_EQ(r.code, 0) << r.err;
        // The word "opened" directly after the name keeps the pages apart: "vip opened" is not
        // found in "vip-tap opened".
        EXPECT_NE(r.err.find(std::string("--open-page: ") + name + " opened"), std::string::npos)
            << r.err;
    }
}

TEST_F(AppCli, HeadlessRunLeavesTheStoreInTheDataDirAndPrintsNothing) {
    // The data folder does not exist yet, so the run has to make it. Without --autoplay no trade
    // is played, which is why standard output must stay empty.
    const ProgramRun r = Run("--headless --frames 120 --data-dir " + m_dir.string() + "/data");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(fs::exists(m_dir / "data" / "prefs.sqlite"));
}

// Only the per-trade lines and the summary reach standard output, so a script can read them
// through a pipe; the log lines go to standard error.
TEST_F(AppCli, StandardOutputHoldsOnlyWhatAScriptReads) {
    // Kept as one string because it runs twice, once into a pipe and once alone. Both runs use the
    // same data directory, so the second starts with what the first left there, and it must still
    // print its two trades.
    const std::string game = "XDG_DATA_HOME=" + m_dir.string() +
                             "/home " DW_DEALWICK_EXE
                             " --headless --verbose --autoplay --seed 5 --trades 2 --data-dir " +
                             m_dir.string() + "/data";
    // The pipe carries standard output alone, so grep counts the trade lines while the log still
    // arrives in piped.err. The exit code would be grep's, not the game's, and is not looked at.
    const ProgramRun piped = RunProgram(game + " | grep -c '^trade='");
    EXPECT_EQ(piped.out, "2\n");
    EXPECT_NE(piped.err, "") << "the log lines should be on standard error";
    const ProgramRun r = RunProgram(game);
    static const std::regex scriptLine(R"(^(trade=\d+ outcome=\w+ gave=.*|summary: trades=.*)$)");
    const std::vector<std::string> lines = SplitLines(r.out);
    // Two trades give two trade lines, and the summary makes three.
    EXPECT_EQ(lines.size(), 3u) << r.out;
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, scriptLine)) << line;
    // The reverse check: no line meant for scripts may turn up among the log lines.
    for (const std::string& line : SplitLines(r.err))
        EXPECT_FALSE(std::regex_match(line, scriptLine)) << line;
}

// A screenshot that was asked for and not taken fails the run; one that was taken does not.
TEST_F(AppCli, AScreenshotThatWasNotWrittenFailsTheRun) {
    const std::string shot = (m_dir / "shot.png").string();
    const std::string data = " --data-dir " + m_dir.string() + "/data";
    // No trade: the run ends once the start-up reaches the game, long before that frame.
    const ProgramRun early = Run("--trades 0 --screenshot " + shot + " --at-frame 5000" + data);
    // The command line is valid, so the code is 1 and not the 2 of a refused one.
    EXPECT_EQ(early.code, 1) << early.err;
    EXPECT_NE(early.err.find("no screenshot was written"), std::string::npos) << early.err;
    // This also shows that the path is still free, so a file found there at the end comes from the
    // second run.
    EXPECT_FALSE(fs::exists(shot));
    const ProgramRun r = Run("--frames 5 --screenshot " + shot + " --at-frame 3" + data);
    // Without a display the game falls back to a headless run. That case still has to fail with
    // code 1, and the skip then leaves the test before the checks that need a picture.
    if (r.err.find("no window could be opened") != std::string::npos) {
        EXPECT_EQ(r.code, 1) << "a run that fell back to headless cannot take the screenshot";
        GTEST_SKIP() << "no window on this machine";
    }
    EXPECT_EQ(r.code, 0) << r.err;
    // file_size throws when the file is missing, so a missing screenshot fails the test just as an
    // empty one does.
    EXPECT_GT(fs::file_size(shot), 0u);
}

// --stats measures and nothing more: the same run prints the same lines, then one line of
// frame costs after the summary.
TEST_F(AppCli, StatsFollowTheSummaryAndLeaveTheTradesAsTheyWere) {
    // The same seed makes the trades comparable, and separate data directories let both runs start
    // from nothing.
    const std::string args = "--headless --autoplay --trades 1 --seed 2 --data-dir ";
    const ProgramRun plain = Run(args + m_dir.string() + "/plain");
    const ProgramRun measured = Run(args + m_dir.string() + "/measured --stats");
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(measured.code, 0) << measured.err;
    // The measured output must begin with the whole plain output. Stopping here also protects the
    // substr below, which throws if the measured output is the shorter one.
    ASSERT_EQ(measured.out.compare(0, plain.out.size(), plain.out), 0) << measured.out;
    // What is left after the shared part has to be exactly the line of costs.
    const std::vector<std::string> extra = SplitLines(measured.out.substr(plain.out.size()));
    ASSERT_EQ(extra.size(), 1u) << measured.out;
    // sscanf returns 4 only if every label matches in this order and a number follows each one, so
    // renaming or reordering a field in the game's output fails the test.
    int frames = 0;
    double perFrame = 0, p99 = 0, tradesPerS = 0;
    ASSERT_EQ(std::sscanf(extra[0].c_str(),
                          "frames=%d cpu_us_per_frame=%lf p99_frame_us=%lf trades_per_cpu_s=%lf",
                          &frames, &perFrame, &p99, &tradesPerS),
              4)
        << extra[0];
    // Times differ between machines and runs, so the checks ask only for values above zero and set
    // no limits.
    EXPECT_GT(frames, 0);
    EXPECT_GT(perFrame, 0.0);
    EXPECT_GT(tradesPerS, 0.0);
}

}  // namespace
