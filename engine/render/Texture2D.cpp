/*
 * Stores a picture as bytes, four per pixel with the bottom row first, and fills it either at
 * construction or on first use. A deferred texture holds only its size and a painter. The pixel
 * accessors call Paint before touching the bytes, which runs PaintNow once and drops the painter.
 * The shape makers build on the plain constructor and write through SetPixel, so their edges are
 * rounded to bytes like any other edit.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Mathf.h"

namespace {
// The nearest byte, halves up, as lround gives it: x + 0.5 is exact in double for any x in
// [0, 255], so truncating it rounds the same (checked over every float) without a libm call per
// channel. NaN gives 0, as before.
uint8_t ToByte(float v) {
    const float x = Mathf::Clamp01(v) * 255.0f;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): exact here, as said above
    return x >= 0.0f ? static_cast<uint8_t>(static_cast<int>(static_cast<double>(x) + 0.5)) : 0;
}
}  // namespace

Texture2D::Texture2D(int w, int h, Color fill)
    : m_width(std::max(1, w)),
      m_height(std::max(1, h)),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4) {
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < m_pixels.size(); i += 4) std::copy(rgba, rgba + 4, m_pixels.begin() + i);
}

// Leaves the pixel buffer empty, so a painter must be attached before anything indexes into it.
Texture2D::Texture2D(int w, int h, DeferredTag)
    : m_width(std::max(1, w)), m_height(std::max(1, h)) {}

std::shared_ptr<Texture2D> Texture2D::Deferred(int w, int h, Painter paint) {
    DW_ASSERT(paint, "Texture2D::Deferred needs a painter; make a plain texture instead");
    if (!paint) return std::make_shared<Texture2D>(w, h);
    std::shared_ptr<Texture2D> t(new Texture2D(w, h, DeferredTag{}));
    t->m_painter = std::move(paint);
    return t;
}

void Texture2D::PaintNow() const {
    // Cleared first: a painter that reads this texture again finds it already painted.
    const Painter paint = std::move(m_painter);
    // A moved-from std::function has an unspecified state; the explicit null is what makes
    // painted() true and stops Paint from running again.
    m_painter = nullptr;
    const std::shared_ptr<Texture2D> made = paint();
    const bool fits = made && made->width() == m_width && made->height() == m_height;
    DW_ASSERT(fits, "a deferred texture's painter must answer a texture of the declared size");
    // The version stays as it was, since painting does not count as a change. A null or wrongly
    // sized answer leaves every byte zero, so later indexing stays in range.
    if (fits)
        m_pixels = made->pixels();
    else
        m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    Paint();
    const size_t i = (static_cast<size_t>(y) * m_width + x) * 4;
    return Color::FromBytes(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Painting has to come before the write: the buffer is empty until then, and a later paint
    // would replace the edit.
    Paint();
    const size_t i = (static_cast<size_t>(y) * m_width + x) * 4;
    m_pixels[i] = ToByte(c.r);
    m_pixels[i + 1] = ToByte(c.g);
    m_pixels[i + 2] = ToByte(c.b);
    m_pixels[i + 3] = ToByte(c.a);
    ++m_version;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // The clamp catches the upper edge: with width 4, u = 1 floors to 4 and becomes column 3.
    const int x = Mathf::Clamp(static_cast<int>(std::floor(u * m_width)), 0, m_width - 1);
    const int y = Mathf::Clamp(static_cast<int>(std::floor(v * m_height)), 0, m_height - 1);
    return GetPixel(x, y);
}

std::shared_ptr<Texture2D> Texture2D::Solid(int w, int h, Color c) {
    return std::make_shared<Texture2D>(w, h, c);
}

std::shared_ptr<Texture2D> Texture2D::RoundedRect(int w, int h, float radius, Color c) {
    auto t = std::make_shared<Texture2D>(w, h, Color(c.r, c.g, c.b, 0.0f));
    // A radius above half the shorter side would make the inner box's half-size negative.
    radius = std::min(radius, 0.5f * static_cast<float>(std::min(t->width(), t->height())));
    const float hw = 0.5f * t->width(), hh = 0.5f * t->height();
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            // Signed distance to the rounded box, sampled at the pixel centre; one pixel of ramp.
            const float px = std::fabs(x + 0.5f - hw) - (hw - radius);
            const float py = std::fabs(y + 0.5f - hh) - (hh - radius);
            const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) +
                                  std::min(std::max(px, py), 0.0f);
            // On a straight edge the outermost centre gives radius - 0.5, so cover is 1 and only
            // corners fade. For an 8 x 8 circle of radius 4, pixel (0, 1) has px 3.5 and py 2.5, a
            // distance of about 4.3 and a cover of about 0.2.
            const float cover = Mathf::Clamp01(radius - outside + 0.5f);
            t->SetPixel(x, y, Color(c.r, c.g, c.b, c.a * cover));
        }
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Circle(int diameter, Color c) {
    return RoundedRect(diameter, diameter, 0.5f * static_cast<float>(diameter), c);
}
