/*
 * Checks how a component's declared needs turn into findings. Wired names one single reference and
 * one list of references in DeclareNeeds, and Needs::Findings goes through a scene and answers one
 * line of text for each declared field that has something unset. One test reads the exact lines
 * for a half-wired component, the other shows that a fully wired one gives none until its target
 * is destroyed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/base/Needs.h"
#include "support/EngineHarness.h"

namespace {

// A component that needs a target and a list, and may go without its optional helper.
class Wired : public Component, public Needs::Declarer {
    DW_COMPONENT(Wired, Component)
public:
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_target, "m_target");
        needs.NeedAll(m_parts, "m_parts");
    }
    Ref<Transform> m_target;
    std::vector<Ref<Transform>> m_parts;
};

class BaseNeeds : public EngineHarness {};

TEST_F(BaseNeeds, AnUnsetNeedIsNamedByObjectPathComponentAndField) {
    std::vector<std::string> findings;
    LoadScene("S", [&](Scene& s) {
        SceneObject* root = s.CreateObject("Root");
        SceneObject* leaf = s.CreateObject("Leaf");
        leaf->transform()->SetParent(root->transform());
        Wired* w = leaf->AddComponent<Wired>();
        w->m_parts.emplace_back(root->transform());
        // The entry before this one is set, so a single null is enough to have the list reported,
        // once and under the field's own name without an index.
        w->m_parts.emplace_back(nullptr);  // one of the list left unset
        findings = Needs::Findings(s);
    });
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "Root/Leaf: Wired.m_target is unset: set it in the builder",
                            "Root/Leaf: Wired.m_parts is unset: set it in the builder",
                        }));
}

TEST_F(BaseNeeds, AWiredComponentAndOneWhoseTargetWasDestroyedReadApart) {
    Wired* w = nullptr;
    SceneObject* target = nullptr;
    Scene* scene = LoadScene("S", [&](Scene& s) {
        target = s.CreateObject("Target");
        w = s.CreateObject("W")->AddComponent<Wired>();
        w->m_target = target->transform();
        w->m_parts.emplace_back(target->transform());
    });
    EXPECT_TRUE(Needs::Findings(*scene).empty());
    // Both fields point at this one transform, so destroying it turns no findings into two.
    engine().Destroy(target);
    StepFrames(1);
    EXPECT_EQ(Needs::Findings(*scene).size(), 2u) << "a destroyed target reads as unset";
}

}  // namespace
