/*
 * Encodes images to PNG and decodes them with stb_image, so that size, channels, row order and
 * bytes are judged by a separate decoder. Unusable input must give empty output, and a failed file
 * write must return false.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"

namespace {

struct Decoded {
    int w = 0, h = 0, channels = 0;
    std::vector<uint8_t> px;
};

Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    // Asking for 4 channels makes the pixels RGBA whatever the file holds, while d.channels still
    // reports the file's own count.
    stbi_uc* data =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &d.w, &d.h, &d.channels, 4);
    if (data) {
        d.px.assign(data, data + static_cast<size_t>(d.w) * d.h * 4);
        stbi_image_free(data);
    }
    return d;
}

}  // namespace

TEST(RenderImages, PngOfATextureStartsWithItsTopRow) {
    Texture2D t(3, 2, Color(1, 0, 0));  // bottom row red
    // Row 1 is the top row here and must come first in the PNG. Alpha 0.5 becomes 127.5, rounded
    // to 128.
    for (int x = 0; x < 3; ++x) t.SetPixel(x, 1, Color(0, 1, 0, 0.5f));
    const Decoded d = Decode(ImageConversion::EncodeToPNG(t));
    ASSERT_EQ(d.w, 3);
    ASSERT_EQ(d.h, 2);
    EXPECT_EQ(d.channels, 4);
    EXPECT_EQ(std::vector<uint8_t>(d.px.begin(), d.px.begin() + 4),
              (std::vector<uint8_t>{0, 255, 0, 128}));
    EXPECT_EQ(std::vector<uint8_t>(d.px.end() - 4, d.px.end()),
              (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(RenderImages, RgbReadBacksEncodeAndBadInputGivesNothing) {
    const std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60};
    const Decoded d = Decode(ImageConversion::EncodePng(2, 1, 3, rgb));
    ASSERT_EQ(d.w, 2);
    EXPECT_EQ(d.channels, 3);
    // Decoded pixels take four bytes, so index 4 is the second pixel's red.
    EXPECT_EQ(d.px[4], 40);
    EXPECT_TRUE(ImageConversion::EncodePng(2, 2, 3, rgb).empty());  // too few bytes
    EXPECT_TRUE(ImageConversion::EncodePng(0, 1, 3, rgb).empty());
    EXPECT_TRUE(ImageConversion::EncodePng(2, 1, 2, rgb).empty());
    EXPECT_FALSE(ImageConversion::WriteFile("/nonexistent-dir/x.png", {1, 2, 3}));
}
