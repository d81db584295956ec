/*
 * Checks FrameHistogram against exact percentiles taken from a sorted copy of the same costs, then
 * runs FrameStats over real work and reads its printed line back. The histogram's costs are fixed
 * or come from a seeded generator, while FrameStats measures real time, so its test compares the
 * frame count exactly but the times only with zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "app/FrameHistogram.h"
#include "app/FrameStats.h"

namespace {

// The histogram's percentiles against the sorted costs themselves: never above the true one,
// and under it by less than the width of the bucket it lies in.
TEST(FrameHistogram, PercentilesMatchASortedReferenceWithinTheResolution) {
    struct Row {
        const char* name;
        // Takes the generator by reference so that each draw moves it on; a copy would repeat the
        // same cost in every frame.
        std::function<int64_t(std::mt19937&)> cost;
        int frames;
    };
    const std::vector<Row> rows = {
        {"one cost only", [](std::mt19937&) { return int64_t{13}; }, 500},
        {"fast frames under the exact limit",
         [](std::mt19937& g) { return std::uniform_int_distribution<int64_t>(0, 63)(g); }, 5000},
        {"a long tail of slow frames",
         [](std::mt19937& g) {
             return static_cast<int64_t>(std::exponential_distribution<double>(1.0 / 40.0)(g));
         },
         20000},
        {"loads and hitches, microseconds to seconds",
         [](std::mt19937& g) {
             // Zero comes up once in four draws, so about a quarter of the frames are slow.
             return std::uniform_int_distribution<int64_t>(0, 3)(g) == 0
                        ? std::uniform_int_distribution<int64_t>(1000, 3000000)(g)
                        : std::uniform_int_distribution<int64_t>(8, 30)(g);
         },
         7000},
        {"a single frame", [](std::mt19937&) { return int64_t{4321}; }, 1},
    };
    for (const Row& row : rows) {
        // Seeded afresh for each row, so adding or moving rows leaves the others' costs unchanged.
        std::mt19937 g(7);
        FrameHistogram h;
        std::vector<int64_t> costs;
        for (int i = 0; i < row.frames; ++i) {
            costs.push_back(row.cost(g));
            h.Add(costs.back());
        }
        std::sort(costs.begin(), costs.end());
        ASSERT_EQ(h.count(), costs.size()) << row.name;
        for (double share : {0.0, 0.25, 0.5, 0.9, 0.99, 0.999, 1.0}) {
            // A share of 1.0 over 5000 costs gives index 5000, one past the end, which the min
            // pulls back to 4999.
            const size_t at = std::min(costs.size() - 1, static_cast<size_t>(costs.size() * share));
            const int64_t truth = costs[at], read = h.Percentile(share);
            EXPECT_LE(read, truth) << row.name << " at " << share;
            // Strictly less: where the resolution is 1, the reading has to be exact.
            EXPECT_LT(truth - read, FrameHistogram::Resolution(truth))
                << row.name << " at " << share;
            // For a cost of 4321 the bucket may be at most 135 wide; below 64 the limit is 1.
            EXPECT_LE(FrameHistogram::Resolution(truth), std::max<int64_t>(1, truth / 32))
                << row.name << " at " << share;
        }
    }
}

TEST(FrameHistogram, AnEmptyOneReadsZeroAndClearForgets) {
    FrameHistogram h;
    EXPECT_EQ(h.Percentile(0.99), 0);
    h.Add(100);
    h.Add(-5);  // a clock stepping back counts as free
    // The -5 must count as 0, not as a negative cost.
    EXPECT_EQ(h.Percentile(0.0), 0);
    h.Clear();
    EXPECT_EQ(h.count(), 0u);
    EXPECT_EQ(h.Percentile(0.5), 0);
}

// The measurement keeps no memory per frame and reads the CPU clock only every so often, yet
// all of the CPU it saw is charged to the frames.
TEST(FrameStats, ChargesAllTheCpuToTheFramesWhateverTheirCount) {
    // Runs shorter than kCpuEvery must have their CPU charged too.
    for (int frames : {1, FrameStats::kCpuEvery - 1, FrameStats::kCpuEvery, 1000}) {
        FrameStats s;
        s.Begin();
        // Being volatile, it keeps the compiler from removing the work loop, whose result is never
        // used.
        volatile double sink = 0;
        for (int f = 0; f < frames; ++f) {
            for (int i = 0; i < 2000; ++i) sink = sink + i * 0.5;
            s.MarkFrame();
        }
        int read = 0;
        double perFrame = 0, p99 = 0, tradesPerS = 0;
        // The return value counts the fields read, so 4 means that the names and their order
        // matched up to the last number.
        ASSERT_EQ(std::sscanf(s.Line(1).c_str(),
                              "frames=%d cpu_us_per_frame=%lf p99_frame_us=%lf "
                              "trades_per_cpu_s=%lf",
                              &read, &perFrame, &p99, &tradesPerS),
                  4);
        EXPECT_EQ(read, frames);
        EXPECT_GT(tradesPerS, 0.0) << frames << " frames";
        EXPECT_GE(p99, 0.0);
    }
}

}  // namespace
