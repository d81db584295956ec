/*
 * Turns shapes given as signed distances into smooth-edged pixels. Every shape method ends in the
 * Fill that takes a paint function, which samples pixel centres, turns distance into coverage and
 * hands the result to Blend, the one place that changes m_pixels. ToTexture and Rgba read the
 * picture out without altering it, while Later and PaintOnce put the painting off until a texture
 * is needed. Distances and bounds are in picture units, and row 0 of m_pixels is the bottom.
 */
#include "content/look/PixelPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/render/Texture2D.h"

// m_size must stay declared before m_pixels, since members are set up in declaration order and the
// buffer's length is taken from the clamped size.
PixelPainter::PixelPainter(int size)
    : m_size(std::max(1, size)), m_pixels(static_cast<size_t>(m_size) * m_size, Color::Clear()) {}

void PixelPainter::Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_size || y >= m_size || c.a <= 0.0f) return;
    Color& d = m_pixels[static_cast<size_t>(y) * m_size + x];
    // Straight-alpha "over": the pictures go to the UI and particles, which blend straight alpha.
    const float a = c.a + d.a * (1.0f - c.a);
    if (a <= 1e-6f) return;
    // k is the share of the old colour that still shows. Half-transparent white over opaque black
    // gives a = 1 and k = 0.5, so a mid grey; over a clear pixel k is 0 and the new colour is kept
    // whole.
    const float k = d.a * (1.0f - c.a);
    d = Color((c.r * c.a + d.r * k) / a, (c.g * c.a + d.g * k) / a, (c.b * c.a + d.b * k) / a, a);
}

void PixelPainter::Fill(const Distance& shape, Color c, Vector4 bounds) {
    Fill(
        shape, [c](Vector2) { return c; }, bounds);
}

void PixelPainter::Fill(const Distance& shape, const Paint& paint, Vector4 bounds) {
    const float px = 1.0f / static_cast<float>(m_size);
    // One spare pixel on each side keeps the soft edge of a shape that fills its bounds. At 64
    // pixels a left bound of 0.25 starts the scan at column 15.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x * m_size)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y * m_size)) - 1);
    const int x1 = std::min(m_size - 1, static_cast<int>(std::ceil(bounds.z * m_size)) + 1);
    const int y1 = std::min(m_size - 1, static_cast<int>(std::ceil(bounds.w * m_size)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // A distance of 0 gives half cover and half a pixel inside gives full cover. A shape
            // function must therefore change at about the rate of true distance near its edge, or
            // the ramp comes out too wide or too narrow.
            const Vector2 p((x + 0.5f) * px, (y + 0.5f) * px);
            // One pixel of ramp across the edge keeps outlines smooth at every size.
            const float cover = Mathf::Clamp01(0.5f - shape(p) / px);
            if (cover <= 0.0f) continue;
            Color col = paint(p);
            col.a *= cover;
            Blend(x, y, col);
        }
}

void PixelPainter::Stroke(const Distance& shape, float width, Color c) {
    // Folding the distance with fabs puts half the width on each side of the edge. No bounds are
    // passed, so the whole picture is scanned.
    Fill([&](Vector2 p) { return std::fabs(shape(p)) - width * 0.5f; }, c);
}

float PixelPainter::CircleDistance(Vector2 p, Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float PixelPainter::LineDistance(Vector2 p, Vector2 a, Vector2 b, float width) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // t is where p falls along the segment, clamped to its ends, which makes them round. A segment
    // of no length keeps t at 0 and so becomes a dot instead of dividing by zero.
    const float t = len2 > 0.0f ? Mathf::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
    return glm::length(p - (a + ab * t)) - width * 0.5f;
}

float PixelPainter::PolygonDistance(Vector2 p, const std::vector<Vector2>& pts) {
    float best = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline. With no points the
    // loop is skipped and the distance stays 1e9, so nothing is painted.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j], b = pts[i];
        best = std::min(best, LineDistance(p, a, b, 0.0f));
        // Counts crossings of a ray towards +x. Treating one end of each edge as open counts a
        // shared corner once, and skips level edges, which would divide by zero.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

std::vector<Vector2> PixelPainter::HeartOutline(Vector2 centre, float size, int points) {
    std::vector<Vector2> out;
    // The classic heart curve spans about 32 x 29 units; scale it to the asked width.
    const float k = size / 32.0f;
    for (int i = 0; i < points; ++i) {
        const float t = Mathf::PI * 2.0f * i / points;
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve runs from y -17 at the point to about 12 at the lobes, so adding 2.5 centres
        // it.
        out.emplace_back(centre.x + x * k, centre.y + (y + 2.5f) * k);
    }
    return out;
}

std::vector<Vector2> PixelPainter::StarOutline(Vector2 centre, float outer, float inner,
                                               int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float a = Mathf::PI * 0.5f + Mathf::PI * i / points;
        const float r = i % 2 == 0 ? outer : inner;
        out.emplace_back(centre.x + std::cos(a) * r, centre.y + std::sin(a) * r);
    }
    return out;
}

void PixelPainter::Circle(Vector2 centre, float radius, Color c) {
    const float m = radius + 0.01f;
    Fill([=](Vector2 p) { return CircleDistance(p, centre, radius); }, c,
         Vector4(centre.x - m, centre.y - m, centre.x + m, centre.y + m));
}

void PixelPainter::Ellipse(Vector2 centre, Vector2 radii, float degrees, Color c) {
    const float a = degrees * Mathf::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
    const float rmin = std::min(radii.x, radii.y), m = std::max(radii.x, radii.y) + 0.01f;
    Fill(
        [=](Vector2 p) {
            const Vector2 d = p - centre;
            // Turns the point back by the ellipse's angle, so the radii line up with the axes.
            // Both radii must be above zero, as the next step divides by them.
            const Vector2 q(d.x * ca + d.y * sa, -d.x * sa + d.y * ca);
            // Scaled circle distance: exact enough for features this small.
            return (glm::length(q / radii) - 1.0f) * rmin;
        },
        c, Vector4(centre.x - m, centre.y - m, centre.x + m, centre.y + m));
}

void PixelPainter::Line(Vector2 a, Vector2 b, float width, Color c) {
    const float m = width + 0.01f;
    Fill([=](Vector2 p) { return LineDistance(p, a, b, width); }, c,
         Vector4(std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m,
                 std::max(a.y, b.y) + m));
}

void PixelPainter::Arc(Vector2 centre, float radius, float fromDeg, float toDeg, float width,
                       Color c) {
    const float a0 = fromDeg * Mathf::Deg2Rad, a1 = toDeg * Mathf::Deg2Rad;
    // Measuring from the middle lets the test work across the jump in atan2. For 200 to 330 the
    // middle is 265 and the half span 65: a point at 270 reads as -90, becomes -355, folds to 5
    // and is inside. A span of 360 takes in every angle and closes the ring.
    const float span = a1 - a0, mid = (a0 + a1) * 0.5f;
    const Vector2 e0 = centre + Vector2(std::cos(a0), std::sin(a0)) * radius;
    const Vector2 e1 = centre + Vector2(std::cos(a1), std::sin(a1)) * radius;
    const float m = radius + width + 0.01f;
    Fill(
        [=](Vector2 p) {
            const Vector2 d = p - centre;
            // Angle of the point measured from the arc's middle, folded into (-pi, pi].
            float ang = std::atan2(d.y, d.x) - mid;
            while (ang > Mathf::PI) ang -= 2.0f * Mathf::PI;
            while (ang <= -Mathf::PI) ang += 2.0f * Mathf::PI;
            if (std::fabs(ang) <= std::fabs(span) * 0.5f)
                return std::fabs(glm::length(d) - radius) - width * 0.5f;
            return std::min(glm::length(p - e0), glm::length(p - e1)) - width * 0.5f;
        },
        c, Vector4(centre.x - m, centre.y - m, centre.x + m, centre.y + m));
}

void PixelPainter::Polygon(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3) return;
    Vector4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const Vector2& p : points) {
        b.x = std::min(b.x, p.x);
        b.y = std::min(b.y, p.y);
        b.z = std::max(b.z, p.x);
        b.w = std::max(b.w, p.y);
    }
    Fill([&](Vector2 p) { return PolygonDistance(p, points); }, c, b);
}

void PixelPainter::Heart(Vector2 centre, float size, Color c) {
    Polygon(HeartOutline(centre, size), c);
}

void PixelPainter::Drop(Vector2 tip, float radius, Color c) {
    const Vector2 body = tip - Vector2(0.0f, radius * 1.6f);
    const float m = radius * 2.8f;
    Fill(
        [=](Vector2 p) {
            // A circle joined smoothly to the tip by two tangent lines.
            const float dc = CircleDistance(p, body, radius);
            const Vector2 d = p - body;
            if (d.y <= 0.0f) return dc;
            const float h = tip.y - body.y;
            const float w = radius * (1.0f - Mathf::Clamp01(d.y / h));
            // This gap is measured sideways. The slanted edge comes in by one radius over a height
            // of 1.6, so 1.6 / sqrt(1.6 * 1.6 + 1), about 0.85, turns it into distance across the
            // edge.
            const float side = std::fabs(d.x) - w;
            return std::min(dc, std::max(side * 0.85f, d.y - h));
        },
        c, Vector4(tip.x - m, tip.y - m, tip.x + m, tip.y + 0.01f));
}

std::vector<uint8_t> PixelPainter::Rgba() const {
    std::vector<uint8_t> out;
    out.reserve(m_pixels.size() * 4);
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = m_size - 1; y >= 0; --y)
        for (int x = 0; x < m_size; ++x) {
            const Color& c = m_pixels[static_cast<size_t>(y) * m_size + x];
            for (float v : {c.r, c.g, c.b, c.a}) out.push_back(byte(v));
        }
    return out;
}

std::shared_ptr<Texture2D> PixelPainter::ToTexture() const {
    // Clear pixels take the colour of their painted neighbours, so smooth sampling of the edge
    // does not pull in a dark fringe from the clear black around a shape.
    std::vector<Color> px = m_pixels;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads a copy, so colour spreads one pixel a pass rather than running along
        // with the scan; two passes give a border two pixels wide. Alpha stays 0, so the shape
        // does not grow.
        const std::vector<Color> src = px;
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) {
                Color& c = px[static_cast<size_t>(y) * m_size + x];
                if (c.a > 0.0f || c.r + c.g + c.b > 0.0f) continue;
                float r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= m_size || sy >= m_size) continue;
                        const Color& s = src[static_cast<size_t>(sy) * m_size + sx];
                        if (s.a <= 0.0f && s.r + s.g + s.b <= 0.0f) continue;
                        r += s.r;
                        g += s.g;
                        b += s.b;
                        n += 1.0f;
                    }
                if (n > 0.0f) c = Color(r / n, g / n, b / n, 0.0f);
            }
    }
    auto t = std::make_shared<Texture2D>(m_size, m_size, Color::Clear());
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) t->SetPixel(x, y, px[static_cast<size_t>(y) * m_size + x]);
    return t;
}

std::shared_ptr<Texture2D> PixelPainter::Later(int size, std::function<void(PixelPainter&)> draw,
                                               const std::string& name) {
    auto t = Texture2D::Deferred(size, size, [size, draw = std::move(draw)] {
        PixelPainter p(size);
        draw(p);
        return p.ToTexture();
    });
    t->name = name;
    return t;
}

std::shared_ptr<Texture2D> PixelPainter::PaintOnce(
    Engine& engine, const std::string& name, int size,
    std::function<std::shared_ptr<Texture2D>()> paint) {
    // The key is the name alone: a second call with another size or paint gets the picture first
    // made under it.
    return engine.resources().LoadOrMake<Texture2D>("painted/" + name, [&] {
        auto t = Texture2D::Deferred(size, size, std::move(paint));
        t->name = name;
        return t;
    });
}
