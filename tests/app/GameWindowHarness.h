#pragma once
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameStart.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/WindowHarness.h"

/// The game in a window on the offscreen driver, booted as the app boots it on a data directory
/// of its own, run frame by frame as the window loop runs it; the pictures it takes stay in
/// that directory for a look, the run's data goes.
class GameWindowHarness : public WindowHarness {
protected:
    explicit GameWindowHarness(std::string name) : m_name(std::move(name)) {}

    void SetUp() override {
        WindowHarness::SetUp();
        m_dir =
            std::filesystem::temp_directory_path() / (m_name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "data");
    }
    void TearDown() override {
        WindowHarness::TearDown();
        std::filesystem::remove_all(m_dir / "data");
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
        return true;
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

    // The last frame, also written as a PNG under a name.
    Frame Shot(const std::string& name) {
        Frame f = ReadFrame();
        const std::filesystem::path path = m_dir / (name + ".png");
        ImageConversion::WriteFile(path.string(),
                                   ImageConversion::EncodePng(f.width, f.height, 4, f.rgba));
        std::printf("[ screenshot ] %s\n", path.c_str());
        return f;
    }

    std::filesystem::path m_dir;

private:
    std::string m_name;
};
