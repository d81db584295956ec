#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/sim/SimProgress.h"

namespace {

std::string Written(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, f)) text.append(buf, n);
    return text;
}

TEST(SimProgress, TheBarShowsTradesRateAndTimeLeft) {
    EXPECT_EQ(SimProgress::Line(50, 200, 10.0),
              "[######..................] 50/200 trades  5.0/s  30s left");
    EXPECT_EQ(SimProgress::Line(0, 200, 1.0), "[........................] 0/200 trades  0.0/s  --");
    EXPECT_NE(SimProgress::Line(1000, 2000, 195.0).find("3m 15s left"), std::string::npos);
    EXPECT_NE(SimProgress::Line(200, 200, 40.0).find("done"), std::string::npos);
}

// Into a file or a pipe: one plain line every five seconds and one at the end, never a
// carriage return; on a terminal the line is redrawn in place.
TEST(SimProgress, OffATerminalItWritesAPlainLineEveryFiveSeconds) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    SimProgress plain(100, false, f, 0.0);
    for (double t = 0.0; t < 12.0; t += 0.5) plain.Update(static_cast<int64_t>(t * 5), t);
    plain.Finish(100, 20.0);
    const std::string text = Written(f);
    std::fclose(f);
    int lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 4) << text;  // at 0, 5 and 10 s, and the end
    EXPECT_EQ(text.find('\r'), std::string::npos);

    std::FILE* t = std::tmpfile();
    ASSERT_NE(t, nullptr);
    SimProgress terminal(100, true, t, 0.0);
    terminal.Update(10, 1.0);
    terminal.Update(20, 2.0);
    terminal.Finish(100, 3.0);
    const std::string drawn = Written(t);
    std::fclose(t);
    EXPECT_EQ(drawn.rfind('\r', 0), 0u) << drawn;
    EXPECT_EQ(drawn.find('\n'), drawn.size() - 1) << "only the last draw ends the line";
}

}  // namespace
