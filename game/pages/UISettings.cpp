#include "game/pages/UISettings.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/meta/UserData.h"
#include "game/services/ZevMusicSave.h"
#include "game/trading/LevelManager.h"

void UISettings::OnEnable() {
    UpdateStatus();
}

void UISettings::UpdateStatus() {
    if (m_vibrateOffIcon) m_vibrateOffIcon->SetActive(!UserData::IsVibrateOn());
    if (m_soundOffIcon) m_soundOffIcon->SetActive(!ZevMusicSave::SoundIsOn());
    if (m_musicOffIcon) m_musicOffIcon->SetActive(!ZevMusicSave::MusicIsOn());
}

void UISettings::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (IsName(button, "VibrateButton")) {
        UserData::SwitchVibrate();  // switching on vibrates once
        UpdateStatus();
    } else if (IsName(button, "SoundButton")) {
        ZevMusicSave::ToggleSound();
        engine().audio().SetPaused(!ZevMusicSave::SoundIsOn());
        UpdateStatus();
    } else if (IsName(button, "MusicButton")) {
        ZevMusicSave::ToggleMusic();  // the audio manager stops or starts the tune next frame
        UpdateStatus();
    } else if (IsName(button, "DarkPanel")) {
        Close();
    } else if (IsName(button, "PlayButton")) {
        // The scene again from its start: the current trade begins anew.
        LevelManager::Load();
    }
}

void UISettings::OnBackButtonDown() {
    UIPage::OnBackButtonDown();
    Close();
}

void UISettings::Close() {
    // No fade: the page goes at once, and the stack below it stays as it was.
    Enable(false);
    Show(false);
    // The next opening fades in from nothing again.
    m_fTransitionFactor = 0.0f;
    m_fVelocity = 0.0f;
}
