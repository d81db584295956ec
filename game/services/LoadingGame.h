#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AsyncOperation;
class Image;
class TextGraphic;

/// The loading scene's scene loader: loads the next scene in the background and activates it
/// once it is nearly loaded and the loading scene has been shown for more than a second. A bar,
/// when the scene gives one, fills with the load and that second together, and a label says
/// how far it is.
class LoadingGame : public Component {
    DW_COMPONENT(LoadingGame, Component)
public:
    /// The scene loaded when m_nextScene is empty.
    static constexpr const char* DEFAULT_SCENE = "IngameScene";
    /// The loading scene's entry for a game started elsewhere.
    static constexpr const char* FALLBACK_SCENE = "LoadingScene";
    /// Least load progress for activation.
    static constexpr float MIN_PROGRESS = 0.85f;
    /// The loading scene shows for more than this many seconds.
    static constexpr float MIN_SECONDS = 1.0f;

    /// The scene to load (a scene value).
    std::string m_nextScene;
    /// Switches to the next scene under the fade overlay: once the load may activate, the screen
    /// fades to black, the scene activates under full black and the overlay then clears (a
    /// scene value; off, the scene simply replaces the loading scene).
    bool m_fadeToNext = false;
    /// The progress bar's fill image, or none.
    Ref<Image> m_bar;
    /// A label that shows the bar's share as "LOADING 42%", or none.
    Ref<TextGraphic> m_percent;
    /// Seconds since the load started.
    float m_fTimer = 0.0f;

    /// Whether this engine's game got past the loading scene.
    static bool& IsGameLoaded();
    /// When the game did not get past the loading scene, loads "LoadingScene" at once and
    /// answers true; otherwise false.
    static bool CheckLoadGame();
    /// Whether a held load may activate now.
    static bool ReadyToActivate(float progress, float seconds) {
        return progress >= MIN_PROGRESS && seconds > MIN_SECONDS;
    }

    void OnStart() override;
    void OnFrame() override;

private:
    void Activate();
    std::shared_ptr<AsyncOperation> m_async;
    bool m_fading = false;
};
