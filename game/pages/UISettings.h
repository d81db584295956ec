#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPage.h"

/// The settings page: vibration, sound, music and a restart, over a dimmed background. It is
/// enabled directly over the page below, never enters the navigation stack and closes itself at
/// once, so going back from it never reaches the page below through the stack.
class UISettings : public UIPage {
    DW_COMPONENT(UISettings, UIPage)
public:
    /// The mark over the vibration switch while vibration is off.
    Ref<SceneObject> m_vibrateOffIcon;
    /// The mark over the sound switch while sound is off.
    Ref<SceneObject> m_soundOffIcon;
    /// The mark over the music switch while music is off.
    Ref<SceneObject> m_musicOffIcon;

    void OnEnable() override;
    /// Shows each off mark exactly when its switch is off.
    void UpdateStatus();
    /// "VibrateButton", "SoundButton", "MusicButton", "DarkPanel" (closes), "PlayButton"
    /// (restarts the scene).
    void OnButtonClicked(Button& button) override;
    /// Closes the page at once, as a tap on the dimmed background does.
    void OnBackButtonDown() override;

private:
    void Close();
};
