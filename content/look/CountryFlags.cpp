#include "content/look/CountryFlags.h"

#include <cmath>
#include <functional>
#include <vector>

#include "content/look/PixelPainter.h"
#include "engine/render/Texture2D.h"

namespace {
// Colours of the flags, toned to sit on a light row.
const Color kWhite(1.0f, 1.0f, 1.0f);
const Color kUsRed(0.75f, 0.10f, 0.18f), kUsBlue(0.20f, 0.22f, 0.42f);
const Color kFrBlue(0.0f, 0.33f, 0.64f), kFrRed(0.94f, 0.25f, 0.21f);
const Color kJpRed(0.74f, 0.0f, 0.18f);
const Color kDeBlack(0.08f, 0.08f, 0.08f), kDeRed(0.87f, 0.0f, 0.0f), kDeGold(1.0f, 0.81f, 0.0f);
const Color kSeBlue(0.0f, 0.42f, 0.66f), kSeYellow(1.0f, 0.80f, 0.0f);
const Color kVnRed(0.85f, 0.15f, 0.11f), kVnYellow(1.0f, 0.90f, 0.0f);
const Color kChRed(0.85f, 0.0f, 0.0f);

// The colour at a point of the picture in pixels from its bottom-left (clear for none).
using Paint = std::function<Color(float x, float y)>;

constexpr float W = CountryFlags::WIDTH, H = CountryFlags::HEIGHT;

Paint UnitedStates() {
    // Thirteen stripes from a red one at the top; a blue canton over the top seven with rows of
    // white dots standing in for the stars.
    return [](float x, float y) {
        const float top = H - y;
        const float cantonW = W * 0.4f, cantonH = H * 7.0f / 13.0f;
        if (x < cantonW && top < cantonH) {
            const int rows = 5, cols = 6;
            const float dx = cantonW / cols, dy = cantonH / rows;
            const int r = static_cast<int>(top / dy);
            const float shift = r % 2 ? dx * 0.5f : 0.0f;
            const float cx = std::floor((x - shift) / dx) * dx + dx * 0.5f + shift;
            const float cy = r * dy + dy * 0.5f;
            const bool dot = std::hypot(x - cx, top - cy) < dy * 0.24f && cx < cantonW;
            return dot ? kWhite : kUsBlue;
        }
        return static_cast<int>(top / (H / 13.0f)) % 2 == 0 ? kUsRed : kWhite;
    };
}

Paint France() {
    return [](float x, float) { return x < W / 3 ? kFrBlue : x < 2 * W / 3 ? kWhite : kFrRed; };
}

Paint Japan() {
    return [](float x, float y) {
        return std::hypot(x - W / 2, y - H / 2) < H * 0.3f ? kJpRed : kWhite;
    };
}

Paint Germany() {
    return [](float, float y) { return y > 2 * H / 3 ? kDeBlack : y > H / 3 ? kDeRed : kDeGold; };
}

Paint Sweden() {
    // The cross's upright stands nearer the hoist: fields 5, 2, 9 across and 4, 2, 4 up.
    return [](float x, float y) {
        const float u = x / W * 16.0f, v = y / H * 10.0f;
        const bool cross = (u >= 5.0f && u < 7.0f) || (v >= 4.0f && v < 6.0f);
        return cross ? kSeYellow : kSeBlue;
    };
}

Paint Vietnam() {
    auto star = std::make_shared<std::vector<Vector2>>(
        PixelPainter::StarOutline(Vector2(W / 2, H / 2), H * 0.34f, H * 0.34f * 0.38f, 5));
    return [star](float x, float y) {
        return PixelPainter::PolygonDistance(Vector2(x, y), *star) < 0.0f ? kVnYellow : kVnRed;
    };
}

Paint Switzerland() {
    // A square flag: a white cross of arms 6 wide and 20 across (of 32) on red.
    return [](float x, float y) {
        const float side = H, left = (W - side) / 2;
        if (x < left || x >= left + side) return Color::Clear();
        const float u = std::fabs((x - left) / side - 0.5f) * 32.0f;
        const float v = std::fabs(y / side - 0.5f) * 32.0f;
        const bool cross = (u <= 3.0f && v <= 10.0f) || (v <= 3.0f && u <= 10.0f);
        return cross ? kWhite : kChRed;
    };
}

Paint PaintOf(int country) {
    switch (country) {
        case CountryFlags::France:
            return France();
        case CountryFlags::Japan:
            return Japan();
        case CountryFlags::Germany:
            return Germany();
        case CountryFlags::Sweden:
            return Sweden();
        case CountryFlags::Vietnam:
            return Vietnam();
        case CountryFlags::Switzerland:
            return Switzerland();
        default:
            return UnitedStates();
    }
}
}  // namespace

std::shared_ptr<Texture2D> CountryFlags::Draw(int country) {
    const Paint paint = PaintOf(country);
    auto tex = std::make_shared<Texture2D>(WIDTH, HEIGHT);
    const Color rim(0.15f, 0.15f, 0.2f, 1.0f);
    constexpr int kSub = 4;  // 4 x 4 samples a pixel smooth the round and slanted edges
    for (int py = 0; py < HEIGHT; ++py)
        for (int px = 0; px < WIDTH; ++px) {
            Color sum(0.0f, 0.0f, 0.0f, 0.0f);
            for (int i = 0; i < kSub; ++i)
                for (int j = 0; j < kSub; ++j) {
                    const Color c = paint(px + (i + 0.5f) / kSub, py + (j + 0.5f) / kSub);
                    sum =
                        Color(sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a);
                }
            if (sum.a <= 0.0f) continue;
            Color c(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (kSub * kSub));
            tex->SetPixel(px, py, c);
        }
    // A thin dark rim round the painted area keeps white fields apart from a white row.
    for (int py = 0; py < HEIGHT; ++py)
        for (int px = 0; px < WIDTH; ++px) {
            const Color c = tex->GetPixel(px, py);
            if (c.a <= 0.0f) continue;
            const bool edge =
                tex->GetPixel(px - 1, py).a <= 0.0f || tex->GetPixel(px + 1, py).a <= 0.0f ||
                tex->GetPixel(px, py - 1).a <= 0.0f || tex->GetPixel(px, py + 1).a <= 0.0f;
            if (!edge) continue;
            tex->SetPixel(px, py,
                          Color(c.r * 0.4f + rim.r * 0.6f, c.g * 0.4f + rim.g * 0.6f,
                                c.b * 0.4f + rim.b * 0.6f, c.a));
        }
    tex->name = "Flag" + std::to_string(country);
    return tex;
}
