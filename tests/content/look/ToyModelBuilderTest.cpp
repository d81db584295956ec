/*
 * Checks the models built for toys, from the raw meshes up to the scene objects that draw them.
 * Catalogue templates supply real looks, and small handmade shapes isolate the effect of a single
 * count. BuildMeshes is used where only geometry and colours matter, AttachTo where a model must
 * sit under a toy, and SharedMeshes where two toys of one look must end up with the very same
 * mesh. The last test also ties the lifetime of those shared meshes to the engine they were made
 * for.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "content/look/ToyKinds.h"
#include "content/look/ToyModelBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"
#include "support/EngineHarness.h"

namespace {
using Shape = CatalogueBuilder::Shape;

// Gathers the ordinary toys first and the special ones after them, leaving out empty entries. The
// pointers are borrowed from the catalogue, which has to outlive the list.
std::vector<FidgetObj*> AllTemplates(DPResourcesManager& catalogue) {
    std::vector<FidgetObj*> out;
    for (const auto* list : {&catalogue.m_allObjs, &catalogue.m_specialObjs})
        for (const Ref<FidgetObj>& t : *list)
            if (t) out.push_back(t.get());
    return out;
}

// The reference points into the toy's own Look component, so the toy must have one and must stay
// alive while the shape is in use.
const Shape& ShapeOf(const FidgetObj& toy) {
    return toy.GetComponent<CatalogueBuilder::Look>()->m_shape;
}

// The tolerance holds for each channel by itself, not for the sum, and alpha plays no part.
bool Near(const Color& a, const Color& b, float tol) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol;
}

// Makes a look with two fixed colours, so that shapes built here differ only in their kind, counts
// and form.
Shape MakeShape(ToyKind kind, std::vector<std::pair<std::string, int>> counts,
                std::string form = "") {
    Shape s;
    s.kind = kind;
    s.form = std::move(form);
    s.colours = {{"body", Color(0.9f, 0.3f, 0.3f)}, {"accent", Color(0.2f, 0.3f, 0.9f)}};
    s.counts = std::move(counts);
    return s;
}

class ToyLook : public EngineHarness {};
}  // namespace

TEST_F(ToyLook, EveryCatalogueToyGetsAModelInItsBox) {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    const auto toys = AllTemplates(*catalogue);
    // The number is fixed on purpose of the check: adding a toy to the catalogue or taking one
    // away means changing it here too.
    ASSERT_EQ(toys.size(), 48u);
    for (FidgetObj* toy : toys) {
        SCOPED_TRACE(toy->name());
        SceneObject* model = ToyModelBuilder::AttachTo(*toy->gameObject());
        ASSERT_NE(model, nullptr);
        const auto renderers = model->GetComponentsInChildren<MeshRenderer>(true);
        // One opaque draw, plus one see-through draw for a slime's container.
        ASSERT_GE(renderers.size(), 1u);
        EXPECT_LE(renderers.size(), ShapeOf(*toy).kind == ToyKind::Slime ? 2u : 1u);
        // The bounds start inside out, so the first mesh replaces both corners and the later ones
        // can only widen the box.
        Vector3 lo(1e9f), hi(-1e9f);
        for (MeshRenderer* r : renderers) {
            ASSERT_TRUE(r->mesh && r->sharedMaterial);
            EXPECT_TRUE(r->mesh->IsValid());
            EXPECT_GT(r->mesh->triangleCount(), 20);
            lo = glm::min(lo, r->mesh->bounds().min());
            hi = glm::max(hi, r->mesh->bounds().max());
        }
        // The box is centred on the model's origin, so each side may reach half its size, plus a
        // thousandth for rounding.
        const float half = ToyModelBuilder::MODEL_SIZE * 0.5f + 1e-3f;
        EXPECT_GE(lo.x, -half);
        EXPECT_GE(lo.y, -half);
        EXPECT_GE(lo.z, -half);
        EXPECT_LE(hi.x, half);
        EXPECT_LE(hi.y, half);
        EXPECT_LE(hi.z, half);
        // It fills its box: the longest side is the box's.
        const Vector3 size = hi - lo;
        EXPECT_NEAR(std::max({size.x, size.y, size.z}), ToyModelBuilder::MODEL_SIZE, 0.01f);
        // A second call finds the model in place instead of stacking another.
        EXPECT_EQ(ToyModelBuilder::AttachTo(*toy->gameObject()), model);
    }
}

TEST_F(ToyLook, ModelsWearTheirLooksColours) {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    for (FidgetObj* toy : AllTemplates(*catalogue)) {
        SCOPED_TRACE(toy->name());
        const Shape& shape = ShapeOf(*toy);
        const auto meshes = ToyModelBuilder::BuildMeshes(shape);
        // Every part colour the look names ends up on the model, except a pop-it's bands when
        // it has fewer dome rows than bands.
        for (const auto& [part, colour] : shape.colours) {
            // Searching backwards from position 0 can match only at the very start, so this picks
            // out part names that begin with band, not those that merely contain it.
            if (part.rfind("band", 0) == 0 && shape.kind == ToyKind::Popit) continue;
            bool found = false;
            // A vertex may be off by 0.03 in each channel, and a single matching vertex on the
            // body or the glass is enough for the part.
            for (const Color& c : meshes.body->colors) found |= Near(c, colour, 0.03f);
            if (meshes.glass)
                for (const Color& c : meshes.glass->colors) found |= Near(c, colour, 0.03f);
            EXPECT_TRUE(found) << "no vertex wears the " << part << " colour";
        }
    }
}

TEST_F(ToyLook, KindsLookDifferent) {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    // The first toy of each kind, seen from the front as a coarse grid of the cells its
    // vertices fall in: every two silhouettes differ clearly.
    constexpr size_t kGrid = 24;
    // Keyed by the kind's name, so the size of the map at the end tells whether the catalogue
    // holds at least one toy of each kind.
    std::map<std::string, std::vector<bool>> silhouettes;
    for (FidgetObj* toy : AllTemplates(*catalogue)) {
        const Shape& shape = ShapeOf(*toy);
        if (silhouettes.count(ToyKinds::Of(shape.kind).name)) continue;
        const auto meshes = ToyModelBuilder::BuildMeshes(shape);
        std::vector<bool> mask(kGrid * kGrid, false);
        for (const Vector3& v : meshes.body->vertices) {
            // Maps a coordinate from -0.5..0.5 to a cell: 0 gives 12, while 0.5 would give 24, one
            // past the end, and is clamped to 23.
            const auto cell = [](float c) {
                return static_cast<size_t>(std::clamp(static_cast<int>((c + 0.5f) * kGrid), 0,
                                                      static_cast<int>(kGrid) - 1));
            };
            // Depth is ignored, as in a view from the front. Only vertices mark cells, so a large
            // flat face leaves its middle empty.
            mask[cell(v.y) * kGrid + cell(v.x)] = true;
        }
        silhouettes[ToyKinds::Of(shape.kind).name] = mask;
    }
    ASSERT_EQ(silhouettes.size(), ToyKinds::All().size());
    // Starting b one past a compares each pair once and never a silhouette with itself.
    for (auto a = silhouettes.begin(); a != silhouettes.end(); ++a)
        for (auto b = std::next(a); b != silhouettes.end(); ++b) {
            int differ = 0;
            for (size_t i = 0; i < a->second.size(); ++i) differ += a->second[i] != b->second[i];
            // The grid has 576 cells and the division gives 28, so two kinds must differ in at
            // least 29 cells.
            EXPECT_GT(differ, kGrid * kGrid / 20)
                << a->first << " and " << b->first << " look alike";
        }
}

TEST_F(ToyLook, CountsAddParts) {
    struct Case {
        Shape fewer, more;
    };
    // Both shapes of a case share their kind and form, so extra vertices can come only from the
    // higher counts.
    const Case cases[] = {
        {MakeShape(ToyKind::Spinner, {{"arms", 2}}), MakeShape(ToyKind::Spinner, {{"arms", 6}})},
        {MakeShape(ToyKind::Cube, {{"buttons", 1}}),
         MakeShape(ToyKind::Cube, {{"buttons", 6}, {"dials", 2}})},
        {MakeShape(ToyKind::Popit, {{"rows", 3}, {"columns", 3}}),
         MakeShape(ToyKind::Popit, {{"rows", 8}, {"columns", 8}})},
        {MakeShape(ToyKind::Slime, {{"glitter", 0}}, "jar"),
         MakeShape(ToyKind::Slime, {{"glitter", 50}}, "jar")},
        {MakeShape(ToyKind::Ball, {{"spikes", 10}}), MakeShape(ToyKind::Ball, {{"spikes", 40}})},
        {MakeShape(ToyKind::Loop, {{"segments", 6}}), MakeShape(ToyKind::Loop, {{"segments", 30}})},
        {MakeShape(ToyKind::Rings, {{"rings", 2}}), MakeShape(ToyKind::Rings, {{"rings", 7}})},
        {MakeShape(ToyKind::Snake, {{"segments", 8}}),
         MakeShape(ToyKind::Snake, {{"segments", 40}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToyKinds::Of(c.fewer.kind).name);
        EXPECT_GT(ToyModelBuilder::BuildMeshes(c.more).body->vertexCount(),
                  ToyModelBuilder::BuildMeshes(c.fewer).body->vertexCount());
    }
}

TEST_F(ToyLook, BareShapeStillGetsAModel) {
    // A look with nothing filled in (no kind, no colour, no count) gets a plain model, not a
    // crash or an empty mesh.
    const auto meshes = ToyModelBuilder::BuildMeshes(Shape{});
    ASSERT_TRUE(meshes.body);
    EXPECT_TRUE(meshes.body->IsValid());
    EXPECT_GT(meshes.body->triangleCount(), 20);
}

TEST_F(ToyLook, LiveToyGetsItsModel) {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    FidgetObj* tmpl = catalogue->GetObjByIndex(0);
    ASSERT_NE(tmpl, nullptr);
    FidgetObj* live = CatalogueBuilder::MakeToy(*tmpl, nullptr);
    SceneObject* model = ToyModelBuilder::AttachTo(*live->gameObject());
    ASSERT_NE(model, nullptr);
    // The model hangs directly under the toy, so it moves along with it.
    EXPECT_EQ(model->transform()->parent(), live->transform());
    EXPECT_TRUE(model->activeInHierarchy());
    EXPECT_NE(model->GetComponent<MeshRenderer>(), nullptr);
}

TEST_F(ToyLook, ToysOfOneLookShareTheirMeshesUntilTheEngineGoes) {
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    // Reads the mesh from the first renderer below the toy. No AttachTo is needed before it, as a
    // toy from MakeToy already carries its model.
    auto bodyOf = [](FidgetObj* toy) {
        return toy->gameObject()->GetComponentInChildren<MeshRenderer>()->mesh;
    };
    FidgetObj* first = catalogue->GetObjByIndex(0);
    FidgetObj* other = catalogue->GetObjByIndex(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    const std::shared_ptr<Mesh> mesh = bodyOf(CatalogueBuilder::MakeToy(*first, nullptr));
    EXPECT_EQ(bodyOf(CatalogueBuilder::MakeToy(*first, nullptr)), mesh)
        << "a second toy of a look draws the same mesh";
    EXPECT_NE(bodyOf(CatalogueBuilder::MakeToy(*other, nullptr)), mesh)
        << "another look has its own";

    // A look that differs in one colour only is another model.
    Shape shape = ShapeOf(*first);
    // The copied shape is still equal to the first toy's look here, so asking for it must give the
    // mesh the live toys already draw.
    const auto same = ToyModelBuilder::SharedMeshes(engine(), shape);
    EXPECT_EQ(same.body, mesh);
    // The step is smaller than the tolerance used when colours are matched above: sharing goes by
    // the exact look, not by a similar one.
    shape.colours.front().second.g += 0.01f;
    EXPECT_NE(ToyModelBuilder::SharedMeshes(engine(), shape).body, mesh);

    // A weak pointer watches the mesh without keeping it alive; a shared one would make the check
    // below fail by itself.
    std::weak_ptr<Mesh> theirs;
    {
        EngineOptions options;
        options.prefsPath = ":memory:";
        Engine second(options);
        second.log().SetEcho(false);
        const auto made = ToyModelBuilder::SharedMeshes(second, ShapeOf(*first));
        EXPECT_NE(made.body, mesh) << "another engine builds its own";
        // Locals go in reverse order, so made lets go of the mesh before the second engine is
        // destroyed. After the block, only an owner that outlives that engine could still hold it.
        theirs = made.body;
    }
    EXPECT_TRUE(theirs.expired()) << "an engine's meshes go with it";
}
