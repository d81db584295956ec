#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameStart.h"
#include "engine/render/WindowHarness.h"
#include "game/services/FadeOutScreen.h"
#include "support/TempDir.h"

/// The game in a window on the offscreen driver, booted as the app boots it on a data directory
/// of its own, run frame by frame as the window loop runs it; the directory goes with the test,
/// and with DW_SHOT_DIR set the pictures it takes are kept there for a look.
class GameWindowHarness : public WindowHarness {
protected:
    explicit GameWindowHarness(std::string name) : m_name(std::move(name)) {}

    void SetUp() override {
        WindowHarness::SetUp();
        m_temp = std::make_unique<TempDir>(m_name);
        m_dir = m_temp->path();
        std::filesystem::create_directories(m_dir / "data");
    }
    void TearDown() override {
        WindowHarness::TearDown();
        m_temp.reset();
    }

    // Opens the window with a fresh engine seeded `seed`; `beforeStart` runs between the
    // window and the game's start. False when no window can be had.
    bool BootGame(uint32_t seed, const std::function<void()>& beforeStart = nullptr) {
        EngineOptions eo;
        eo.seed = seed;
        eo.dataDir = (m_dir / "data").string();
        eo.prefsPath = (m_dir / "data" / "prefs.sqlite").string();
        Restart(eo);
        GameStart::InstallServices(engine());
        if (!OpenWindow()) return false;
        if (beforeStart) beforeStart();
        GameStart::StartGame(engine());
        // The start-up scenes come first; the tests begin in the game, once the fade into it
        // has cleared.
        const auto arrived = [this] {
            const FadeOutScreen* fade = FadeOutScreen::Instance();
            return GameStart::InGame(engine()) && (!fade || fade->IsFinished(-1));
        };
        for (int i = 0; i < 600 && !arrived(); ++i) Frame1();
        return true;  // a start-up that never arrives fails the test's own first check
    }

    // One frame of the window loop.
    void Frame1() {
        engine().platform().PollEvents(engine().input());
        engine().Step(kFrame);
        engine().platform().Present();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame1();
    }
    bool FramesUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frame1();
        }
        return pred();
    }

    // A click: over there, press in one frame, release in the next.
    void MouseClick(Vector2 p) {
        engine().input().InjectPointerMove(p);
        Frame1();
        engine().input().InjectPointerDown(p);
        Frame1();
        engine().input().InjectPointerUp(p);
        Frame1();
    }

    // The last frame, kept under a name with DW_SHOT_DIR set.
    Frame Shot(const std::string& name) {
        Frame f = ReadFrame();
        WindowSupport::KeepShot(f, m_name + "-" + name);
        return f;
    }

    std::filesystem::path m_dir;

private:
    std::string m_name;
    std::unique_ptr<TempDir> m_temp;
};
