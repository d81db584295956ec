#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

/// An RGBA8 picture kept in memory, made in code. The renderer uploads it and uploads it again
/// whenever `version()` changes.
class Texture2D {
public:
    /// Makes the pixels of a deferred texture: a texture of the size it was declared with.
    using Painter = std::function<std::shared_ptr<Texture2D>()>;

    /// A w x h texture of one colour.
    Texture2D(int w, int h, Color fill = Color::Clear());
    /// A w x h texture whose pixels `paint` makes the first time anything reads or changes them:
    /// a picture no window draws (a run without one) is never painted. The painter runs once and
    /// must answer a texture of that size.
    static std::shared_ptr<Texture2D> Deferred(int w, int h, Painter paint);

    /// A name for logs and look-ups.
    std::string name;
    /// Smooth (bilinear) or blocky (nearest) sampling.
    bool filterBilinear = true;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Rows from the bottom, 4 bytes per pixel.
    const std::vector<uint8_t>& pixels() const {
        Paint();
        return m_pixels;
    }
    /// Whether the pixels exist yet (false for a deferred texture nothing has read).
    bool painted() const { return !m_painter; }
    /// Bumped by every change, so uploads can be cached.
    uint64_t version() const { return m_version; }

    /// The pixel at (x, y) from the bottom-left; clear outside the texture.
    Color GetPixel(int x, int y) const;
    /// Sets one pixel (ignored outside the texture).
    void SetPixel(int x, int y, const Color& c);
    /// The pixels to overwrite in place (a decoder writes whole frames), counted as a change.
    uint8_t* EditPixels() {
        Paint();
        ++m_version;
        return m_pixels.data();
    }
    /// The colour at normalised coordinates (nearest pixel, clamped).
    Color GetPixelBilinear(float u, float v) const;

    /// One colour everywhere.
    static std::shared_ptr<Texture2D> Solid(int w, int h, Color c);
    /// A rounded rectangle with smooth edges on a clear background (buttons, panels).
    static std::shared_ptr<Texture2D> RoundedRect(int w, int h, float radius, Color c);
    /// A filled circle with a smooth edge on a clear background.
    static std::shared_ptr<Texture2D> Circle(int diameter, Color c);

private:
    struct DeferredTag {};
    Texture2D(int w, int h, DeferredTag);
    /// Runs a deferred texture's painter (reads are const: the pixels look as if always there).
    void Paint() const {
        if (m_painter) PaintNow();
    }
    void PaintNow() const;

    int m_width, m_height;
    mutable std::vector<uint8_t> m_pixels;
    mutable Painter m_painter;
    uint64_t m_version = 1;
};
