/*
 * Runs the engine with no display or graphics device: a scene with a mesh, particles and a camera
 * steps on while requests for pixels return false. A second test covers how renderers share a
 * material until one asks for its own, and shows that look settings, though reached through static
 * calls, return to their defaults when the engine restarts.
 */
#include "engine/core/SceneObject.h"
#include "engine/platform/WindowBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "support/EngineHarness.h"

namespace {
class RenderHeadless : public EngineHarness {};
}  // namespace

TEST_F(RenderHeadless, RunsWithoutDisplayOrDevice) {
    // The default backends draw nothing and need nothing: scenes with renderers and effects run.
    SceneObject* o = engine().CreateObject("Box");
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh = MeshBuilder().Add(MeshBuilder::Box(Vector3(1.0f))).Build();
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 30.0f;
    engine().CreateObject("Camera")->AddComponent<Camera>();
    StepFrames(30);
    // Thirty frames of 1/60 s at 30 particles a second give about 15, so 10 leaves room for
    // rounding.
    EXPECT_GT(ps->particleCount(), 10);
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    EXPECT_FALSE(engine().renderer().ReadPixels(w, h, px));
    Texture2D icon(8, 8);
    EXPECT_FALSE(engine().renderer().RenderToTexture(engine(), *Camera::main(), icon));
    EXPECT_FALSE(WriteScreenshotPng(engine(), "/nonexistent/shot.png"));
    // The path can't be written either, so only the log tells that the missing frame was the
    // reason.
    EXPECT_TRUE(Logged("no frame has been drawn"));
}

TEST_F(RenderHeadless, OwnMaterialsAreCopiesAndLookSettingsResetPerEngine) {
    auto shared = std::make_shared<Material>(Color(1, 0, 0));
    shared->SetColor("_TintColor", Color(0, 1, 0));
    auto* a = engine().CreateObject("A")->AddComponent<MeshRenderer>();
    auto* b = engine().CreateObject("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = b->sharedMaterial = shared;
    // The first call to material() gives this renderer its own copy, so the blue goes there and
    // the shared material stays green for the other one.
    a->material()->SetColor("_TintColor", Color(0, 0, 1));
    EXPECT_EQ(b->sharedMaterial->GetColor("_TintColor"), Color(0, 1, 0));
    EXPECT_EQ(a->material()->GetColor("_TintColor"), Color(0, 0, 1));
    // The copy also carries over the base colour, not just the named ones.
    EXPECT_EQ(a->material()->color, Color(1, 0, 0));
    EXPECT_EQ(a->material(), a->material());  // copied once
    EXPECT_EQ(shared->GetColor("_NoSuchColor"), Color::White());

    RenderSettings::fog() = true;
    RenderSettings::fogEndDistance() = 12.0f;
    Shader::SetGlobalColor("_AmbientColor", Color(0.5f, 0.5f, 0.5f));
    // The values set above differ from the defaults, so the checks below fail if anything survives
    // the restart.
    Restart(EngineOptions{});
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogEndDistance(), 300.0f);
    EXPECT_EQ(Shader::GetGlobalColor("_AmbientColor"), Color::White());
}
