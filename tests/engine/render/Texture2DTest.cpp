#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

namespace {

// A channel becomes the nearest byte with halves rounding up, clamped to 0..255; uploads and
// screenshots depend on these exact bytes.
TEST(RenderTexture, ChannelsRoundToTheNearestByteWithHalvesUp) {
    struct Case {
        const char* name;
        float value;
        int byte;
    };
    const float half = 0.5f / 255.0f;  // the value that lands on 0.5 exactly
    // The neighbouring floats from nextafter sit as close to a rounding boundary as a float can,
    // so a slightly different formula shows up here. For example, 0.5 * 255 = 127.5 must give 128.
    const Case cases[] = {
        {"zero", 0.0f, 0},
        {"one", 1.0f, 255},
        {"below zero clamps", -3.0f, 0},
        {"above one clamps", 7.0f, 255},
        {"not a number gives zero", std::numeric_limits<float>::quiet_NaN(), 0},
        {"just under a half rounds down", std::nextafter(half, 0.0f), 0},
        {"a half rounds up", 127.5f / 255.0f, 128},
        {"just over a half rounds up", std::nextafter(half, 1.0f), 1},
        {"just under the top half", std::nextafter(254.5f / 255.0f, 0.0f), 254},
        {"middle grey", 0.5f, 128},
    };
    for (const Case& c : cases) {
        Texture2D filled(1, 1, Color(c.value, 0, 0, 1));
        Texture2D set(1, 1);
        set.SetPixel(0, 0, Color(0, c.value, 0, 1));
        // The value went into red in one texture and green in the other, hence bytes 0 and 1.
        EXPECT_EQ(filled.pixels()[0], c.byte) << c.name;
        EXPECT_EQ(set.pixels()[1], c.byte) << c.name;
        // lround takes halves away from zero, which is upward for these values once clamped.
        EXPECT_EQ(
            std::lround(std::isnan(c.value) ? 0.0f
                                            : std::fmin(1.0f, std::fmax(0.0f, c.value)) * 255.0f),
            c.byte)
            << c.name << " (the library's rounding)";
    }
}

// A deferred texture is not painted until something reads or changes it; then its painter runs
// once and the pixels are the ones a texture painted at once holds.
TEST(RenderTexture, ADeferredTextureIsPaintedOnceByItsFirstReadAndMatchesAPaintedOne) {
    const auto paint = [] {
        auto t = std::make_shared<Texture2D>(3, 2, Color(0.2f, 0.4f, 0.6f, 1.0f));
        t->SetPixel(1, 1, Color(1, 0, 0, 0.5f));
        return t;
    };
    const std::shared_ptr<Texture2D> eager = paint();
    struct Read {
        const char* name;
        std::function<void(Texture2D&)> read;
    };
    const Read reads[] = {
        {"the pixels", [](Texture2D& t) { (void)t.pixels(); }},
        {"one pixel", [](Texture2D& t) { (void)t.GetPixel(2, 0); }},
        {"a sample", [](Texture2D& t) { (void)t.GetPixelBilinear(0.5f, 0.5f); }},
        {"an edit", [](Texture2D& t) { (void)t.EditPixels(); }},
    };
    for (const Read& r : reads) {
        int runs = 0;
        auto t = Texture2D::Deferred(3, 2, [&] {
            ++runs;
            return paint();
        });
        EXPECT_EQ(t->width(), 3) << r.name;
        EXPECT_EQ(t->height(), 2) << r.name;
        (void)t->GetPixel(-1, 0);  // outside: nothing to read
        EXPECT_FALSE(t->painted()) << r.name;
        EXPECT_EQ(runs, 0) << r.name << ": the size alone paints nothing";
        r.read(*t);
        EXPECT_TRUE(t->painted()) << r.name;
        EXPECT_EQ(t->pixels(), eager->pixels()) << r.name;
        EXPECT_EQ(runs, 1) << r.name;
    }
    auto set = Texture2D::Deferred(3, 2, paint);
    set->SetPixel(0, 0, Color::White());
    EXPECT_EQ(set->GetPixel(1, 1), eager->GetPixel(1, 1)) << "a change keeps the painted rest";
    EXPECT_EQ(set->GetPixel(0, 0), Color::White());
}

}  // namespace
