/*
 * Times whole frames of one crowded scene drawn through an OpenGL window, once plain and once with
 * the recorder attached. Each benchmark creates its own engine and passes it to a shared setup
 * step that opens the window, loads the scene and runs it until it is steady; only then does the
 * timed loop of Step and Present begin. When the setup fails it marks the run as skipped, and the
 * benchmark must return without entering its loop. The two benchmark arguments are the window's
 * width and height, so the same scene is measured at two sizes.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/WindowBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace {

// A busy game screen: 40 lit meshes, 100 canvas images, 20 rich labels and about 200 particles.
void BuildBusyScene(Scene& s) {
    SceneObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Vector3(0, 6, -14));
    cam->transform()->SetEulerAngles(Vector3(20, 0, 0));
    cam->AddComponent<Camera>();
    s.CreateObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles(Vector3(50, -30, 0));

    const Mesh shapes[] = {MeshBuilder::RoundedBox(Vector3(1.2f), 0.2f), MeshBuilder::Sphere(0.6f),
                           MeshBuilder::Torus(0.5f, 0.2f), MeshBuilder::Cylinder(0.5f, 1.0f),
                           MeshBuilder::Capsule(0.4f, 1.2f)};
    for (int i = 0; i < 40; ++i) {
        SceneObject* o = s.CreateObject("Toy" + std::to_string(i));
        const int column = i % 8, row = i / 8;  // eight toys a row
        // Subtracting 3.5 centres the eight columns on x = 0: columns 0 to 7 land at -5.6 to 5.6,
        // and rows 0 to 4 run from z = 0 to 6.4, away from the camera.
        o->transform()->SetPosition(Vector3((column - 3.5f) * 1.6f, 0.0f, row * 1.6f));
        o->transform()->SetEulerAngles(Vector3(i * 7.0f, i * 13.0f, 0));
        auto* mr = o->AddComponent<MeshRenderer>();
        // A fresh builder per toy gives each one a mesh built for it alone, even where the shape
        // repeats, so the scene holds 40 meshes and not five.
        mr->mesh = MeshBuilder().Add(shapes[i % 5]).Build();
        // Red repeats every 7 toys and blue every 5, so the first 35 toys all differ in colour and
        // the last five repeat the first five.
        mr->sharedMaterial =
            std::make_shared<Material>(Color(0.3f + 0.1f * (i % 7), 0.5f, 0.9f - 0.1f * (i % 5)));
    }

    SceneObject* fx = s.CreateObject("Sparks");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->rateOverTime = 100.0f;
    ps->startLifetime = 2.0f;  // 100 per second living 2 s: about 200 alive
    ps->startSpeed = RandomRange(1.0f, 3.0f);
    ps->startSize = RandomRange(0.2f, 0.5f);
    ps->shape = ParticleShape::Sphere;
    ps->colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};

    SceneObject* canvasObj = s.CreateObject<RectTransform>("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<CanvasScaler>();
    // The borders of 20 are wider than the corner radius of 16, so a sliced image stretches only
    // straight edges and the middle.
    auto panel = Sprite::Create(Texture2D::RoundedRect(64, 64, 16, Color::White()), Rect(),
                                Vector4(20, 20, 20, 20));
    auto star = Sprite::Create(Texture2D::Circle(32, Color(1, 0.85f, 0.1f)));
    // Both anchors sit on the canvas's zero corner, so the size delta is the full size and the
    // position is measured from that corner. The cast holds because the object is created with a
    // RectTransform as its transform.
    auto place = [&](const std::string& name, Vector2 centre, Vector2 size) {
        auto* rt = static_cast<RectTransform*>(
            s.CreateObject<RectTransform>(name, canvasObj->transform())->transform());
        rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt->gameObject();
    };
    // Ten to a row: a step of 106 under a width of 96 leaves gaps of 10. The last row is centred
    // at y = 1180 and ends at 1235, below the first labels, which begin at 1270.
    for (int i = 0; i < 100; ++i) {
        Image* img = place("Node" + std::to_string(i),
                           Vector2(60 + (i % 10) * 106, 100 + (i / 10) * 120), Vector2(96, 110))
                         ->AddComponent<Image>();
        img->sprite = panel;
        img->type = i % 2 ? Image::Type::Sliced : Image::Type::Simple;
        img->color = Color(0.2f, 0.3f + 0.005f * i, 0.6f, 0.9f);
    }
    for (int i = 0; i < 20; ++i) {
        auto* label = place("Label" + std::to_string(i),
                            Vector2(270 + (i % 2) * 540, 1300 + (i / 2) * 60), Vector2(520, 60))
                          ->AddComponent<RichText>();
        label->spriteAsset = {star};
        label->fontSize = 44.0f;
        // The first label reads "$1250 <size=120%>x2</size> <sprite=0>", so each one mixes plain
        // text, a size change and an inline sprite.
        label->text = "$" + std::to_string(1250 * (i + 1)) + " <size=120%>x" +
                      std::to_string(i + 2) + "</size> <sprite=0>";
    }
}

// The busy scene in an offscreen window of the benchmark's size, settled; false (the benchmark
// skipped) when no GL context can be had.
bool OpenBusyWindow(Engine& engine, benchmark::State& state) {
    // The last argument of 0 keeps a driver already set in the environment. This has to come
    // before the window backends are installed, since SDL reads the variable when its video
    // starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine.log().SetEcho(false);
    WindowConfig cfg;
    cfg.width = static_cast<int>(state.range(0));
    cfg.height = static_cast<int>(state.range(1));
    // With vsync on, Present could wait for the display, and the timing would show the refresh
    // interval instead of the work.
    cfg.vsync = false;
    cfg.audio = false;
    if (!InstallWindowBackends(engine, cfg)) {
        state.SkipWithError("no OpenGL context can be had on this machine");
        return false;
    }
    engine.scenes().Register("Busy", BuildBusyScene);
    engine.scenes().LoadNow("Busy");
    // 150 steps are 2.5 s of game time, longer than the 2 s a particle lives, so births and deaths
    // balance before timing starts.
    for (int i = 0; i < 150; ++i)
        engine.Step(1.0 / 60.0);  // the particles reach their steady count
    return true;
}

void RenderFrame(benchmark::State& state) {
    EngineOptions o;
    o.prefsPath = ":memory:";
    Engine engine(o);
    if (!OpenBusyWindow(engine, state)) return;
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        engine.platform().Present();
    }
    // The counters are read after the loop and describe the last frame drawn; draw_calls is 0 if
    // the renderer is not the GL one.
    auto* gl = dynamic_cast<GlRenderer*>(&engine.renderer());
    state.counters["draw_calls"] = gl ? gl->lastDrawCalls() : 0;
    state.counters["particles"] = engine.FindObjectOfType<ParticleSystem>()->particleCount();
}

// The same frames recorded as --record does: drawn, read back, converted and encoded with
// their sound. Set against RenderFrame it is what recording adds to a frame.
void RecordFrame(benchmark::State& state) {
    EngineOptions o;
    o.prefsPath = ":memory:";
    Engine engine(o);
    if (!OpenBusyWindow(engine, state)) return;
    const std::string path = "/tmp/dw_record_bench_" + std::to_string(::getpid()) + ".mp4";
    // Declared after the engine, so it is destroyed first. The hook below holds a reference to it,
    // so the engine must not step once this function returns.
    Recorder recorder(engine);
    // Start gives back an empty string on success and otherwise the reason, as Finish does.
    if (const std::string why = recorder.Start(path); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine.AddFrameEndHook([&recorder] { recorder.OnFrameEnd(); });
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        engine.platform().Present();
    }
    // Finishing comes after the timed loop, so closing the file is not counted in the frame time.
    // The file is removed whether or not it succeeded.
    const std::string error = recorder.Finish();
    std::remove(path.c_str());
    if (!error.empty()) state.SkipWithError(error.c_str());
}

}  // namespace

// Real time is used because CPU time of the main thread would miss waits on the driver and work
// done on other threads.
BENCHMARK(RenderFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RecordFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
