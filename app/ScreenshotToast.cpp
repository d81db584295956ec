/*
 * Keeps one note per engine in a ToastHolder service and reuses it for each screenshot. Show
 * builds the canvas when there is none, sets the text, restarts the countdown and activates the
 * object. OnFrame counts down and deactivates it, ready for the next Show.
 */
#include "app/ScreenshotToast.h"

#include "app/XdgPlaces.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/LocalOverlay.h"

namespace {
// The engine's one toast, made on the first screenshot.
struct ToastHolder {
    Ref<ScreenshotToast> toast;
};
}  // namespace

std::string ScreenshotToast::Shortened(const std::string& path, const std::string& home) {
    // The slash test keeps a home of "/home/u" from matching "/home/u2/a.png"; "/home/u/a.png"
    // becomes "~/a.png". An empty home shortens nothing.
    if (!home.empty() && path.size() > home.size() && path.compare(0, home.size(), home) == 0 &&
        path[home.size()] == '/')
        return "~" + path.substr(home.size());
    return path;
}

void ScreenshotToast::Show(Engine& engine, const std::string& path) {
    Ref<ScreenshotToast>& toast = engine.Service<ToastHolder>().toast;
    if (!toast) {
        Canvas* canvas = LocalOverlay::MakeCanvas(engine, "ScreenshotToast");
        Image* box = LocalOverlay::AddBox(canvas->transform(), "Box", Vector2(0.06f, 0.26f),
                                          Vector2(0.94f, 0.31f), Color(0.08f, 0.08f, 0.1f, 0.92f));
        box->raycastTarget = false;
        toast = canvas->gameObject()->AddComponent<ScreenshotToast>();
        toast->m_text = LocalOverlay::AddText(box->transform(), "Where", "", Vector2(0.03f, 0.0f),
                                              Vector2(0.97f, 1.0f), 34.0f, Color::White());
        toast->m_text->raycastTarget = false;
    }
    toast->m_text->text = "Screenshot saved to " + Shortened(path, XdgPlaces::ProcessEnv("HOME"));
    // A second screenshot while the note is up starts the full time again.
    toast->m_left = kSeconds;
    toast->gameObject()->SetActive(true);
}

void ScreenshotToast::OnFrame() {
    // Unscaled time, so the note's stay does not follow the game's time scale.
    m_left -= Engine::Get().clock().unscaledDeltaTime();
    if (m_left <= 0.0f) gameObject()->SetActive(false);
}
