#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int code = -1;
    std::string out;
};

RunResult RunDealwick(const std::string& args) {
    const std::string cmd = std::string(DW_DEALWICK_EXE) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(AppCli, OptionErrorsAreOneLineWithExitCodeTwo) {
    const char* bad[][2] = {
        {"--frames", "abc"}, {"--frames", "-3"},        {"--bogus", ""},
        {"--window", "12x"}, {"--screenshot", "a.png"},
    };
    for (auto& b : bad) {
        std::vector<std::string> args{b[0]};
        if (*b[1]) args.emplace_back(b[1]);
        ParseResult r = ParseAppOptions(args);
        EXPECT_FALSE(r.options) << b[0] << " " << b[1];
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    }
    ParseResult ok =
        ParseAppOptions({"--headless", "--frames", "5", "--seed", "9", "--window", "600x800"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->frames, 5);
    EXPECT_TRUE(ok.options->seedGiven);
    EXPECT_EQ(ok.options->windowWidth, 600);
    ParseResult help = ParseAppOptions({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--headless"), std::string::npos);
}

TEST(AppCli, HeadlessRunLeavesTheStoreInTheDataDir) {
    const fs::path dir = fs::temp_directory_path() / ("dw_app_cli_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    RunResult r = RunDealwick("--headless --frames 120 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
    RunResult bad = RunDealwick("--headless --frames nope");
    EXPECT_EQ(bad.code, 2);
    fs::remove_all(dir);
}

TEST(AppCli, StatsFollowTheSummaryAndLeaveTheTradesAsTheyWere) {
    const fs::path dir = fs::temp_directory_path() / ("dw_app_stats_" + std::to_string(::getpid()));
    const std::string args = "--headless --autoplay --trades 1 --seed 2 --data-dir " + dir.string();
    fs::remove_all(dir);
    RunResult plain = RunDealwick(args);
    fs::remove_all(dir);
    RunResult measured = RunDealwick(args + " --stats");
    fs::remove_all(dir);
    ASSERT_EQ(plain.code, 0) << plain.out;
    ASSERT_EQ(measured.code, 0) << measured.out;
    // Everything up to the summary is the same run; the stats line comes last.
    ASSERT_EQ(measured.out.compare(0, plain.out.size(), plain.out), 0) << measured.out;
    const std::string last = measured.out.substr(plain.out.size());
    int frames = 0;
    double perFrame = 0, p99 = 0, tradesPerS = 0;
    ASSERT_EQ(std::sscanf(last.c_str(),
                          "frames=%d cpu_us_per_frame=%lf p99_frame_us=%lf trades_per_cpu_s=%lf",
                          &frames, &perFrame, &p99, &tradesPerS),
              4)
        << last;
    EXPECT_GT(frames, 0);
    EXPECT_GT(perFrame, 0.0);
    EXPECT_GT(tradesPerS, 0.0);
    EXPECT_EQ(last.back(), '\n');
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1) << last;
}

}  // namespace
