/*
 * Checks the triangles built for UI images: partial fills, nine-piece slicing and aspect fitting.
 * The fixture makes an image, Build() turns its shape into a flat vertex list for one fixed 200 x
 * 100 rectangle, and Area() and Centroid() reduce that list to how much is covered and where. This
 * lets the tests judge coverage without depending on how a shape is cut into triangles, except for
 * the sliced image, where piece count and order matter.
 */
#include <gtest/gtest.h>

#include "engine/render/UiGeometry.h"
#include "engine/ui/Image.h"
#include "support/EngineHarness.h"

namespace {

// Sums the triangles, three vertices each, as half the cross product of two edges. The absolute
// value makes winding irrelevant, and overlapping triangles count twice, so an overlap shows up as
// too much area.
float Area(const std::vector<UiVertex>& v) {
    float a = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector3 e1 = v[i + 1].position - v[i].position,
                      e2 = v[i + 2].position - v[i].position;
        a += 0.5f * std::fabs(e1.x * e2.y - e1.y * e2.x);
    }
    return a;
}

// Averages the triangle centres weighted by area, so splitting a shape into more triangles does
// not move the result. A shape without area returns the zero vector instead of dividing by zero.
Vector2 Centroid(const std::vector<UiVertex>& v) {
    Vector2 c(0.0f);
    float total = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector3 e1 = v[i + 1].position - v[i].position,
                      e2 = v[i + 2].position - v[i].position;
        const float a = 0.5f * std::fabs(e1.x * e2.y - e1.y * e2.x);
        c += a * Vector2(v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
        total += a;
    }
    return total > 0 ? c / total : c;
}

class RenderUiGeometry : public EngineHarness {
protected:
    Image* MakeImage() {
        Image* img = engine().CreateObject("Image")->AddComponent<Image>();
        // A 40 x 20 sprite has the same 2:1 shape as the fixture's rectangle.
        img->sprite = Sprite::Create(Texture2D::Solid(40, 20, Color::White()));
        return img;
    }
    std::vector<UiVertex> Build(const Image& img) {
        std::vector<UiVertex> v;
        // The identity matrix keeps the vertices in the rectangle's own coordinates, so positions
        // can be compared with it directly.
        UiGeometry::AddImage(v, img.shape(), Matrix4(1.0f), m_rect, Vector2(0.5f), Color::White());
        return v;
    }
    const Rect m_rect{0, 0, 200, 100};
};

}  // namespace

TEST_F(RenderUiGeometry, FilledImagesCoverTheirShare) {
    Image* img = MakeImage();
    img->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
    };
    const Case cases[] = {{Image::FillMethod::Horizontal, 0}, {Image::FillMethod::Horizontal, 1},
                          {Image::FillMethod::Vertical, 0},   {Image::FillMethod::Radial90, 0},
                          {Image::FillMethod::Radial90, 2},   {Image::FillMethod::Radial180, 0},
                          {Image::FillMethod::Radial180, 3},  {Image::FillMethod::Radial360, 0},
                          {Image::FillMethod::Radial360, 1}};
    // Covers 9 methods and origins, 2 directions and 7 amounts. The amount 1.5 must behave like 1.
    for (const Case& c : cases)
        for (bool clockwise : {true, false})
            for (float amount : {0.0f, 0.125f, 0.25f, 0.5f, 0.8f, 1.0f, 1.5f}) {
                img->fillMethod = c.method;
                img->fillOrigin = c.origin;
                img->fillClockwise = clockwise;
                img->fillAmount = amount;
                const std::vector<UiVertex> v = Build(*img);
                // Radial fills sweep angles of the unit square, so only their quarter marks are
                // area shares; the straight fills are shares everywhere.
                const bool straight = c.method == Image::FillMethod::Horizontal ||
                                      c.method == Image::FillMethod::Vertical;
                const float share = std::min(amount, 1.0f);
                // A quarter of a full turn covers one quadrant of the rectangle, 0.25 * 200 * 100
                // = 5000. For the other radial methods only empty, half and full are compared.
                if (straight || share == 0.0f || share == 0.5f || share == 1.0f ||
                    (c.method == Image::FillMethod::Radial360 && share == 0.25f)) {
                    EXPECT_NEAR(Area(v), share * m_rect.width * m_rect.height, 1.0f)
                        << "method " << static_cast<int>(c.method) << " origin " << c.origin
                        << " amount " << amount;
                }
                for (const UiVertex& p : v) {
                    EXPECT_GE(p.position.x, -1e-3f);
                    EXPECT_LE(p.position.x, 200.001f);
                    // Texture coordinates follow the positions over the sprite's area.
                    EXPECT_NEAR(p.uv.x, p.position.x / 200.0f, 1e-4f);
                    EXPECT_NEAR(p.uv.y, p.position.y / 100.0f, 1e-4f);
                }
            }
}

TEST_F(RenderUiGeometry, FillsGrowFromTheirOrigin) {
    Image* img = MakeImage();
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 1;  // from the right
    // The right quarter spans x from 150 to 200, with its centre at 175.
    EXPECT_GT(Centroid(Build(*img)).x, 150.0f);
    img->fillMethod = Image::FillMethod::Vertical;
    img->fillOrigin = 0;  // from the bottom
    // The bottom quarter spans y from 0 to 25, with its centre at 12.5.
    EXPECT_LT(Centroid(Build(*img)).y, 25.0f);
    // Radial 360 from the bottom: a clockwise quarter covers the lower left, counter-clockwise the
    // lower right.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 0;
    img->fillClockwise = true;
    // The expected quadrant centres are (50, 25) clockwise and (150, 25) counter-clockwise;
    // comparing with the rectangle's middle is enough to tell them apart.
    const Vector2 cw = Centroid(Build(*img));
    EXPECT_LT(cw.x, 100.0f);
    EXPECT_LT(cw.y, 50.0f);
    img->fillClockwise = false;
    const Vector2 ccw = Centroid(Build(*img));
    EXPECT_GT(ccw.x, 100.0f);
    EXPECT_LT(ccw.y, 50.0f);
}

TEST_F(RenderUiGeometry, SlicedImagesKeepTheirBorders) {
    Image* img = MakeImage();
    img->sprite =
        Sprite::Create(Texture2D::Solid(30, 30, Color::White()), Rect(), Vector4(10, 10, 10, 10));
    img->type = Image::Type::Sliced;
    std::vector<UiVertex> v = Build(*img);
    // Nine pieces of two triangles, with three vertices per triangle and none shared.
    EXPECT_EQ(v.size(), 9u * 6u);
    EXPECT_NEAR(Area(v), 200.0f * 100.0f, 0.5f);
    // The corner piece stays 10 x 10 units and takes a third of the texture.
    float maxCornerX = 0.0f, maxCornerU = 0.0f;
    // The first six vertices must be a left corner piece, so this loop depends on the order in
    // which the pieces are written. A third of the texture is its border of 10 out of 30 pixels.
    for (size_t i = 0; i < 6; ++i) {
        maxCornerX = std::max(maxCornerX, v[i].position.x);
        maxCornerU = std::max(maxCornerU, v[i].uv.x);
    }
    EXPECT_NEAR(maxCornerX, 10.0f, 1e-4f);
    EXPECT_NEAR(maxCornerU, 1.0f / 3.0f, 1e-4f);

    img->fillCenter = false;
    EXPECT_EQ(Build(*img).size(), 8u * 6u);
    // Borders wider than the rectangle shrink together instead of overlapping.
    img->pixelsPerUnitMultiplier = 0.05f;  // borders of 200 units each
    // The multiplier divides: 10 / 0.05 = 200 units. Two such borders need 400 across a width of
    // 200, so without shrinking the vertices would leave the rectangle.
    v = Build(*img);
    for (const UiVertex& p : v) {
        EXPECT_GE(p.position.x, -1e-3f);
        EXPECT_LE(p.position.x, 200.001f);
    }
}

TEST_F(RenderUiGeometry, PreservedAspectKeepsThePivot) {
    Image* img = MakeImage();  // a 2:1 sprite in a 200 x 100 rectangle fits exactly
    img->preserveAspect = true;
    EXPECT_NEAR(Area(Build(*img)), 20000.0f, 0.5f);
    // At 2:1 a width of 100 allows a height of 50, and a pivot of 0 in y keeps the result at the
    // bottom.
    const Rect tall = UiGeometry::FitAspect(Rect(0, 0, 100, 300), 2.0f, Vector2(0.5f, 0.0f));
    EXPECT_EQ(tall, Rect(0, 0, 100, 50));
    // A square in a height of 100 leaves 200 units of width spare, and a pivot of 1 in x puts all
    // of it on the left.
    const Rect wide = UiGeometry::FitAspect(Rect(0, 0, 300, 100), 1.0f, Vector2(1.0f, 0.5f));
    EXPECT_EQ(wide, Rect(200, 0, 100, 100));
}
