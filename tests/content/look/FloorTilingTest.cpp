#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "content/look/Backgrounds.h"
#include "engine/render/Texture2D.h"

namespace {

float Difference(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// How much neighbouring pixels differ on average along one axis: across the tile's wrap (the
// last column or row against the first, as they meet on the floor) and everywhere inside it.
struct Steps {
    float wrap = 0.0f, inside = 0.0f;
};
Steps StepsAlong(const Texture2D& t, bool alongX) {
    const int n = t.width();
    Steps s;
    for (int i = 0; i < n; ++i) {
        auto at = [&](int along) { return alongX ? t.GetPixel(along, i) : t.GetPixel(i, along); };
        s.wrap += Difference(at(n - 1), at(0));
        for (int a = 1; a < n; ++a) s.inside += Difference(at(a - 1), at(a));
    }
    s.wrap /= static_cast<float>(n);
    s.inside /= static_cast<float>(n) * static_cast<float>(n - 1);
    return s;
}

// A floor tile repeats over the whole room: where one tile meets the next, neighbouring pixels
// must differ no more than they do anywhere inside a tile, or a line shows along every edge.
TEST(FloorTiling, EachFloorTileMeetsItsNeighboursWithoutASeam) {
    struct Row {
        const char* name;
        std::function<std::shared_ptr<Texture2D>()> paint;
    };
    for (const Row& r : {Row{"wooden floor", [] { return Backgrounds::FloorTexture(); }},
                         Row{"vip carpet", [] { return Backgrounds::VipCarpetTexture(); }}}) {
        SCOPED_TRACE(r.name);
        const std::shared_ptr<Texture2D> tile = r.paint();
        for (bool alongX : {true, false}) {
            const Steps s = StepsAlong(*tile, alongX);
            EXPECT_LE(s.wrap, 1.25f * s.inside) << (alongX ? "left and right" : "top and bottom");
        }
    }
}

}  // namespace
