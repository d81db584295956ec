/*
 * Draws one picture in two forms: Rgba paints it into pixels and Svg writes it out as text. Both
 * read the same constants and take arrow heads from the same helper, so a shape changed there
 * changes in both. Shapes are kept in a unit square with y up, and At flips them for the SVG. Both
 * forms lay down the square first, then the arrows, then the star.
 */
#include "content/look/AppIcon.h"

#include <cmath>
#include <cstdio>

#include "content/look/PixelPainter.h"
#include "engine/core/Mathf.h"

namespace AppIcon {

namespace {

// The shapes, in picture units from the bottom-left (0..1).
constexpr float kInset = 0.04f, kCorner = 0.2f;
const Color kTop(0.16f, 0.62f, 0.58f), kBottom(0.06f, 0.38f, 0.40f);
const Color kArrow = Color::White();
const Color kStar(1.0f, 0.80f, 0.15f);
const Vector2 kCentre(0.5f, 0.5f);
// kHead is half the width of a head's base, so the base is 0.17 across, twice the stroke. Its
// inner corner reaches in to 0.29 - 0.085 = 0.205, which clears the star's 0.15.
constexpr float kRadius = 0.29f, kWidth = 0.085f, kHead = 0.085f;
// Each arrow runs counter-clockwise between these angles (degrees) and ends in a head.
constexpr float kArrows[2][2] = {{25.0f, 155.0f}, {205.0f, 335.0f}};
constexpr float kStarOuter = 0.15f, kStarInner = 0.065f;

Vector2 OnCircle(float degrees, float radius) {
    const float a = degrees * Mathf::Deg2Rad;
    return kCentre + Vector2(std::cos(a), std::sin(a)) * radius;
}

// The head at an arrow's end: a triangle pointing along the way round.
std::vector<Vector2> Head(float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    // At 0 degrees out is (1, 0) and along is (0, 1), the counter-clockwise direction of travel.
    // The tip lies 1.3 * 0.085, about 0.11, past the arc's end.
    const Vector2 out(std::cos(a), std::sin(a)), along(-std::sin(a), std::cos(a));
    const Vector2 end = OnCircle(degrees, kRadius);
    return {end + along * (kHead * 1.3f), end + out * kHead, end - out * kHead};
}

// Signed distance to the square's edge, negative inside. At the centre it gives -0.26 - 0.2 =
// -0.46, the gap to the side at 0.04; at (0.96, 0.5) it gives 0.
float RoundedSquare(Vector2 p) {
    const float half = 0.5f - kInset - kCorner;
    const float qx = std::fabs(p.x - 0.5f) - half, qy = std::fabs(p.y - 0.5f) - half;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - kCorner;
}

std::string Hex(Color c) {
    // Room for "#", six digits and the terminator, so components must stay within 0..1. kTop
    // becomes "#299e94".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// A point of the picture in the SVG's frame (100 units a side, y down).
std::string At(Vector2 p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f,%.2f", p.x * 100.0f, (1.0f - p.y) * 100.0f);
    return text;
}

std::string Points(const std::vector<Vector2>& pts) {
    std::string out;
    for (const Vector2& p : pts) out += (out.empty() ? "" : " ") + At(p);
    return out;
}

}  // namespace

std::vector<uint8_t> Rgba(int size) {
    PixelPainter p(size);
    p.Fill(RoundedSquare, [](Vector2 at) { return Color::Lerp(kBottom, kTop, at.y); });
    for (const auto& arrow : kArrows) {
        p.Arc(kCentre, kRadius, arrow[0], arrow[1], kWidth, kArrow);
        p.Polygon(Head(arrow[1]), kArrow);
    }
    p.Polygon(PixelPainter::StarOutline(kCentre, kStarOuter, kStarInner, 5), kStar);
    return p.Rgba();
}

std::string Svg() {
    char corner[64];
    std::snprintf(corner, sizeof corner, "x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\"",
                  kInset * 100, kInset * 100, (1 - 2 * kInset) * 100, (1 - 2 * kInset) * 100);
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 100 100\">\n"
        "  <defs><linearGradient id=\"desk\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"" +
        Hex(kTop) + "\"/><stop offset=\"1\" stop-color=\"" + Hex(kBottom) +
        "\"/></linearGradient></defs>\n"
        "  <rect " +
        corner + " rx=\"" + std::to_string(static_cast<int>(kCorner * 100)) +
        "\" fill=\"url(#desk)\"/>\n";
    // The arc's radii, written once: "29.000000,29.000000".
    const std::string radii = std::to_string(kRadius * 100) + "," + std::to_string(kRadius * 100);
    for (const auto& arrow : kArrows) {
        // Counter-clockwise with y up is the SVG's negative sweep.
        svg += "  <path d=\"M" + At(OnCircle(arrow[0], kRadius));
        // The large-arc flag, the middle zero, holds because both arrows span 130 degrees; a span
        // over 180 would need a 1 there.
        svg += " A" + radii + " 0 0 0 " + At(OnCircle(arrow[1], kRadius));
        svg += "\" fill=\"none\" stroke=\"" + Hex(kArrow);
        svg += "\" stroke-width=\"" + std::to_string(kWidth * 100);
        svg += "\" stroke-linecap=\"round\"/>\n";
        svg +=
            "  <polygon points=\"" + Points(Head(arrow[1])) + "\" fill=\"" + Hex(kArrow) + "\"/>\n";
    }
    svg += "  <polygon points=\"" +
           Points(PixelPainter::StarOutline(kCentre, kStarOuter, kStarInner, 5)) + "\" fill=\"" +
           Hex(kStar) + "\"/>\n</svg>\n";
    return svg;
}

}  // namespace AppIcon
