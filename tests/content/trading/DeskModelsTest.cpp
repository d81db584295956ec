/*
 * Checks that models built in one engine share a mesh, while a second engine gets its own. Each
 * row of Models() builds a model in the engine it is handed and returns the mesh one part draws;
 * the test compares these by pointer before, during and after the second engine's life.
 */
#include <functional>
#include <memory>
#include <vector>

#include "content/DeskModels.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/trading/FidgetObj.h"
#include "support/EngineHarness.h"

namespace {

// A desk model the current engine builds, and the mesh one of its parts draws.
struct Model {
    const char* name;
    std::function<std::shared_ptr<Mesh>(Engine&)> build;
};

// A missing object, part or renderer comes back as null, so the test fails at its assertion
// instead of crashing.
std::shared_ptr<Mesh> MeshOf(SceneObject* obj, const char* part) {
    Transform* found = obj ? obj->transform()->Find(part) : nullptr;
    auto* r = found ? found->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    return r ? r->mesh : nullptr;
}

const std::vector<Model>& Models() {
    static const std::vector<Model> rows = {
        {"hand palm",
         [](Engine& e) {
             SceneObject* holder = e.CreateObject("Holder");
             DeskModels::BuildHand(*holder->scene(), holder->transform(), Color::White());
             return MeshOf(holder, "Model/Palm");
         }},
        {"plain toy body",
         [](Engine& e) {
             SceneObject* tmplObj = e.CreateObject("Toy");
             tmplObj->SetActive(false);
             auto* tmpl = tmplObj->AddComponent<FidgetObj>();
             FidgetObj* toy = DeskModels::MakeDeskToy(*tmpl, nullptr);
             return MeshOf(toy ? toy->gameObject() : nullptr, "Model");
         }},
    };
    return rows;
}

class DeskModelMeshes : public EngineHarness {};

TEST_F(DeskModelMeshes, OneEngineSharesItsMeshesAndAnotherMakesItsOwn) {
    for (const Model& m : Models()) {
        SCOPED_TRACE(m.name);
        // Holding this pointer keeps the mesh alive for the whole pass, so a later mesh can't
        // reuse its address and upset the comparisons.
        const std::shared_ptr<Mesh> mine = m.build(engine());
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(m.build(engine()), mine) << "models of one engine share the mesh";
        {
            EngineOptions options;
            options.prefsPath = ":memory:";
            Engine other(options);
            other.log().SetEcho(false);
            // Declared after the engine, so this reference is released before that engine shuts
            // down at the end of the block.
            const std::shared_ptr<Mesh> theirs = m.build(other);
            ASSERT_NE(theirs, nullptr);
            EXPECT_NE(theirs, mine) << "a second engine makes its own mesh";
        }
        EXPECT_EQ(m.build(engine()), mine) << "the other engine's shutdown leaves this one's";
    }
}

}  // namespace
