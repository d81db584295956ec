/*
 * Checks which labels are drawn in the display font. The first test hands text and size pairs
 * straight to ScreenStackWidgets::TakesDisplayFont; the second loads the game's first scene and
 * reads the font off labels found by object name, so it covers what the built screens end up with.
 * Its order matters: the loading screen's labels are read first, and the round's labels only after
 * the level reports that it is ready.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/LoadingScene.h"
#include "content/ScreenStackWidgets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/trading/LevelManager.h"
#include "support/EngineHarness.h"
#include "support/FakeAnalytics.h"

namespace {

// Size makes a heading, while number-like text qualifies below heading size: "x2" at 30 passes and
// "xylophone toys" at 38 does not. "PAUSED" sits exactly at kHeadingSize, which pins that bound as
// inclusive.
TEST(UiDisplayFont, HeadingsAndNumbersTakeTheDisplayFontAndBodyTextDoesNot) {
    struct Case {
        const char* name;
        const char* text;
        float size;
        bool display;
    };
    const Case cases[] = {
        {"a heading", "VIP TRADER", 100.0f, true},
        {"a heading at the least heading size", "PAUSED", ScreenStackWidgets::kHeadingSize, true},
        {"a small count", "0", 40.0f, true},
        {"money", "$0", 36.0f, true},
        {"a change", "+5", 30.0f, true},
        {"a loss", "-$20", 30.0f, true},
        {"a multiplier", "x2", 30.0f, true},
        {"a body line", "Home cancels this trade", 38.0f, false},
        {"a body line starting with x", "xylophone toys", 38.0f, false},
        {"a line that only holds a number later on", "", 38.0f, false},
        {"words after a number sign", "$ off", 38.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenStackWidgets::TakesDisplayFont(c.text, c.size), c.display) << c.name;
}

class UiDisplayFontInGame : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        InstallBulletPhysics(engine());
        Analytics::Set(std::make_unique<FakeAnalytics>());
        RegisterGameScenes(engine());
    }
};

// The built screens: the loading title, a button caption, the star count and the money are in
// the display font; the loading tagline and the pause note stay in the interface font.
TEST_F(UiDisplayFontInGame, TheBuiltScreensDrawHeadingsAndNumbersInTheDisplayFont) {
    engine().scenes().LoadNow(FirstSceneName());
    ASSERT_TRUE(
        StepUntil([&] { return engine().scenes().GetSceneByName(LoadingScene::NAME); }, 10));
    const std::shared_ptr<Font> display = Font::Display();
    // A null display font would equal the null font of an unstyled label and let the comparisons
    // below pass, so the test stops here.
    ASSERT_NE(display, nullptr);
    // Returns the font of the first label with that name. A missing label also gives nullptr,
    // which is the value expected for "Tagline" and "HomeNote", so the miss is reported as a
    // failure of its own.
    const auto fontOf = [&](const std::string& name) -> std::shared_ptr<Font> {
        for (TextGraphic* t : engine().FindObjectsOfType<TextGraphic>(true))
            if (t->gameObject()->name() == name) return t->font;
        ADD_FAILURE() << "no label " << name;
        return nullptr;
    };
    EXPECT_EQ(fontOf("Title"), display);
    EXPECT_EQ(fontOf("BarLabel"), display);
    EXPECT_EQ(fontOf("Count"), display) << "the star counter";
    EXPECT_EQ(fontOf("Tagline"), nullptr);
    ASSERT_TRUE(
        StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 900));
    EXPECT_EQ(fontOf("Money"), display);
    EXPECT_EQ(fontOf("PlayerValue"), display) << "the desk's value";
    EXPECT_EQ(fontOf("Price"), display) << "a strip card's price";
    EXPECT_EQ(fontOf("HomeNote"), nullptr);
    // Buttons without a RichText "Label" child are skipped, so the count proves that the loop
    // really compared some captions.
    int captions = 0;
    for (Button* b : engine().FindObjectsOfType<Button>(true)) {
        Transform* caption = b->gameObject()->transform()->Find("Label");
        auto* rich = caption ? caption->gameObject()->GetComponent<RichText>() : nullptr;
        if (!rich) continue;
        ++captions;
        EXPECT_EQ(rich->font, display) << b->gameObject()->name() << "'s caption";
    }
    EXPECT_GT(captions, 5);
}

}  // namespace
