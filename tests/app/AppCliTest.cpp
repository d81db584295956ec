#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

TEST(AppCli, AdOptionsAreCheckedAndRead) {
    const std::vector<std::vector<std::string>> bad = {
        {"--ads", "cloud"},
        {"--ads", "local", "--ad-fill", "1.5"},
        {"--ads", "local", "--ad-delay", "-1"},
        {"--ad-fill", "0.5"},  // a fill without the local network
        {"--ads", "none", "--ad-delay", "2"},
        {"--autoplay-videos"},  // nothing to watch them without autoplay
    };
    for (const auto& args : bad) {
        ParseResult r = ParseAppOptions(args);
        EXPECT_FALSE(r.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    }
    ParseResult plain = ParseAppOptions({"--headless"});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->ads, "none");
    EXPECT_FALSE(plain.options->autoplayVideos);
    ParseResult ok = ParseAppOptions({"--ads", "local", "--ad-fill", "0.25", "--ad-delay", "3",
                                      "--autoplay", "--autoplay-videos"});
    ASSERT_TRUE(ok.options) << ok.message;
    EXPECT_EQ(ok.options->ads, "local");
    EXPECT_FLOAT_EQ(ok.options->adFill, 0.25f);
    EXPECT_FLOAT_EQ(ok.options->adDelay, 3.0f);
    EXPECT_TRUE(ok.options->autoplayVideos);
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

}  // namespace
