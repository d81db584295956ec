#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/FirstScene.h"
#include "content/IngameScene.h"
#include "content/LoadingScene.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/base/Needs.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"

// Every scene the game builds, pages included (the in-game scene builds the screen stack and
// its pages), sets every reference its components declare they need. The builders run as they
// are, without the check the registered scenes add, so the failure lists every finding at once.

namespace {

class BuiltReferences : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        InstallBulletPhysics(engine());
        Analytics::Set(std::make_unique<FakeAnalytics>());
    }
};

TEST_F(BuiltReferences, EverySceneAndPageSetsEveryReferenceItsComponentsNeed) {
    struct Row {
        const char* name;
        SceneManager::Builder build;
    };
    const Row rows[] = {
        {"first scene", FirstScene::Build},
        {"loading scene", LoadingScene::Build},
        {"in-game scene with its pages", IngameScene::Build},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Checked right after the builder, before any component's own set-up runs, as the
        // registered scenes are.
        std::vector<std::string> findings;
        LoadScene(std::string("Probe ") + row.name, [&](Scene& s) {
            row.build(s);
            findings = Needs::Findings(s);
        });
        std::string list;
        for (const std::string& f : findings) list += "\n  " + f;
        EXPECT_TRUE(list.empty()) << "unset references:" << list;
    }
}

}  // namespace
