#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

// What a seeded headless autoplay on a fresh data directory prints. Any change to the rules, the
// catalogue, the autoplay player or the order of random draws changes it: when a commit changes
// behaviour on purpose, it updates this value (the failure prints the new one and the lines) and
// says so in its message. A change that was meant to keep behaviour must leave it alone.
constexpr uint64_t kGoldenHash = 0x2d6e0f3da5d71e19ull;
constexpr const char* kArgs = "--headless --autoplay --trades 5 --seed 3";

// FNV-1a: small, and the same on every build and platform.
uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

TEST(AppGolden, ASeededAutoplayPrintsTheRecordedTrades) {
    const fs::path dir = fs::temp_directory_path() / ("dw_golden_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const ProgramRun r = RunDealwick(std::string(kArgs) + " --data-dir " + dir.string());
    const std::string& out = r.out;
    fs::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.err;
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llxull", static_cast<unsigned long long>(Fnv1a(out)));
    EXPECT_EQ(Fnv1a(out), kGoldenHash)
        << "dealwick " << kArgs << " now prints (hash " << hex << "):\n"
        << out;
}

}  // namespace
