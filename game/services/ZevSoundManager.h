#pragma once

/// The click sound of screen buttons.
class ZevSoundManager {
public:
    ZevSoundManager() = delete;
    /// Plays the button click.
    static void Click();
};
