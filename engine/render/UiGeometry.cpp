/*
 * Appends images to a vertex list as plain triangles, three vertices each, without an index
 * buffer. AddImage picks the path: nine-slice for sliced sprites with borders, a partial shape for
 * filled images, and a single quad otherwise. The paths describe their shapes as fractions or
 * parts of a rectangle and cut the texture area in the same proportions. Positions pass through
 * the given matrix on the z = 0 plane, so the output is already in world space. Existing vertices
 * in the list are left alone.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace {
Vector3 ToWorld(const Matrix4& m, Vector2 p) {
    return Vector3(m * Vector4(p, 0.0f, 1.0f));
}

void AddTriangle(std::vector<UiVertex>& out, const Matrix4& m, const Rect& r, const Rect& uv,
                 Color c, Vector2 a, Vector2 b, Vector2 d) {
    // a, b, d are fractions of the rectangle; the texture area maps the same way.
    for (Vector2 f : {a, b, d}) {
        // The sdf field keeps its default here; AddQuad sets it afterwards.
        UiVertex v;
        v.position = ToWorld(m, Vector2(r.x + f.x * r.width, r.y + f.y * r.height));
        v.uv = Vector2(uv.x + f.x * uv.width, uv.y + f.y * uv.height);
        v.color = c;
        out.push_back(v);
    }
}

// Where the ray from c at an angle leaves the unit square.
Vector2 ExitPoint(Vector2 c, float angle) {
    // Rays along an edge from a centre on that edge must not stop at once: components within
    // rounding of zero count as zero.
    const Vector2 d(std::cos(angle), std::sin(angle));
    constexpr float kTiny = 1e-4f;
    // Each test below lowers t to the nearest edge the ray is heading for. From the centre at 45
    // degrees both axes give 0.5 / 0.707, so the ray ends at corner (1, 1).
    float t = 1e9f;
    if (d.x > kTiny) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -kTiny) t = std::min(t, -c.x / d.x);
    if (d.y > kTiny) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -kTiny) t = std::min(t, -c.y / d.y);
    // Clamping removes rounding errors that would put the point just outside the square.
    return glm::clamp(c + d * t, Vector2(0.0f), Vector2(1.0f));
}

// A radial fill as a fan around a centre in the unit square: the angles from `start` over `span`
// radians (negative = clockwise); the square's corners inside the sweep keep the edges straight.
void AddRadial(std::vector<UiVertex>& out, const Matrix4& m, const Rect& r, const Rect& uv, Color c,
               Vector2 centre, float start, float span) {
    // A sweep this small has no visible area.
    if (std::fabs(span) < 1e-6f) return;
    std::vector<float> angles{start};
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 k : corners) {
        const Vector2 d = k - centre;
        // A corner that is the centre itself has no direction, as with the corner pivots of
        // Radial90.
        if (glm::length(d) < 1e-6f) continue;
        // The corner's angle measured along the sweep, in [0, 2 pi).
        float rel = std::atan2(d.y, d.x) - start;
        // Flipping the sign for clockwise sweeps lets one range test serve both directions. From
        // 270 degrees clockwise over 90, the bottom-left corner at 225 gives rel 45 and is kept.
        if (span < 0) rel = -rel;
        rel = std::fmod(rel, Mathf::PI * 2.0f);
        if (rel < 0) rel += Mathf::PI * 2.0f;
        // Corners at either end of the sweep are skipped, because the start and end angles already
        // cover them and would give empty triangles.
        if (rel > 1e-5f && rel < std::fabs(span) - 1e-5f)
            angles.push_back(start + (span < 0 ? -rel : rel));
    }
    angles.push_back(start + span);
    // The corners were found in square order, but the fan needs them in sweep order, descending
    // when clockwise.
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return span < 0 ? a > b : a < b; });
    // One triangle per pair of neighbouring angles. Their winding follows the sweep, so clockwise
    // and counter-clockwise fills face opposite ways.
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        AddTriangle(out, m, r, uv, c, centre, ExitPoint(centre, angles[i]),
                    ExitPoint(centre, angles[i + 1]));
}

void AddFilled(std::vector<UiVertex>& out, const ImageShape& img, const Matrix4& m, const Rect& r,
               const Rect& uv, Color c) {
    const float amount = img.fillAmount;
    if (amount <= 0.0f) return;
    // Keeps the index within the four-entry tables below: 5 becomes 1.
    const int origin = img.fillOrigin & 3;
    switch (img.fillMethod) {
        case ImageFillMethod::Horizontal:
        case ImageFillMethod::Vertical: {
            // Rectangle and texture area are cut by the same fractions, so the picture is
            // uncovered and not squeezed. Amount 0.25 from the right of a 200 wide image gives lo
            // 0.75 and a strip 50 wide starting at 150.
            const bool horizontal = img.fillMethod == ImageFillMethod::Horizontal;
            // Origin 0 grows from the left (bottom), 1 from the right (top).
            const float lo = origin == 1 ? 1.0f - amount : 0.0f, hi = origin == 1 ? 1.0f : amount;
            Rect part = r, partUv = uv;
            if (horizontal) {
                part = Rect(r.x + lo * r.width, r.y, (hi - lo) * r.width, r.height);
                partUv = Rect(uv.x + lo * uv.width, uv.y, (hi - lo) * uv.width, uv.height);
            } else {
                part = Rect(r.x, r.y + lo * r.height, r.width, (hi - lo) * r.height);
                partUv = Rect(uv.x, uv.y + lo * uv.height, uv.width, (hi - lo) * uv.height);
            }
            UiGeometry::AddQuad(out, m, part, partUv, c);
            return;
        }
        case ImageFillMethod::Radial90:
        case ImageFillMethod::Radial180:
        case ImageFillMethod::Radial360: {
            const float deg = Mathf::Deg2Rad;
            Vector2 centre(0.5f);
            float ccwStart = 0.0f, sweep = 360.0f * deg;
            if (img.fillMethod == ImageFillMethod::Radial90) {
                // Origins: bottom-left, top-left, top-right, bottom-right corners.
                const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                // Where the quarter turn that spans the square begins, counter-clockwise: from the
                // top-left corner it runs from 270 degrees (down) to 360 (right).
                const float starts[4] = {0.0f, 270.0f, 180.0f, 90.0f};
                centre = pivots[origin];
                ccwStart = starts[origin] * deg;
                sweep = 90.0f * deg;
            } else if (img.fillMethod == ImageFillMethod::Radial180) {
                // Origins: bottom, left, top, right edge middles.
                const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
                // The half turn facing into the square from each edge middle: from the left edge
                // it runs from 270 degrees up to 450.
                const float starts[4] = {0.0f, 270.0f, 180.0f, 90.0f};
                centre = pivots[origin];
                ccwStart = starts[origin] * deg;
                sweep = 180.0f * deg;
            } else {
                // Origins: bottom, right, top, left.
                const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
                ccwStart = starts[origin] * deg;
            }
            const float span = sweep * amount;
            // A clockwise fill starts at the far end of the range and runs back. A full circle
            // ends where it began, so its start needs no shift.
            if (img.fillClockwise)
                AddRadial(out, m, r, uv, c, centre,
                          ccwStart + (sweep >= 359.0f * deg ? 0.0f : sweep), -span);
            else
                AddRadial(out, m, r, uv, c, centre, ccwStart, span);
            return;
        }
    }
}

void AddSliced(std::vector<UiVertex>& out, const ImageShape& img, const Matrix4& m, const Rect& r,
               const Rect& uv, Color c) {
    // The caller has already checked that the sprite exists.
    const Sprite& s = *img.sprite;
    // Both lower bounds keep the divisor positive. A 20 pixel border at 2 pixels per unit becomes
    // 10 units.
    const float unit =
        std::max(1e-6f, s.pixelsPerUnit * std::max(1e-6f, img.pixelsPerUnitMultiplier));
    // Borders in local units: left, bottom, right, top; shrunk together when the rectangle is too
    // small.
    float l = s.border.x / unit, b = s.border.y / unit, rr = s.border.z / unit,
          t = s.border.w / unit;
    // Scales both sides by one factor to keep their proportion: borders of 20 and 40 in a width of
    // 30 become 10 and 20, leaving no middle column.
    if (l + rr > r.width && l + rr > 0) {
        const float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float tw = s.texture ? static_cast<float>(s.texture->width()) : 1.0f;
    const float th = s.texture ? static_cast<float>(s.texture->height()) : 1.0f;
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // Taken from the unshrunk pixel borders, so a shrunk corner still shows its whole picture,
    // only smaller. A 16 pixel border on a 64 pixel texture spans 0.25.
    const float us[4] = {uv.x, uv.x + s.border.x / tw, uv.x + uv.width - s.border.z / tw,
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + s.border.y / th, uv.y + uv.height - s.border.w / th,
                         uv.y + uv.height};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !img.fillCenter) continue;
            // Skips cells without area, such as those of a missing border or a middle that was
            // squeezed away.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            UiGeometry::AddQuad(out, m, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                                Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]), c);
        }
}
}  // namespace

void UiGeometry::AddQuad(std::vector<UiVertex>& out, const Matrix4& toWorld, const Rect& r,
                         const Rect& uv, Color c, float sdf) {
    // Remembers where this quad starts, so that sdf is written only to its own six vertices.
    const size_t first = out.size();
    AddTriangle(out, toWorld, r, uv, c, {0, 0}, {0, 1}, {1, 1});
    AddTriangle(out, toWorld, r, uv, c, {0, 0}, {1, 1}, {1, 0});
    for (size_t i = first; i < out.size(); ++i) out[i].sdf = sdf;
}

// Shrinks one side and never enlarges. A 200 x 100 rectangle at aspect 1 becomes 100 x 100;
// pivot.x decides how the spare 100 is split, so 0.5 moves it 50 to the right.
Rect UiGeometry::FitAspect(const Rect& rect, float aspect, Vector2 pivot) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    Rect r = rect;
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x = rect.x + (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / aspect;
        r.y = rect.y + (rect.height - r.height) * pivot.y;
    }
    return r;
}

void UiGeometry::AddImage(std::vector<UiVertex>& out, const ImageShape& image,
                          const Matrix4& toWorld, const Rect& rect, Vector2 pivot, Color c) {
    const Rect uv = image.uv;
    // A sliced image without borders falls through to a plain quad. The sliced path ignores
    // preserveAspect.
    const bool sliced =
        image.type == ImageType::Sliced && image.sprite && image.sprite->hasBorder();
    if (sliced) {
        AddSliced(out, image, toWorld, rect, uv, c);
        return;
    }
    Rect r = rect;
    // The height check avoids a division by zero.
    if (image.preserveAspect && image.sprite && image.sprite->rect.height > 0)
        r = FitAspect(rect, image.sprite->rect.width / image.sprite->rect.height, pivot);
    if (image.type == ImageType::Filled)
        AddFilled(out, image, toWorld, r, uv, c);
    else
        AddQuad(out, toWorld, r, uv, c);
}
