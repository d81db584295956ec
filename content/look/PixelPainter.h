#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

class Engine;
class Texture2D;

/// Paints smooth-edged shapes into a square picture made in code (emote faces, particle sprites,
/// floor patterns, fallback icons). Coordinates run 0..1 from the bottom-left across the
/// picture, so a drawing reads the same at any size; every shape is a signed distance (negative
/// inside), blended over what is already there.
class PixelPainter {
public:
    /// A signed distance in picture units at a point.
    using Distance = std::function<float(Vector2)>;
    /// A colour at a point (for gradients).
    using Paint = std::function<Color(Vector2)>;

    /// A clear picture of size x size pixels.
    explicit PixelPainter(int size);

    /// Pixels along each side.
    int size() const { return m_size; }
    /// Fills a shape with a colour; `bounds` limits the pixels looked at (whole picture by
    /// default).
    void Fill(const Distance& shape, Color c, Vector4 bounds = Vector4(0, 0, 1, 1));
    /// Fills a shape with a colour that varies over the picture.
    void Fill(const Distance& shape, const Paint& paint, Vector4 bounds = Vector4(0, 0, 1, 1));
    /// Draws a band of a width along a shape's edge.
    void Stroke(const Distance& shape, float width, Color c);

    /// A filled circle.
    void Circle(Vector2 centre, float radius, Color c);
    /// A filled ellipse turned by degrees.
    void Ellipse(Vector2 centre, Vector2 radii, float degrees, Color c);
    /// A line with round ends.
    void Line(Vector2 a, Vector2 b, float width, Color c);
    /// A round-ended arc from one angle to another (degrees, counter-clockwise from +x).
    void Arc(Vector2 centre, float radius, float fromDeg, float toDeg, float width, Color c);
    /// A filled polygon (any winding; even-odd inside).
    void Polygon(const std::vector<Vector2>& points, Color c);
    /// A heart whose width is about `size`, point down.
    void Heart(Vector2 centre, float size, Color c);
    /// A tear drop hanging from its tip, with a round body of a radius below it.
    void Drop(Vector2 tip, float radius, Color c);

    /// Distance to a circle.
    static float CircleDistance(Vector2 p, Vector2 centre, float radius);
    /// Distance to a line with round ends of a width.
    static float LineDistance(Vector2 p, Vector2 a, Vector2 b, float width);
    /// Distance to a polygon's outline, negative inside.
    static float PolygonDistance(Vector2 p, const std::vector<Vector2>& pts);
    /// A heart outline (point down) around a centre.
    static std::vector<Vector2> HeartOutline(Vector2 centre, float size, int points = 48);
    /// A star outline with its first point up.
    static std::vector<Vector2> StarOutline(Vector2 centre, float outer, float inner, int points);

    /// The picture as a texture.
    std::shared_ptr<Texture2D> ToTexture() const;
    /// The picture as 8-bit straight-alpha RGBA, its top row first (as image files keep it).
    std::vector<uint8_t> Rgba() const;

    /// A size x size texture that `draw` paints the first time it is read: a run without a
    /// window, which never reads it, never paints it (see Texture2D::Deferred).
    static std::shared_ptr<Texture2D> Later(int size, std::function<void(PixelPainter&)> draw,
                                            const std::string& name = "");

    /// The size x size picture of a name, once per engine: its resources keep the first one, so
    /// scene rebuilds share it. `paint` runs when the picture is first drawn, if ever. Painting
    /// never draws random numbers, so a kept picture is the same as a fresh one.
    static std::shared_ptr<Texture2D> PaintOnce(Engine& engine, const std::string& name, int size,
                                                std::function<std::shared_ptr<Texture2D>()> paint);

private:
    void Blend(int x, int y, Color c);

    int m_size;
    std::vector<Color> m_pixels;
};
