#pragma once

class InputSystem;

/// The window seam: events in, frames out.
class Platform {
public:
    virtual ~Platform() = default;
    /// Moves pending window events into the input queue; false once the user asked to quit.
    virtual bool PollEvents(InputSystem& input) = 0;
    /// Shows the drawn frame.
    virtual void Present() = 0;
    /// The display's refresh rate in frames a second; 0 when unknown or without a display.
    virtual int RefreshRate() const { return 0; }
    /// Whether the app may hold shown frames to its target rate (false where nobody watches
    /// them: no window, or a driver that draws offscreen, so tests and captures run at full speed).
    virtual bool MayPaceFrames() const { return false; }
    /// Window-focus changes are reported through the engine's pause hooks by the platform.
};

/// No window: input comes only from injection.
class HeadlessPlatform final : public Platform {
public:
    bool PollEvents(InputSystem&) override { return true; }
    void Present() override {}
};
