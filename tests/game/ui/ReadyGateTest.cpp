/*
 * Tests ReadyGate, which ties a button to a condition and dims it while that condition is false.
 * One test covers the setups Add rejects; the other steps frames to follow the gate as the
 * condition and the button's own interactable flag change.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/ReadyGate.h"
#include "support/EngineHarness.h"

namespace {

class UiReadyGate : public EngineHarness {};

TEST_F(UiReadyGate, AGateOffAButtonOrWithoutAConditionFailsLoudly) {
    Scene* scene = LoadScene("Gate", [](Scene&) {});
    SceneObject* plain = scene->CreateObject("Plain");
    SceneObject* button = scene->CreateObject("Button");
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    const struct {
        const char* name;
        SceneObject* object;
        bool condition;
        const char* why;
    } rows[] = {
        {"no button", plain, true, "why"},
        {"no condition", button, false, "why"},
        {"nothing to say", button, true, ""},
    };
    // Each row breaks one requirement and meets the other two, so the throw can only come from the
    // requirement it names.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // Left empty unless the row has a condition; an empty std::function is how a missing
            // condition reaches Add.
            std::function<bool()> ready;
            if (row.condition) ready = [] { return false; };
            ReadyGate::Add(*row.object, ready, row.why);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("put it on a button's object"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(UiReadyGate, AButtonItsOwnerSwitchedOffIsLeftAsItsOwnerShowsIt) {
    Scene* scene = LoadScene("Gate", [](Scene&) {});
    SceneObject* obj = scene->CreateObject("Button");
    obj->AddComponent<Image>();
    auto* button = obj->AddComponent<Button>();
    bool ready = false;
    // The condition captures the local by reference, so a later change to ready reaches the gate
    // without adding it again.
    ReadyGate* gate = ReadyGate::Add(
        *obj, [&ready] { return ready; }, "No video right now");
    StepFrames(1);
    EXPECT_TRUE(gate->IsDimmed());
    EXPECT_TRUE(ReadyGate::Refused(*button));
    // Taken for this trade, say: not interactable, so no tap can reach it; not dimmed either.
    button->interactable = false;
    // The condition is still false here, so it is the interactable flag alone that lifts the
    // dimming and the refusal.
    StepFrames(1);
    EXPECT_FALSE(gate->IsDimmed());
    EXPECT_FALSE(ReadyGate::Refused(*button));
    EXPECT_EQ(button->normalColor, Color::White()) << "its colours come back as they were";
    button->interactable = true;
    ready = true;
    StepFrames(1);
    EXPECT_FALSE(gate->IsDimmed());
    EXPECT_FALSE(ReadyGate::Refused(*button));
}

}  // namespace
