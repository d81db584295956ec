#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

/// An RGBA8 picture kept in memory, made in code. The renderer uploads it and uploads it again
/// whenever `version()` changes.
class Texture2D {
public:
    /// A w x h texture of one colour.
    Texture2D(int w, int h, Color fill = Color::Clear());

    /// A name for logs and look-ups.
    std::string name;
    /// Smooth (bilinear) or blocky (nearest) sampling.
    bool filterBilinear = true;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Rows from the bottom, 4 bytes per pixel.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    /// Bumped by every change, so uploads can be cached.
    uint64_t version() const { return m_version; }

    /// The pixel at (x, y) from the bottom-left; clear outside the texture.
    Color GetPixel(int x, int y) const;
    /// Sets one pixel (ignored outside the texture).
    void SetPixel(int x, int y, const Color& c);
    /// The pixels to overwrite in place (a decoder writes whole frames), counted as a change.
    uint8_t* EditPixels() {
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
    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
    uint64_t m_version = 1;
};
