#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/FramePacer.h"
#include "app/GameStart.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/trading/LevelManager.h"
#include "game/trading/UIInventoryList.h"

namespace fs = std::filesystem;

namespace {

// A display the pacer is run against, on simulated time: each frame takes `work` seconds to
// draw; a display that honours vsync then holds the frame until its next refresh.
struct Display {
    const char* name;
    int refreshRate;       // what the platform reports (0: unknown)
    double vblank;         // seconds between refreshes the frames wait for (0: they do not wait)
    bool mayHold;          // somebody watches
    double work;           // seconds to draw a frame
    double expectedFrame;  // the frame length the loop should settle at
    bool holds;
};

TEST(AppFramePacer, FramesKeepTheDisplaysPaceAndAreHeldOnlyWhenItDoesNot) {
    const Display rows[] = {
        {"vsync honoured at 60 Hz", 60, 1.0 / 60, true, 0.003, 1.0 / 60, false},
        {"vsync honoured at 144 Hz", 144, 1.0 / 144, true, 0.003, 1.0 / 144, false},
        {"vsync ignored by a plain X server", 60, 0.0, true, 1.0 / 132, 1.0 / 60, true},
        {"vsync ignored on a 144 Hz display", 144, 0.0, true, 0.001, 1.0 / 60, true},
        {"vsync ignored, refresh rate unknown", 0, 0.0, true, 0.001, 1.0 / 60, true},
        {"an offscreen driver nobody watches", 0, 0.0, false, 0.001, 0.001, false},
        {"a machine too slow for the target", 60, 1.0 / 60, true, 0.03, 2.0 / 60, false},
    };
    for (const Display& d : rows) {
        SCOPED_TRACE(d.name);
        FramePacer pacer(d.refreshRate, d.mayHold);
        double now = 1000.0, gameTime = 0.0, lastFrames = 0.0;
        constexpr int kFrames = 400, kTail = 100;
        for (int i = 0; i < kFrames; ++i) {
            const double dt = pacer.BeginFrame(now);
            gameTime += dt;
            if (i >= kFrames - kTail) lastFrames += dt;
            now += d.work;
            if (d.vblank > 0.0) now = std::ceil(now / d.vblank - 1e-9) * d.vblank;
            const double wait = pacer.EndFrame(now, 60);
            if (wait > 0.0) now += wait + 0.0002;  // a sleep wakes a little late
            ASSERT_LE(dt, FramePacer::kMaxDelta);
        }
        EXPECT_EQ(pacer.holding(), d.holds);
        // Frames settle at the expected length, and game time follows the real time.
        EXPECT_NEAR(lastFrames / kTail, d.expectedFrame, 0.1 * d.expectedFrame);
        EXPECT_NEAR(gameTime, now - 1000.0, 0.05);
    }
}

TEST(AppFramePacer, AStallCountsAsOneShortFrame) {
    FramePacer pacer(60, true);
    EXPECT_NEAR(pacer.BeginFrame(5.0), 1.0 / 60, 1e-9);
    EXPECT_NEAR(pacer.BeginFrame(5.02), 0.02, 1e-9);
    EXPECT_EQ(pacer.BeginFrame(7.5), FramePacer::kMaxDelta);
    EXPECT_NEAR(pacer.BeginFrame(7.51), 0.01, 1e-9);
}

// Notes the game time at which a routine's wait is over.
class Waiter : public Component {
    DW_COMPONENT(Waiter, Component)
public:
    double doneAt = -1.0;
    Routine Wait(double seconds) {
        co_await Seconds(seconds);
        doneAt = Time::time();
    }
};

// The game time at which something timed is done, for an engine stepped with frames of one
// length; -1 when it is not done in ten seconds.
using Motion = std::function<std::function<bool()>(Engine&)>;

double GameTimeUntilDone(double frame, const Motion& motion, const fs::path& dataDir) {
    EngineOptions eo;
    eo.seed = 5;
    eo.dataDir = dataDir.string();
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    auto engine = std::make_unique<Engine>(eo);
    engine->SetScreenSize(540, 960);
    GameStart::InstallServices(*engine);
    const std::function<bool()> done = motion(*engine);
    // Time counts from the scene the motion runs in: a start-up before it waits whole frames
    // (and its loads take some), which no frame length can keep alike.
    // (Named, since a new scene may take the place in memory of the one it replaces.)
    const auto activeName = [&] {
        const Scene* s = engine->scenes().GetActiveScene();
        return s ? s->name() : std::string();
    };
    std::string scene = activeName();
    double start = 0.0;
    for (int i = 0; i < static_cast<int>(10.0 / frame); ++i) {
        engine->Step(frame);
        if (activeName() != scene) {
            scene = activeName();
            start = engine->clock().timeD();
        }
        if (done()) return engine->clock().timeD() - start;
    }
    return -1.0;
}

TEST(AppFrameLength, ATimedMotionTakesTheSameGameTimeAtAnyFrameRate) {
    const struct {
        const char* name;
        Motion motion;
    } motions[] = {
        {"a routine waiting 0.75 s",
         [](Engine& e) -> std::function<bool()> {
             e.scenes().Register("Empty", [](Scene&) {});
             e.scenes().LoadNow("Empty");
             Waiter* w = e.CreateObject("Waiter")->AddComponent<Waiter>();
             w->StartRoutine(w->Wait(0.75));
             return [w] { return w->doneAt >= 0.0; };
         }},
        {"a body falling 2 m (fixed physics steps)",
         [](Engine& e) -> std::function<bool()> {
             e.scenes().Register("Empty", [](Scene&) {});
             e.scenes().LoadNow("Empty");
             SceneObject* box = e.CreateObject("Box");
             box->transform()->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
             box->AddComponent<BoxCollider>()->size = Vector3(0.5f);
             box->AddComponent<Rigidbody>();
             Transform* t = box->transform();
             return [t] { return t->position().y <= 8.0f; };
         }},
        {"the game's opening: the camera arrives and the strip fades in",
         [](Engine& e) -> std::function<bool()> {
             GameStart::StartGame(e);
             return [] {
                 const LevelManager* lm = LevelManager::I();
                 return lm && lm->IsGameReady() && lm->m_inventoryList &&
                        lm->m_inventoryList->m_canvasGroup->alpha >= 1.0f;
             };
         }},
    };
    const fs::path dir =
        fs::temp_directory_path() / ("dw_frame_length_" + std::to_string(::getpid()));
    for (const auto& m : motions) {
        SCOPED_TRACE(m.name);
        const double reference = GameTimeUntilDone(1.0 / 60, m.motion, dir);
        ASSERT_GT(reference, 0.0);
        for (double frame : {1.0 / 144, 1.0 / 30}) {
            SCOPED_TRACE(frame);
            // Within one frame of either loop: what starts "next frame" starts a frame later.
            EXPECT_NEAR(GameTimeUntilDone(frame, m.motion, dir), reference,
                        std::max(frame, 1.0 / 60) + 1e-6);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
