#pragma once
#include "engine/core/Math.h"

/// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    /// The rectangle between two corners.
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    /// The minimum corner.
    Vector2 min() const { return Vector2(x, y); }
    /// The maximum corner.
    Vector2 max() const { return Vector2(x + width, y + height); }
    /// Width and height.
    Vector2 size() const { return Vector2(width, height); }
    /// The middle point.
    Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    /// Whether a point lies inside, edges included.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    /// The rectangle with each side moved outwards by its own margin.
    Rect Grown(float left, float top, float right, float bottom) const {
        return MinMax(x - left, y - bottom, x + width + right, y + height + top);
    }
    /// The part both rectangles cover; zero-sized (at the nearest corner) when they do not meet.
    Rect Overlap(const Rect& o) const {
        const float x0 = glm::max(x, o.x), y0 = glm::max(y, o.y);
        return MinMax(x0, y0, glm::max(x0, glm::min(xMax(), o.xMax())),
                      glm::max(y0, glm::min(yMax(), o.yMax())));
    }
    bool operator==(const Rect&) const = default;
};
