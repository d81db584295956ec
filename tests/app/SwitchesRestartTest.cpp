/*
 * Boots the whole game three times on one data directory to check that the vibration and sound
 * switches keep their setting across a restart, first switched off and then back on. Each boot
 * gives a restarted engine the same directory and preferences path. The switches are flipped by
 * tapping the settings page's buttons, and the result is read from the saved flags, the audio
 * output and the off icons.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameStart.h"
#include "engine/audio/AudioOutput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/meta/UserData.h"
#include "game/pages/UIHome.h"
#include "game/pages/UISettings.h"
#include "game/services/ZevMusicSave.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"
#include "support/EngineHarness.h"

namespace fs = std::filesystem;

namespace {

// The game started as the app starts it, on a data directory that outlives the engine.
class SwitchesRestart : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The process id keeps test processes running side by side apart. Clearing leftovers first
        // matters because the test expects both switches to start on.
        m_dir = fs::temp_directory_path() / ("dw_switches_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // The engine goes down before its directory is deleted, since its preferences file lives
        // there.
        EngineHarness::TearDown();
        fs::remove_all(m_dir);
    }
    // A new engine on the same directory, run into the first trade's home page.
    void Boot() {
        EngineOptions eo;
        eo.dataDir = m_dir.string();
        eo.prefsPath = (m_dir / "prefs.sqlite").string();
        Restart(eo);
        GameStart::InstallServices(engine());
        GameStart::StartGame(engine());
        ASSERT_TRUE(StepUntil(
            [] {
                UIHandler* ui = UIHandler::I();
                return LevelManager::I() && LevelManager::I()->IsGameReady() && ui &&
                       ui->IsCurrMenu<UIHome>();
            },
            900));
        StepFrames(60);
        // The pages belong to the engine just started, so both pointers are fetched again after
        // each boot.
        home = UIHandler::I()->GetMenu<UIHome>();
        settings = UIHandler::I()->GetMenu<UISettings>();
    }
    void TapButton(UIPage* page, const std::string& name) {
        for (Button* b : page->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name() == name) {
                Tap(b->GetComponent<Graphic>()->screenRect().center());
                return;
            }
        // A name that matches no button is recorded as a failure here, and the test carries on.
        ADD_FAILURE() << name;
    }

    fs::path m_dir;
    UIHome* home = nullptr;
    UISettings* settings = nullptr;
};

TEST_F(SwitchesRestart, VibrationAndSoundStaySwitchedAfterARestart) {
    Boot();
    // The taps below toggle, so they switch off only what starts switched on.
    ASSERT_TRUE(UserData::IsVibrateOn());
    ASSERT_TRUE(ZevMusicSave::SoundIsOn());
    TapButton(home, "SettingsButton");
    StepFrames(60);
    TapButton(settings, "VibrateButton");
    TapButton(settings, "SoundButton");
    ASSERT_FALSE(UserData::IsVibrateOn());
    ASSERT_TRUE(engine().audio().IsPaused());

    Boot();
    EXPECT_FALSE(UserData::IsVibrateOn());
    EXPECT_FALSE(ZevMusicSave::SoundIsOn());
    EXPECT_TRUE(engine().audio().IsPaused()) << "silent from the start";
    EXPECT_TRUE(home->m_tapticOff->activeSelf());
    TapButton(home, "SettingsButton");
    StepFrames(60);
    EXPECT_TRUE(settings->m_vibrateOffIcon->activeSelf());
    EXPECT_TRUE(settings->m_soundOffIcon->activeSelf());
    // And back on, which sticks as well.
    TapButton(settings, "VibrateButton");
    TapButton(settings, "SoundButton");
    Boot();
    EXPECT_TRUE(UserData::IsVibrateOn());
    EXPECT_TRUE(ZevMusicSave::SoundIsOn());
    EXPECT_FALSE(engine().audio().IsPaused());
    EXPECT_FALSE(home->m_tapticOff->activeSelf());
}

}  // namespace
