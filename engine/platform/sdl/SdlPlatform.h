#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

class Engine;
class GlContext;
class SdlRumble;
struct WindowConfig;

/// The SDL2 window: events in (the first finger or the mouse as the one touch, Escape as the back
/// key, closing as quit, focus changes as the pause hooks, F12 as a screenshot into the pictures
/// folder), frames out. The engine's screen size follows the window's drawable size in pixels, so
/// HiDPI displays draw at full resolution; pointer positions are scaled to it with y from the
/// bottom.
class SdlPlatform final : public Platform {
public:
    /// Opens a window with an OpenGL 3.3 core context, or OpenGL ES 3.0 when that fails;
    /// nullptr with the reason in `error` when neither can be had.
    static std::unique_ptr<SdlPlatform> Create(Engine& engine, const WindowConfig& config,
                                               std::string& error);
    ~SdlPlatform() override;

    bool PollEvents(InputSystem& input) override;
    void Present() override;
    int RefreshRate() const override;
    bool MayPaceFrames() const override { return m_pace; }

    /// Whether the context is OpenGL ES.
    bool gles() const { return m_gles; }
    /// The window's GL context; the renderer holds it too, so GL objects are freed before the
    /// context goes.
    std::shared_ptr<GlContext> context() const;
    /// A window point (top-left origin, screen points) as an engine screen point.
    Vector2 ToScreen(float x, float y) const;
    /// A finger's place (0 to 1 across the window) as an engine screen point.
    Vector2 FingerToScreen(float x, float y) const;
    /// Where the next F12 screenshot goes.
    std::string NextScreenshotPath() const;

private:
    explicit SdlPlatform(Engine& engine);
    void RefreshScreenSize();
    void TakeScreenshot();

    struct Window;
    Engine& m_engine;
    std::shared_ptr<Window> m_window;
    std::unique_ptr<SdlRumble> m_rumble;
    bool m_gles = false;
    bool m_focused = true;
    bool m_pace = false;
    int m_screenshots = 0;
    std::function<void(const std::string&)> m_onScreenshot;
    // The finger that drives the touch while it is down (SDL's finger id).
    std::optional<int64_t> m_finger;
};
