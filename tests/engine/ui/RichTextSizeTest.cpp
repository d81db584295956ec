/*
 * Feeds RichText::Parse size tags whose number is infinite or too large and expects each tag to
 * stay in the text as written, in a single run at the base size of 40.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace {

struct SizeCase {
    const char* what;
    const char* text;
};

}  // namespace

TEST(UiRichText, ASizeNoLayoutCanPlaceIsShownAsWrittenText) {
    const std::vector<SizeCase> cases = {
        {"an exponent past float", "<size=1e99>a"},
        {"a percent past float", "<size=80e980%>a"},
        {"a percent that overflows when applied", "<size=3e38%>a"},
        {"infinity", "<size=inf>a"},
    };
    for (const SizeCase& c : cases) {
        const auto runs = RichText::Parse(c.text, Color::White(), 40.0f);
        // Fatal on purpose: runs[0] below must exist.
        ASSERT_EQ(runs.size(), 1u) << c.what;
        EXPECT_EQ(runs[0].text, c.text) << c.what;
        EXPECT_EQ(runs[0].size, 40.0f) << c.what;
    }
}
