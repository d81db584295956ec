/*
 * Runs the engine's window on SDL: opens it with a GL context, turns SDL events into engine input
 * and shows finished frames. Create goes in a fixed order, from loading SDL and starting video to
 * the context and then the platform object, since each step needs the one before. After that
 * PollEvents does most of the work: pointer events pass through ToScreen into InputSystem, and
 * size events update the engine's screen size, which ToScreen scales by. The window and its
 * context sit in one shared holder, so another owner of the context can keep both alive beyond the
 * platform.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/platform/sdl/SdlLibrary.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/WindowBackend.h"
#include "engine/platform/sdl/SdlRumble.h"
#include "engine/render/gl/GlContext.h"

// The window and its context live together and go together, after every GL object is freed.
struct SdlPlatform::Window final : GlContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    void MakeCurrent() override {
        if (Sdl().SDL_GL_GetCurrentContext() != context) Sdl().SDL_GL_MakeCurrent(window, context);
    }
    // Also runs when no window could be opened, so both handles may be null. Video must already
    // have been started, as the quit here pairs with SDL_InitSubSystem in Create.
    ~Window() override {
        if (context) Sdl().SDL_GL_DeleteContext(context);
        if (window) Sdl().SDL_DestroyWindow(window);
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {
// On failure both handles are left null, so the caller can try again with the other profile and
// ~Window has nothing left to destroy.
bool OpenContext(SDL_Window*& window, SDL_GLContext& context, const WindowConfig& config,
                 bool gles) {
    // SDL keeps these attributes globally and reads them when the window and context are created.
    // They must be set first, and a second try must not inherit those of the first.
    Sdl().SDL_GL_ResetAttributes();
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                              gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn offscreen and copied in, so the window itself needs no depth buffer.
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window =
        Sdl().SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, config.width), std::max(1, config.height), flags);
    if (!window) return false;
    context = Sdl().SDL_GL_CreateContext(window);
    if (!context) {
        Sdl().SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(Engine& engine, const WindowConfig& config,
                                                 std::string& error) {
    if (!SdlLibrary::Load(error)) return nullptr;
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + Sdl().SDL_GetError();
        return nullptr;
    }
    const char* driver = Sdl().SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    // A browser offers WebGL 2, which is OpenGL ES 3.0, and shows frames at its own pace.
    const bool browser = driverName == "emscripten";
    // Made only once video is running; a failure from here on lets ~Window undo the start.
    auto win = std::make_shared<Window>();
    bool gles = config.forceGles || browser;
    bool ok = OpenContext(win->window, win->context, config, gles);
    if (!ok && !gles) {
        // Copied before the second try, which can overwrite SDL's error text; the final message
        // gives both reasons.
        const std::string desktopError = Sdl().SDL_GetError();
        gles = true;
        ok = OpenContext(win->window, win->context, config, true);
        if (!ok)
            error = "no OpenGL 3.3 context (" + desktopError + ") and no OpenGL ES 3.0 context (" +
                    Sdl().SDL_GetError() + ")";
    } else if (!ok) {
        error = std::string("no OpenGL ES 3.0 context: ") + Sdl().SDL_GetError();
    }
    if (!ok) return nullptr;  // the holder quits the video subsystem again
    // Acts on the current context, which SDL_GL_CreateContext has just made this one.
    Sdl().SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    // The buffer must hold exactly four bytes per pixel, so a 64-pixel icon needs 64 * 64 * 4 =
    // 16384 bytes. With any other length the icon is skipped, which keeps SDL from reading past
    // the end.
    if (config.iconSize > 0 &&
        config.iconRgba.size() == static_cast<size_t>(config.iconSize) * config.iconSize * 4) {
        // The desktop's task bar and window switcher show it (_NET_WM_ICON under X11).
        SDL_Surface* icon = Sdl().SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(config.iconRgba.data()), config.iconSize, config.iconSize, 32,
            config.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon) {
            // SDL keeps its own copy of the icon, so the surface can be freed at once.
            Sdl().SDL_SetWindowIcon(win->window, icon);
            Sdl().SDL_FreeSurface(icon);
        }
    }

    std::unique_ptr<SdlPlatform> p(new SdlPlatform(engine));
    p->m_window = std::move(win);
    p->m_gles = gles;
    p->m_onScreenshot = config.onScreenshot;
    p->m_pace = config.paceFrames && driverName != "offscreen" && driverName != "dummy" && !browser;
    p->m_rumble = std::make_unique<SdlRumble>();
    SdlRumble* rumble = p->m_rumble.get();
    // The lambda holds a bare pointer to the rumble, so the destructor has to unset the device
    // before m_rumble is destroyed.
    Vibration::SetDevice(
        [rumble](float strength, float seconds) { rumble->Play(strength, seconds); });
    p->RefreshScreenSize();
    return p;
}

SdlPlatform::SdlPlatform(Engine& engine) : m_engine(engine) {}

SdlPlatform::~SdlPlatform() {
    Vibration::SetDevice(nullptr);
}

std::shared_ptr<GlContext> SdlPlatform::context() const {
    return m_window;
}

void SdlPlatform::RefreshScreenSize() {
    int w = 0, h = 0;
    Sdl().SDL_GL_GetDrawableSize(m_window->window, &w, &h);
    // A zero size is ignored, so the engine keeps its last usable one, and an unchanged size makes
    // no call.
    if (w > 0 && h > 0 && (w != m_engine.screenWidth() || h != m_engine.screenHeight()))
        m_engine.SetScreenSize(w, h);
}

Vector2 SdlPlatform::ToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    Sdl().SDL_GetWindowSize(m_window->window, &ww, &wh);
    // In an 800 x 600 window drawn at 1600 x 1200 both scales are 2, so the top-left point (0, 0)
    // becomes (0.5 * 2, 599.5 * 2) = (1, 1199). The max keeps a zero-sized window from dividing by
    // zero.
    const float sx = static_cast<float>(m_engine.screenWidth()) / std::max(1, ww);
    const float sy = static_cast<float>(m_engine.screenHeight()) / std::max(1, wh);
    // Window points count from the top; screen pixels from the bottom. Take the pixel's centre.
    return Vector2((x + 0.5f) * sx, (static_cast<float>(wh) - y - 0.5f) * sy);
}

Vector2 SdlPlatform::FingerToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    Sdl().SDL_GetWindowSize(m_window->window, &ww, &wh);
    return ToScreen(x * static_cast<float>(ww), y * static_cast<float>(wh));
}

std::string SdlPlatform::NextScreenshotPath() const {
    const EngineOptions& o = m_engine.options();
    const std::string& dir = o.picturesDir.empty() ? o.dataDir : o.picturesDir;
    // The first shot, taken at frame 1200, is screenshot-1200-1.png; the counter keeps two shots
    // in one frame apart.
    const std::string name = "screenshot-" + std::to_string(m_engine.clock().frameCount()) + "-" +
                             std::to_string(m_screenshots + 1) + ".png";
    return dir.empty() ? name : (std::filesystem::path(dir) / name).string();
}

void SdlPlatform::TakeScreenshot() {
    const std::string path = NextScreenshotPath();
    // Counted even when the write fails, so the next try gets a new name.
    ++m_screenshots;
    if (!WriteScreenshotPng(m_engine, path)) return;
    Debug::Log("screenshot written to " + path);
    if (m_onScreenshot) m_onScreenshot(path);
}

// Drains the whole queue even after a quit or close event; only the return value tells the caller
// to stop.
bool SdlPlatform::PollEvents(InputSystem& input) {
    bool keepRunning = true;
    SDL_Event e;
    while (Sdl().SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshScreenSize();
                // m_focused lets only real changes through, so pause and resume calls alternate
                // even if SDL repeats a focus event.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_focused) {
                    m_focused = false;
                    m_engine.SendPause(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !m_focused) {
                    m_focused = true;
                    m_engine.SendPause(false);
                }
                break;
            // The first finger down drives the one touch until it lifts; other fingers are
            // ignored, so a second one does not make the drag jump.
            case SDL_FINGERDOWN:
                if (m_finger) break;
                m_finger = e.tfinger.fingerId;
                input.InjectPointerDown(FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                // An empty m_finger equals no id, so motion without a tracked finger is dropped.
                if (m_finger == e.tfinger.fingerId)
                    input.InjectPointerMove(FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (m_finger != e.tfinger.fingerId) break;
                m_finger.reset();
                input.InjectPointerUp(FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            // SDL repeats touches as mouse events; the finger events above already count them.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.InjectPointerDown(ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.InjectPointerUp(ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.InjectPointerMove(ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                // A held key sends repeats; skipping them makes one press of F12 write one
                // screenshot.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    input.InjectBackKey();
                if (e.key.keysym.sym == SDLK_F12) TakeScreenshot();
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (m_rumble) m_rumble->Refresh();
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

void SdlPlatform::Present() {
    Sdl().SDL_GL_SwapWindow(m_window->window);
}

// Answers 0 when SDL cannot tell the mode; SDL also uses 0 for an unspecified rate.
int SdlPlatform::RefreshRate() const {
    SDL_DisplayMode mode{};
    return Sdl().SDL_GetWindowDisplayMode(m_window->window, &mode) == 0 ? mode.refresh_rate : 0;
}
