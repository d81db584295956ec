#pragma once
#include <cstdint>

/// An RGBA colour with float channels in [0, 1].
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    /// A colour from 8-bit channels.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
    /// Opaque white.
    static constexpr Color White() { return Color(1, 1, 1, 1); }
    /// Opaque black.
    static constexpr Color Black() { return Color(0, 0, 0, 1); }
    /// Fully transparent black.
    static constexpr Color Clear() { return Color(0, 0, 0, 0); }
    /// Channel-wise linear interpolation, t clamped to [0, 1].
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                     x.a + (y.a - x.a) * t);
    }
    bool operator==(const Color&) const = default;
};
