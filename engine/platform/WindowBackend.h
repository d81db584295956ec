#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Engine;

/// How the game window opens.
struct WindowConfig {
    /// Window size in screen points (phone-shaped by default).
    int width = 540;
    int height = 960;
    /// Window title.
    std::string title = "Dealwick 3D";
    /// Whether the user may resize the window.
    bool resizable = true;
    /// Waits for the display's refresh when showing a frame.
    bool vsync = true;
    /// Opens an audio device (false: the game stays silent).
    bool audio = true;
    /// Holds each shown frame to the engine's target frame rate on a real display (the offscreen
    /// and dummy drivers never wait, so tests and captures run at full speed).
    bool paceFrames = true;
    /// Skips desktop OpenGL and asks for OpenGL ES 3.0 straight away (the phone path).
    bool forceGles = false;
    /// The window's icon: iconSize x iconSize RGBA pixels, top row first (none when empty).
    std::vector<uint8_t> iconRgba;
    int iconSize = 0;
    /// Told where each screenshot the player took (F12) was saved.
    std::function<void(const std::string& path)> onScreenshot;
};

/// Opens the window with its GL context and installs the SDL platform, the OpenGL renderer and
/// the SDL audio output on the engine (the engine's screen size becomes the window's drawable
/// size in pixels). False, with one error line, when no window or context can be had; the
/// engine then keeps its headless backends. A missing audio device only means silence.
bool InstallWindowBackends(Engine& engine, const WindowConfig& config);

/// Writes the last drawn frame as a PNG; false (with a log line) when nothing was drawn or the
/// file can't be written.
bool WriteScreenshotPng(Engine& engine, const std::string& path);
