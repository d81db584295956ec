#pragma once
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/WindowBackend.h"
#include "engine/render/Renderer.h"
#include "support/EngineHarness.h"

// A harness with a real window on SDL's offscreen driver (no display needed). Tests skip when
// no GL context can be had.
class WindowHarness : public EngineHarness {
protected:
    void SetUp() override {
        // Keep a driver the caller chose (a display under Xvfb, say); default to no display at all.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!std::getenv("XDG_RUNTIME_DIR")) {
            const auto dir = std::filesystem::temp_directory_path() / "dealwick-test-runtime";
            std::filesystem::create_directories(dir);
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
        EngineHarness::SetUp();
    }

    // Opens the window; false when the machine has no GL (the caller skips).
    bool OpenWindow(int w = 540, int h = 960) {
        WindowConfig cfg;
        cfg.width = w;
        cfg.height = h;
        cfg.vsync = false;
        return InstallWindowBackends(engine(), cfg);
    }

public:
    // The last frame, top row first.
    struct Frame {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        // The colour at a screen point (origin bottom-left, like the engine's screen space).
        Color At(float x, float y) const {
            const int px = std::clamp(static_cast<int>(x), 0, width - 1);
            const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
            const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
            return Color::FromBytes(p[0], p[1], p[2], p[3]);
        }
    };

protected:
    Frame ReadFrame() {
        Frame f;
        EXPECT_TRUE(engine().renderer().ReadPixels(f.width, f.height, f.rgba));
        return f;
    }
};

#define SKIP_WITHOUT_WINDOW()                                                              \
    do {                                                                                   \
        if (!OpenWindow()) GTEST_SKIP() << "no OpenGL context can be had on this machine"; \
    } while (0)
