#pragma once
#include <string>

#include "engine/core/Component.h"

class Text;

/// A short note low in the window (above the toy strip) saying where an F12 screenshot was saved.
/// It lies above everything, lets touches through and goes after a few seconds of real time, so it
/// never stands in the way of a trade (or of the next screenshot: it shows after the picture
/// was taken).
class ScreenshotToast : public Component {
    DW_COMPONENT(ScreenshotToast, Component)
public:
    /// How long a note stays, in seconds.
    static constexpr float kSeconds = 3.0f;

    /// Shows the note for a saved file on the engine's toast, made the first time.
    static void Show(Engine& engine, const std::string& path);
    /// The path as the note writes it: the home folder as ~.
    static std::string Shortened(const std::string& path, const std::string& home);

    void OnFrame() override;

private:
    Text* m_text = nullptr;
    float m_left = 0.0f;
};
