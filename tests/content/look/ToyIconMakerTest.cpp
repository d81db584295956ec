#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "content/look/ToyIconMaker.h"
#include "content/look/ToyKinds.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindowHarness.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"
#include "support/EngineHarness.h"

namespace {
std::vector<FidgetObj*> AllTemplates(DPResourcesManager& catalogue) {
    std::vector<FidgetObj*> out;
    for (const auto* list : {&catalogue.m_allObjs, &catalogue.m_specialObjs})
        for (const Ref<FidgetObj>& t : *list)
            if (t) out.push_back(t.get());
    return out;
}

std::string KindOf(const FidgetObj& toy) {
    return ToyKinds::Of(toy.GetComponent<CatalogueBuilder::Look>()->m_shape.kind).name;
}

// What an icon shows: how much of it is covered, and how many clearly different colours.
struct IconStats {
    float covered = 0.0f;
    int colours = 0;
    bool clearCorners = true;
};

IconStats Inspect(const Texture2D& t) {
    IconStats s;
    std::set<int> buckets;
    int on = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Color c = t.GetPixel(x, y);
            if (c.a < 0.5f) continue;
            ++on;
            // Coarse colour boxes, so shading steps of one colour don't count as many.
            buckets.insert(static_cast<int>(c.r * 3.99f) * 16 + static_cast<int>(c.g * 3.99f) * 4 +
                           static_cast<int>(c.b * 3.99f));
        }
    s.covered = static_cast<float>(on) / (t.width() * t.height());
    s.colours = static_cast<int>(buckets.size());
    for (int cy : {0, t.height() - 1})
        for (int cx : {0, t.width() - 1}) s.clearCorners &= t.GetPixel(cx, cy).a < 0.1f;
    return s;
}

void ExpectReadableIcon(const FidgetObj& toy, int size, int minColours) {
    SCOPED_TRACE(toy.name());
    ASSERT_TRUE(toy.m_icon && toy.m_icon->texture);
    const Texture2D& t = *toy.m_icon->texture;
    EXPECT_EQ(t.width(), size);
    EXPECT_EQ(t.height(), size);
    const IconStats s = Inspect(t);
    EXPECT_GT(s.covered, 0.12f);
    EXPECT_LT(s.covered, 0.9f);
    EXPECT_GE(s.colours, minColours);
    EXPECT_TRUE(s.clearCorners);
}

// With DW_SHOT_DIR set, all icons side by side there, six to a row, on a mid-grey card so edges
// show.
void SaveContactSheet(const std::vector<FidgetObj*>& toys, const std::string& name) {
    const char* dir = std::getenv("DW_SHOT_DIR");
    if (!dir) return;
    const int cell = ToyIconMaker::ICON_SIZE + 8, perRow = 6;
    const int rows = (static_cast<int>(toys.size()) + perRow - 1) / perRow;
    Texture2D sheet(cell * perRow, cell * rows, Color(0.55f, 0.57f, 0.62f));
    for (size_t i = 0; i < toys.size(); ++i) {
        if (!toys[i]->m_icon) continue;
        const Texture2D& icon = *toys[i]->m_icon->texture;
        const int ox = static_cast<int>(i % perRow) * cell + 4;
        const int oy = (rows - 1 - static_cast<int>(i / perRow)) * cell + 4;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const Color c = icon.GetPixel(x, y);
                const Color bg = sheet.GetPixel(ox + x, oy + y);
                sheet.SetPixel(ox + x, oy + y, Color::Lerp(bg, Color(c.r, c.g, c.b), c.a));
            }
    }
    ImageConversion::WriteFile((std::filesystem::path(dir) / (name + ".png")).string(),
                               ImageConversion::EncodeToPNG(sheet));
}

class ToyIcons : public EngineHarness {};
class ToyIconsWindow : public WindowHarness {};
}  // namespace

TEST_F(ToyIcons, HeadlessRunsGetTokenIcons) {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    const auto toys = AllTemplates(*catalogue);
    EXPECT_EQ(ToyIconMaker::MakeAll(engine(), *catalogue), static_cast<int>(toys.size()));
    // Flat tokens: the kind's outline in at least two of the toy's colours.
    for (FidgetObj* toy : toys) ExpectReadableIcon(*toy, ToyIconMaker::TOKEN_SIZE, 2);
    // Icons stay with the templates: a second call has nothing left to do.
    EXPECT_EQ(ToyIconMaker::MakeAll(engine(), *catalogue), 0);
    // Live toys made from a template carry its icon.
    FidgetObj* live = CatalogueBuilder::MakeToy(*toys.front(), nullptr);
    EXPECT_EQ(live->m_icon, toys.front()->m_icon);
}

TEST_F(ToyIcons, AnInstalledMakerMakesEachIconWhenFirstAskedForAndKeepsIt) {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    const auto toys = AllTemplates(*catalogue);
    ASSERT_GE(toys.size(), 2u);
    // Without a maker there is nothing to show, and nothing is made.
    EXPECT_EQ(toys.front()->Icon(), nullptr);
    ToyIconMaker::Install(engine());
    for (FidgetObj* toy : toys) EXPECT_EQ(toy->m_icon, nullptr) << "made before it was shown";
    const auto first = toys.front()->Icon();
    ASSERT_NE(first, nullptr);
    ExpectReadableIcon(*toys.front(), ToyIconMaker::TOKEN_SIZE, 2);
    EXPECT_EQ(toys.front()->Icon(), first);
    EXPECT_EQ(toys.back()->m_icon, nullptr);
    // The icons made on demand are the ones the catalogue-wide pass would have made.
    EXPECT_EQ(ToyIconMaker::MakeAll(engine(), *catalogue), static_cast<int>(toys.size()) - 1);
}

TEST_F(ToyIconsWindow, RenderedIconsShowTheToys) {
    SKIP_WITHOUT_WINDOW();
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    const auto toys = AllTemplates(*catalogue);
    // Made while a scene is being built, as the game does: the scene's own light and fog are
    // left as they were.
    int made = 0;
    Light* sun = nullptr;
    LoadScene("Icons", [&](Scene& s) {
        sun = s.CreateObject("Sun")->AddComponent<Light>();
        RenderSettings::fog() = true;
        made = ToyIconMaker::MakeAll(engine(), *catalogue);
    });
    EXPECT_EQ(made, static_cast<int>(toys.size()));
    StepFrames(2);
    ASSERT_NE(sun, nullptr);
    EXPECT_TRUE(sun->enabled());
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(engine().FindObject("ToyIconStage"), nullptr);
    SaveContactSheet(toys, "toys");
    std::set<std::string> kinds;
    for (FidgetObj* toy : toys)
        if (kinds.insert(KindOf(*toy)).second) ExpectReadableIcon(*toy, ToyIconMaker::ICON_SIZE, 4);
    EXPECT_EQ(kinds.size(), ToyKinds::All().size());
}
