/*
 * Calls ParseAppOptions directly on argument lists built here and checks the ParseResult it hands
 * back. A refused line must carry no options, exit code 2 and one exact message; an accepted line
 * must carry options, whose fields are then compared with what was typed. Asking for help or the
 * version is the third outcome: exit code 0, with the answer in the same message field. Each call
 * gets its own argument list, so no case leans on one before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/sim/Overrides.h"
#include "app/sim/Strategy.h"

namespace {

// Each refusal of the game's command line, word for word: a person reads these lines, and
// scripts may match them, so a change of wording is a change someone has to mean.
TEST(AppOptionMessages, EveryRefusalReadsWordForWordAndExitsWithTwo) {
    // Options that need a partner are given it when another fault is meant: --at-frame x comes
    // with --screenshot, so the bad number is what gets refused. Numeric limits are probed just
    // outside the range: 2147483648 and 4294967296 are one past the largest int and 32-bit
    // unsigned value, and 63 and 8193 lie on either side of 64 to 8192. The array takes its size
    // from the rows, so a new refusal needs only a new row.
    const struct {
        const char* name;
        // Already split into words and without the program's name, so an empty string can stand
        // for an empty value, as in the --seed row.
        std::vector<std::string> args;
        // A std::string, since two rows are joined at run time with sim::StrategyNames() and
        // sim::KnownOverrideKeys(). A new strategy or key therefore changes those expectations by
        // itself; the words around the lists stay fixed.
        std::string message;
    } rows[] = {
        {"a word for a count",
         {"--trades", "abc"},
         "dealwick: --trades: expected a whole number ≥ 0, got 'abc'"},
        {"a negative frame count",
         {"--frames", "-3"},
         "dealwick: --frames: expected a whole number ≥ 0, got '-3'"},
        {"a signed count",
         {"--frames", "+3"},
         "dealwick: --frames: expected a whole number ≥ 0, got '+3'"},
        {"a count past an int",
         {"--frames", "2147483648"},
         "dealwick: --frames: expected at most 2147483647, got '2147483648'"},
        {"a capture frame that is no number",
         {"--at-frame", "x", "--screenshot", "a.png"},
         "dealwick: --at-frame: expected a whole number ≥ 0, got 'x'"},
        {"a seed past 32 bits",
         {"--seed", "4294967296"},
         "dealwick: --seed: expected at most 4294967295, got '4294967296'"},
        {"an empty seed", {"--seed", ""}, "dealwick: --seed: expected a whole number ≥ 0, got ''"},
        {"a window without a height",
         {"--window", "12x"},
         "dealwick: --window: expected WxH between 64 and 8192, got '12x'"},
        {"a window too small",
         {"--window", "63x100"},
         "dealwick: --window: expected WxH between 64 and 8192, got '63x100'"},
        {"a window too large",
         {"--window", "100x8193"},
         "dealwick: --window: expected WxH between 64 and 8192, got '100x8193'"},
        {"a window with more after it",
         {"--window", "100x100p"},
         "dealwick: --window: expected WxH between 64 and 8192, got '100x100p'"},
        {"a window split by another letter",
         {"--window", "100y100"},
         "dealwick: --window: expected WxH between 64 and 8192, got '100y100'"},
        {"an unknown ad network",
         {"--ads", "cloud"},
         "dealwick: --ads: expected none or local, got 'cloud'"},
        {"a fill without the local network",
         {"--ad-fill", "0.5"},
         "dealwick: --ad-fill and --ad-delay need --ads local"},
        {"a delay with no network",
         {"--ads", "none", "--ad-delay", "2"},
         "dealwick: --ad-fill and --ad-delay need --ads local"},
        {"a fill above one",
         {"--ads", "local", "--ad-fill", "1.5"},
         "dealwick: --ad-fill: expected a number from 0 to 1, got '1.5'"},
        {"a fill that is no number",
         {"--ads", "local", "--ad-fill", "half"},
         "dealwick: --ad-fill: expected a number from 0 to 1, got 'half'"},
        {"a fill that is not a number at all",
         {"--ads", "local", "--ad-fill", "nan"},
         "dealwick: --ad-fill: expected a number from 0 to 1, got 'nan'"},
        {"a negative delay",
         {"--ads", "local", "--ad-delay", "-1"},
         "dealwick: --ad-delay: expected a number from 0 to 3600, got '-1'"},
        {"a delay past an hour",
         {"--ads", "local", "--ad-delay", "3601"},
         "dealwick: --ad-delay: expected a number from 0 to 3600, got '3601'"},
        {"a cross-promotion folder on a local path",
         {"--promo-base", "/tmp/f"},
         "dealwick: --promo-base: refused address '/tmp/f': only https:// or http://127.0.0.1 is "
         "fetched"},
        {"videos without autoplay",
         {"--autoplay-videos"},
         "dealwick: --autoplay-videos needs --autoplay"},
        {"an unknown strategy",
         {"--autoplay", "--strategy", "lucky"},
         "dealwick: --strategy: expected one of " + sim::StrategyNames() + ", got 'lucky'"},
        {"a strategy without autoplay",
         {"--strategy", "greedy"},
         "dealwick: --strategy needs --autoplay"},
        {"worker lines without autoplay",
         {"--sim-lines"},
         "dealwick: --sim-lines needs --autoplay"},
        {"a setting without a value",
         {"--set", "freq_vip"},
         "dealwick: --set: expected KEY=VALUE, got 'freq_vip'"},
        {"an unknown setting",
         {"--set", "x=1"},
         "dealwick: --set: unknown key 'x'; known keys: " + sim::KnownOverrideKeys()},
        {"an empty data directory",
         {"--data-dir", ""},
         "dealwick: --data-dir: expected a directory, got ''"},
        {"an empty screenshot path",
         {"--screenshot", "", "--at-frame", "1"},
         "dealwick: --screenshot: expected a file name, got ''"},
        {"a screenshot without its frame",
         {"--screenshot", "a.png"},
         "dealwick: --screenshot needs --at-frame N"},
        {"a frame without a screenshot",
         {"--at-frame", "3"},
         "dealwick: --at-frame needs --screenshot FILE"},
        {"a screenshot of a headless run",
         {"--headless", "--screenshot", "a.png", "--at-frame", "1"},
         "dealwick: --screenshot needs a window; drop --headless"},
        {"a screenshot past the last frame",
         {"--frames", "10", "--screenshot", "a.png", "--at-frame", "030"},
         "dealwick: --at-frame 030 comes after the last frame (--frames 10): no screenshot would "
         "be written"},
        {"a screenshot of a run of no frames",
         {"--frames", "0", "--screenshot", "a.png", "--at-frame", "0"},
         "dealwick: --at-frame 0 comes after the last frame (--frames 0): no screenshot would be "
         "written"},
        {"a recording of a headless run",
         {"--headless", "--record", "a.mp4"},
         "dealwick: --record needs a window; drop --headless"},
        {"a recording that is not an MP4",
         {"--record", "a.avi"},
         "dealwick: --record: expected a file name ending in .mp4, got 'a.avi'"},
        {"a recording named only by its ending",
         {"--record", ".MP4"},
         "dealwick: --record: expected a file name ending in .mp4, got '.MP4'"},
        {"a recording length without a recording",
         {"--record-seconds", "3"},
         "dealwick: --record-seconds needs --record FILE.mp4"},
        {"a recording of no length",
         {"--record", "a.mp4", "--record-seconds", "0"},
         "dealwick: --record-seconds: expected a number from 0.1 to 86400, got '0'"},
        {"a recording past a day",
         {"--record", "a.mp4", "--record-seconds", "86401"},
         "dealwick: --record-seconds: expected a number from 0.1 to 86400, got '86401'"},
    };
    // The checks inside are EXPECT, not ASSERT, so one run reports every row whose wording
    // changed.
    for (const auto& row : rows) {
        // The trace lasts until the end of this pass, so a failure names its own row and not an
        // earlier one.
        SCOPED_TRACE(row.name);
        const ParseResult r = ParseAppOptions(row.args);
        // A refusal must leave options empty, so that no caller can start from a half-read command
        // line.
        EXPECT_FALSE(r.options);
        // The code 2 keeps a refusal apart from help and version, which end with 0.
        EXPECT_EQ(r.exitCode, 2);
        // The whole string is compared, so a trailing newline or a second complaint after the
        // first would fail too.
        EXPECT_EQ(r.message, row.message);
    }
}

// The values the checks let through arrive as the game reads them.
TEST(AppOptionMessages, AcceptedValuesArriveAsTyped) {
    // One line that satisfies every pairing at once: --at-frame with --screenshot, --ad-fill and
    // --ad-delay with --ads local, --strategy with --autoplay. Frame 10 also lies within the 42
    // frames of the run. Taking out one partner would have the whole line refused, and none of the
    // values below would be checked.
    const ParseResult r = ParseAppOptions({"--frames",
                                           "0042",
                                           "--trades",
                                           "0",
                                           "--seed",
                                           "007",
                                           "--window",
                                           "64X8192",
                                           "--screenshot",
                                           "a.png",
                                           "--at-frame",
                                           "010",
                                           "--ads",
                                           "local",
                                           "--ad-fill",
                                           "0",
                                           "--ad-delay",
                                           "3600",
                                           "--autoplay",
                                           "--strategy",
                                           "greedy",
                                           "--set",
                                           "freq_vip=2",
                                           "--promo-base",
                                           "http://127.0.0.1:8000/p",
                                           "--data-dir",
                                           "d"});
    // This has to be an ASSERT, as the next line dereferences options; the parser's message then
    // tells why the line was refused.
    ASSERT_TRUE(r.options) << r.message;
    const AppOptions& o = *r.options;
    // Read as octal, 0042 would give 34, and the 010 of --at-frame would give 8 instead of 10.
    EXPECT_EQ(o.frames, 42) << "leading zeros are decimal, never octal";
    EXPECT_EQ(o.trades, 0);
    // The value 007 is 7 in either base, so this shows only that a seed may have leading zeros.
    EXPECT_EQ(o.seed, 7u);
    // The seed's value alone can't tell a typed seed from a default one, hence the separate flag;
    // the empty command line below expects it to be false.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.atFrame, 10);
    // Typed as 64X8192: a capital X separates the sizes too, and both ends of the range 64 to 8192
    // are allowed.
    EXPECT_EQ(o.windowWidth, 64);
    EXPECT_EQ(o.windowHeight, 8192);
    // Plain equality is enough here, because 0 and 3600 are exact in a float. They are the lowest
    // fill and the longest delay allowed.
    EXPECT_EQ(o.adFill, 0.0f);
    EXPECT_EQ(o.adDelay, 3600.0f);
    EXPECT_EQ(o.strategy, sim::Strategy::Greedy);
    ASSERT_EQ(o.overrides.size(), 1u);
    EXPECT_EQ(o.promoBase, "http://127.0.0.1:8000/p/");
    EXPECT_EQ(o.dataDir, "d");

    // The ending may be in mixed case as long as a name stands before it; .MP4 by itself is among
    // the refusals above.
    const ParseResult rec =
        ParseAppOptions({"--record", "run.Mp4", "--record-seconds", "0.5", "--frames", "100"});
    ASSERT_TRUE(rec.options) << rec.message;
    // Nothing on this line asks for fixed steps; they follow from recording.
    EXPECT_TRUE(rec.options->fixedStep) << "a video's frames each last 1/60 s";
    // Half a second at 60 frames a second makes 30 frames. That is fewer than the 100 given with
    // --frames, so the run's own limit must drop to 30 as well.
    EXPECT_EQ(rec.options->recordFrames, 30);
    EXPECT_EQ(rec.options->frames, 30) << "the shorter of the two ends the run";
    // An empty command line is valid and shows the defaults.
    const ParseResult unseeded = ParseAppOptions({});
    ASSERT_TRUE(unseeded.options);
    EXPECT_FALSE(unseeded.options->seedGiven);
    // The value -1 means that no --frames was given. It can't be typed, since negative counts are
    // refused, and it differs from 0, which is a run of no frames.
    EXPECT_EQ(unseeded.options->frames, -1);
}

// Help and the version are answered whatever else the line holds, a bad value included.
TEST(AppOptionMessages, AskingForHelpOrTheVersionWinsOverABadValue) {
    // The bad value comes before --help, so a parser that stopped at the first fault would answer
    // with a refusal and exit code 2.
    const ParseResult help = ParseAppOptions({"--frames", "x", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // One option's name is enough to recognise the help, which leaves the rest of its text free to
    // change.
    EXPECT_NE(help.message.find("--headless"), std::string::npos) << help.message;
    EXPECT_EQ(help.message.find("Needs:"), std::string::npos)
        << "each option's own words say what it needs";
    // A 1x1 window is below the minimum of 64 and would be refused without --version.
    const ParseResult version = ParseAppOptions({"--window", "1x1", "--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the number after it open.
    EXPECT_EQ(version.message.rfind("dealwick ", 0), 0u) << version.message;
}

}  // namespace
