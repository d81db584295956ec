/*
 * Loads the next scene in the background while showing progress, and holds its activation until
 * the load and the timer allow it. OnStart begins the held load; OnFrame then either activates
 * directly or first fades to black and activates on a later frame. The loaded flag, shared through
 * the engine, tells CheckLoadGame whether this has happened.
 */
#include "game/services/LoadingGame.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/services/FadeOutScreen.h"

namespace {
struct LoadedFlag {
    bool loaded = false;
};
// A held load stops at this progress until it may activate.
constexpr float kHeldProgress = 0.9f;
}  // namespace

bool& LoadingGame::IsGameLoaded() {
    return Engine::Get().Service<LoadedFlag>().loaded;
}

bool LoadingGame::CheckLoadGame() {
    // True means a scene change was requested, false that the game had already been loaded.
    if (IsGameLoaded()) return false;
    Engine::Get().scenes().LoadScene(FALLBACK_SCENE, LoadSceneMode::Single);
    return true;
}

void LoadingGame::OnStart() {
    const std::string next = m_nextScene.empty() ? std::string(DEFAULT_SCENE) : m_nextScene;
    m_async = engine().scenes().LoadSceneAsync(next, LoadSceneMode::Single);
    if (m_async) m_async->allowSceneActivation = false;
    m_fTimer = 0.0f;
}

void LoadingGame::OnFrame() {
    m_fTimer += Time::deltaTime();
    if (!m_async) return;
    // The slower of load and clock sets the bar: progress 0.45 is half loaded, but at a quarter of
    // MIN_SECONDS it shows 25%.
    const float loaded = std::clamp(
        std::min(m_async->progress() / kHeldProgress, m_fTimer / MIN_SECONDS), 0.0f, 1.0f);
    if (m_bar) m_bar->fillAmount = loaded;
    if (m_percent)
        m_percent->text = "LOADING " + std::to_string(static_cast<int>(loaded * 100.0f)) + "%";
    // Once activation is allowed, later frames only refresh the display, so Activate runs once.
    if (m_async->allowSceneActivation) return;
    if (m_fading) {
        FadeOutScreen* fade = FadeOutScreen::Instance();
        // An overlay lost during the fade counts as finished, otherwise the load would stay held.
        if (!fade || fade->IsFinished(1)) Activate();
    } else if (ReadyToActivate(m_async->progress(), m_fTimer)) {
        FadeOutScreen* fade = m_fadeToNext ? FadeOutScreen::Instance() : nullptr;
        if (!fade) {
            Activate();
            return;
        }
        fade->BeginFade(1, 1.0f);
        m_fading = true;
    }
}

void LoadingGame::Activate() {
    m_async->allowSceneActivation = true;
    IsGameLoaded() = true;
    // The overlay outlives this scene: the new scene is shown by fading it back out.
    if (m_fading)
        m_async->completed = [](AsyncOperation&) {
            if (FadeOutScreen* fade = FadeOutScreen::Instance()) fade->BeginFade(-1, 1.0f);
        };
}
