#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/platform/WindowBackend.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Renderer.h"
#include "support/TempDir.h"

/// What a test needs to draw in a real window on SDL's offscreen driver and look at the
/// result: the drivers, the window, the read-back frame and, for a person, a PNG of it.
namespace WindowSupport {

/// Keeps a driver the caller chose (a display under Xvfb, say); defaults to no display at all.
inline void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        // The program's own, gone when it exits.
        static const TempDir runtime("dealwick-test-runtime");
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
}

/// Opens the engine's window; false when the machine has no GL (the caller skips). The frames
/// are drawn only when read back: the software renderer's drawing is most of a window test's
/// time, and a frame read back is drawn just as it would have been.
inline bool OpenWindow(Engine& engine, int w, int h) {
    WindowConfig cfg;
    cfg.width = w;
    cfg.height = h;
    cfg.vsync = false;
    if (!InstallWindowBackends(engine, cfg)) return false;
    engine.SetDrawing(false);
    return true;
}

/// A frame read back, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    /// The colour at a screen point (origin bottom-left, like the engine's screen space).
    Color At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width - 1);
        const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    Color At(Vector2 p) const { return At(p.x, p.y); }
};

/// The last frame, drawn now if it was left undrawn.
inline Frame ReadFrame(Engine& engine) {
    Frame f;
    EXPECT_TRUE(engine.renderer().ReadPixels(f.width, f.height, f.rgba));
    return f;
}

/// With DW_SHOT_DIR set, writes the frame there as `<name>.png`, for a person to look at.
inline void KeepShot(const Frame& f, const std::string& name) {
    const char* dir = std::getenv("DW_SHOT_DIR");
    if (!dir || f.rgba.empty()) return;
    const auto path = std::filesystem::path(dir) / (name + ".png");
    ImageConversion::WriteFile(path.string(),
                               ImageConversion::EncodePng(f.width, f.height, 4, f.rgba));
}

}  // namespace WindowSupport
