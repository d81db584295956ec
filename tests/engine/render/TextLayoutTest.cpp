/*
 * Checks that fonts bake glyphs on demand into an atlas belonging to one engine, and that text
 * layout turns runs into well placed quads. The fixture starts an engine and takes its default
 * font; the layout tests then build quads in a plain box and judge line counts, edges and sizes,
 * mostly with some slack. The atlas tests watch the painted flag and the version number around
 * glyph requests. Layout coordinates grow upward, so text at the top of a box has the larger y.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "support/EngineHarness.h"

namespace {

class RenderText : public EngineHarness {
protected:
    void SetUp() override {
        // The engine has to be up before Font::Default() is asked, because the default font
        // belongs to a live engine. A skip raised here also keeps the test body from running, so
        // tests can dereference m_font unchecked.
        EngineHarness::SetUp();
        m_font = Font::Default();
        if (!m_font)
            GTEST_SKIP() << "DejaVu Sans is not installed (Debian package fonts-dejavu-core)";
    }
    static std::vector<TextRun> Plain(const std::string& s, float size = 40.0f,
                                      Color c = Color::White()) {
        TextRun r;
        r.text = s;
        r.size = size;
        r.color = c;
        return {r};
    }
    // Counts lines by rounding the quads' y values to steps of ten units and counting the distinct
    // ones: 198 and 203 both give 20 and count as one line. Sorting comes first because
    // std::unique drops only neighbouring duplicates. No quads gives 0.
    static int Lines(const std::vector<TextQuad>& q) {
        std::vector<float> ys;
        for (const TextQuad& t : q) ys.push_back(std::round(t.rect.y / 10.0f));
        std::sort(ys.begin(), ys.end());
        return static_cast<int>(std::unique(ys.begin(), ys.end()) - ys.begin());
    }
    std::shared_ptr<Font> m_font;
};

}  // namespace

TEST_F(RenderText, MissingFontNamesThePackage) {
    std::string error;
    EXPECT_EQ(Font::LoadUiFont("/nonexistent/DejaVuSans.ttf", error), nullptr);
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(Font::LoadDisplayFont("/nonexistent/Comfortaa-Bold.ttf", error), nullptr);
    EXPECT_NE(error.find("fonts-comfortaa"), std::string::npos) << error;
}

// Headings and numbers have a face of their own, read once per engine from the installed
// package; the body text keeps the interface font.
TEST_F(RenderText, TheDisplayFontIsComfortaaReadOnceBesideTheInterfaceFont) {
    const std::shared_ptr<Font> display = Font::Display();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->path(), Font::kDisplayPath) << "fonts-comfortaa is a build dependency";
    EXPECT_NE(display, Font::Default());
    EXPECT_EQ(Font::Display(), display);
    // Has to run before GetGlyph below, since the first glyph request is what fills the atlas.
    EXPECT_FALSE(display->atlas()->painted()) << "no glyph asked for, no atlas filled";
    EXPECT_TRUE(display->GetGlyph(U'$').visible);
    EXPECT_TRUE(display->atlas()->painted());
}

TEST_F(RenderText, EachLiveEngineBakesIntoItsOwnDefaultFont) {
    EXPECT_EQ(Font::Default(), m_font) << "one engine reads the font once";
    {
        // The inner block sets the second engine's lifetime: while it lives, Font::Default()
        // answers with its font, and its destructor runs at the closing brace, before the last
        // check.
        EngineOptions options;
        options.prefsPath = ":memory:";
        Engine other(options);
        other.log().SetEcho(false);
        const std::shared_ptr<Font> theirs = Font::Default();
        ASSERT_NE(theirs, nullptr);
        EXPECT_NE(theirs, m_font) << "the second engine draws from an atlas of its own";
        const uint64_t mine = m_font->atlas()->version();
        theirs->GetGlyph(U'Q');
        EXPECT_EQ(m_font->atlas()->version(), mine) << "its glyphs land in its atlas only";
    }
    EXPECT_EQ(Font::Default(), m_font) << "the other engine's shutdown leaves this one's";
}

TEST_F(RenderText, GlyphsAreBakedOnceIntoTheAtlas) {
    const Glyph& a = m_font->GetGlyph(U'A');
    EXPECT_TRUE(a.visible);
    EXPECT_GT(a.advance, 20.0f);
    EXPECT_GT(a.uv.width, 0.0f);
    const uint64_t v = m_font->atlas()->version();
    m_font->GetGlyph(U'A');
    EXPECT_EQ(m_font->atlas()->version(), v);
    EXPECT_FALSE(m_font->GetGlyph(U' ').visible);
    // One, two and three byte sequences, then 0xFF, which cannot start a UTF-8 sequence and
    // becomes U+FFFD. For the second, 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
    EXPECT_EQ(Font::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xFF"),
              std::u32string(U"a\u00E9\u20AC\uFFFD"));
}

TEST_F(RenderText, WordsWrapAtTheWidthAndLinesAlign) {
    const Rect box(0, 0, 300, 400);
    const auto one =
        TextLayout::Build(*m_font, Plain("trade desk"), box, TextAnchor::UpperLeft, 1.0f, true);
    EXPECT_EQ(Lines(one), 1);
    // A width that holds "trade desk" but not "trade desk trade": three lines of two words.
    const float two = TextLayout::PreferredSize(*m_font, Plain("trade desk"), 1.0f).x;
    const float three = TextLayout::PreferredSize(*m_font, Plain("trade desk trade"), 1.0f).x;
    // Halfway between the two widths leaves equal slack on both sides: widths of 200 and 300 would
    // give 250, which fits two words and not three.
    const Rect narrow(0, 0, (two + three) * 0.5f, 400);
    const auto many = TextLayout::Build(*m_font, Plain("trade desk trade desk trade desk"), narrow,
                                        TextAnchor::UpperLeft, 1.0f, true);
    EXPECT_EQ(Lines(many), 3);
    for (const TextQuad& q : many)
        EXPECT_LE(q.rect.xMax(), narrow.width + 8.0f);  // glyph padding may poke out
    const auto unwrapped = TextLayout::Build(*m_font, Plain("trade desk trade desk trade desk"),
                                             box, TextAnchor::UpperLeft, 1.0f, false);
    EXPECT_EQ(Lines(unwrapped), 1);
    // A word longer than the line breaks between letters.
    EXPECT_GE(Lines(TextLayout::Build(*m_font, Plain("WWWWWWWWWWWWWWWWWWWW"), box,
                                      TextAnchor::UpperLeft, 1.0f, true)),
              2);
    // Line feeds always break.
    EXPECT_EQ(
        Lines(TextLayout::Build(*m_font, Plain("a\nb\nc"), box, TextAnchor::UpperLeft, 1.0f, true)),
        3);

    // Upper text hangs from the top, lower text stands on the bottom, centred text sits in the
    // middle.
    auto span = [](const std::vector<TextQuad>& q) {
        // The limits start reversed, so the first quad replaces all four; the result means
        // something only for a list that is not empty.
        float lo = 1e9f, hi = -1e9f, l = 1e9f, r = -1e9f;
        for (const TextQuad& t : q) {
            lo = std::min(lo, t.rect.yMin());
            hi = std::max(hi, t.rect.yMax());
            l = std::min(l, t.rect.xMin());
            r = std::max(r, t.rect.xMax());
        }
        return Rect::MinMax(l, lo, r, hi);
    };
    const Rect upper =
        span(TextLayout::Build(*m_font, Plain("Hi"), box, TextAnchor::UpperLeft, 1.0f, true));
    const Rect lower =
        span(TextLayout::Build(*m_font, Plain("Hi"), box, TextAnchor::LowerRight, 1.0f, true));
    const Rect mid =
        span(TextLayout::Build(*m_font, Plain("Hi"), box, TextAnchor::MiddleCenter, 1.0f, true));
    EXPECT_GT(upper.yMin(), 340.0f);
    EXPECT_LT(lower.yMax(), 60.0f);
    EXPECT_GT(lower.xMin(), 200.0f);
    EXPECT_LT(upper.xMin(), 10.0f);
    EXPECT_NEAR(mid.center().x, 150.0f, 6.0f);
    EXPECT_NEAR(mid.center().y, 200.0f, 10.0f);
}

TEST_F(RenderText, SpansKeepTheirColourSizeAndSprites) {
    std::vector<TextRun> runs(3);
    runs[0].text = "12";
    runs[0].size = 40.0f;
    runs[1].text = "5";
    runs[1].size = 80.0f;
    runs[1].color = Color(1, 0, 0);
    runs[2].sprite = 0;
    runs[2].size = 40.0f;
    const auto quads =
        TextLayout::Build(*m_font, runs, Rect(0, 0, 1000, 200), TextAnchor::MiddleLeft, 1.0f, true,
                          [](int) { return 2.0f; });
    // Letters give a quad each and the sprite run one more: 1, 2, 5, sprite. It is an ASSERT
    // because the checks below index up to 3.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_GT(quads[2].rect.height, quads[0].rect.height * 1.8f);
    EXPECT_EQ(quads[2].color, Color(1, 0, 0));
    EXPECT_EQ(quads[3].sprite, 0);
    EXPECT_NEAR(quads[3].rect.width, 80.0f,
                1e-3f);  // twice the span's size, by the sprite's aspect
    EXPECT_GT(quads[3].rect.x, quads[2].rect.x + 30.0f);  // after the 5's advance
    const Vector2 small = TextLayout::PreferredSize(*m_font, {runs[0]}, 1.0f);
    const Vector2 all = TextLayout::PreferredSize(*m_font, runs, 1.0f, [](int) { return 2.0f; });
    // The sprite adds 40 * 2 = 80 and the 5 adds its advance, so the total is more than 80 wider;
    // the height follows the tallest run.
    EXPECT_GT(all.x, small.x + 80.0f);
    EXPECT_GT(all.y, small.y * 1.8f);
}
