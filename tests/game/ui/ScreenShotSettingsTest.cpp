/*
 * Runs the fog settings component and the avatar helper inside a test engine and reads back what
 * they leave behind. Fog rows set a static offset, add a fresh component, step one frame and
 * compare the global render state. Two further tests check that the offset goes away with its
 * engine and that the helper's object handle clears on destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/ui/ScreenShootHelper.h"
#include "game/ui/ScreenShotSettings.h"
#include "support/EngineHarness.h"

namespace {

class ScreenShotSettingsTest : public EngineHarness {};

TEST_F(ScreenShotSettingsTest, EveryFrameWritesLinearFogShiftedByTheOffset) {
    struct Row {
        const char* name;
        float nearDist, farDist, offset, start, end;
    };
    for (const Row& r : {Row{"no offset", 5.0f, 50.0f, 0.0f, 5.0f, 50.0f},
                         Row{"offset pushes both away", 5.0f, 50.0f, 10.0f, 15.0f, 60.0f},
                         Row{"negative offset pulls both in", 5.0f, 50.0f, -5.0f, 0.0f, 45.0f}}) {
        SCOPED_TRACE(r.name);
        // Fog, mode and ambient colour start at values other than the expected ones, so the checks
        // pass only if the component wrote them.
        RenderSettings::fog() = false;
        RenderSettings::fogMode() = FogMode::Exponential;
        Shader::SetGlobalColor("_AmbientColor", Color::Black());
        ScreenShotSettings::fogOffset() = r.offset;
        SceneObject* obj = engine().CreateObject("Settings");
        auto* s = obj->AddComponent<ScreenShotSettings>();
        s->m_near = r.nearDist;
        s->m_far = r.farDist;
        s->m_fogDensity = 0.25f;
        s->m_fogCol = Color(0.2f, 0.3f, 0.4f, 1.0f);
        StepFrames(1);
        EXPECT_TRUE(RenderSettings::fog());
        EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
        // Both distances take the same offset: with 10, 5 becomes 15 and 50 becomes 60.
        EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), r.start);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), r.end);
        EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.25f);
        EXPECT_FLOAT_EQ(RenderSettings::fogColor().g, 0.3f);
        EXPECT_FLOAT_EQ(Shader::GetGlobalColor("_AmbientColor").r, 1.0f);
        EXPECT_EQ(Time::targetFrameRate(), 60);
        // Removed before the next row, so that a leftover component does not write its own fog
        // over the new one's.
        engine().Destroy(obj);
        StepFrames(1);
    }
}

TEST_F(ScreenShotSettingsTest, TheFogOffsetBelongsToOneEngine) {
    ScreenShotSettings::fogOffset() = 7.0f;
    Restart({});
    EXPECT_FLOAT_EQ(ScreenShotSettings::fogOffset(), 0.0f);
}

TEST_F(ScreenShotSettingsTest, TheAvatarHelperRemembersTheObjectAndForgetsItWhenDestroyed) {
    SceneObject* target = engine().CreateObject("Avatar");
    auto* h = engine().CreateObject("Helper")->AddComponent<ScreenShootHelper>();
    h->Take(target);
    EXPECT_EQ(h->_obj.get(), target);
    engine().Destroy(target);
    // The handle is read after a frame has passed since Destroy.
    StepFrames(1);
    EXPECT_EQ(h->_obj.get(), nullptr);
    EXPECT_EQ(h->m_texSize, 512);
}

}  // namespace
