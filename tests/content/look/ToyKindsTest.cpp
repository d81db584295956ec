/*
 * Checks the table of toy kinds twice over: first that a row can be reached by position, by kind
 * and by name, then that the data in the row is enough to build a mesh, a flat icon and a
 * collider. Both tests walk the table itself, so a new row is covered without a change here.
 */
#include <set>
#include <string>

#include "content/CatalogueBuilder.h"
#include "content/look/ToyIconMaker.h"
#include "content/look/ToyKinds.h"
#include "content/look/ToyModelBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "support/EngineHarness.h"

namespace {

class ToyKindTable : public EngineHarness {};

TEST_F(ToyKindTable, EveryKindHasOneRowThatItsNameFinds) {
    std::set<std::string> names;
    for (size_t i = 0; i < ToyKinds::All().size(); ++i) {
        const ToyKinds::Row& row = ToyKinds::All()[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<size_t>(row.kind), i) << "rows are in enum order";
        // Addresses are compared, so both lookups must hand out the row in the table and not a
        // copy of it.
        EXPECT_EQ(&ToyKinds::Of(row.kind), &row);
        EXPECT_EQ(ToyKinds::Find(row.name), &row);
        EXPECT_TRUE(names.insert(row.name).second) << "names are unique";
        EXPECT_NE(ToyKinds::Names().find(row.name), std::string::npos);
        // One side of zero length makes the whole product zero.
        EXPECT_GT(row.size.x * row.size.y * row.size.z, 0.0f);
    }
    EXPECT_EQ(ToyKinds::Find("yoyo"), nullptr);
    EXPECT_EQ(ToyKinds::Find(""), nullptr);
}

TEST_F(ToyKindTable, EveryRowBuildsAModelATokenAndADeskCollider) {
    for (const ToyKinds::Row& row : ToyKinds::All()) {
        SCOPED_TRACE(row.name);
        CatalogueBuilder::Shape shape;
        shape.kind = row.kind;
        // Two clearly different colours under the part names body and accent are all the look this
        // shape gets; it has no counts and no form.
        shape.colours = {{"body", Color(0.9f, 0.4f, 0.2f)}, {"accent", Color(0.1f, 0.3f, 0.8f)}};
        const auto meshes = ToyModelBuilder::BuildMeshes(shape);
        ASSERT_TRUE(meshes.body);
        EXPECT_TRUE(meshes.body->IsValid());
        EXPECT_GT(meshes.body->triangleCount(), 20);

        const auto token = ToyIconMaker::Token(shape, ToyIconMaker::TOKEN_SIZE);
        ASSERT_TRUE(token);
        int covered = 0;
        // Each pixel that is more than half opaque adds one.
        for (int y = 0; y < token->height(); ++y)
            for (int x = 0; x < token->width(); ++x) covered += token->GetPixel(x, y).a > 0.5f;
        EXPECT_GT(covered, token->width() * token->height() / 10) << "the token shows the toy";

        SceneObject* toy = engine().CreateObject(row.name);
        row.collider(*toy, row.size);
        auto* box = toy->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size.value(), row.size);
    }
}

}  // namespace
