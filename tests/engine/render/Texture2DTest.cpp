/*
 * Checks the conversion of float colour channels to bytes on 1 x 1 textures, through both the
 * filling constructor and SetPixel(), against a table of expected bytes and the standard library's
 * rounding.
 */
#include <cmath>
#include <limits>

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

}  // namespace
