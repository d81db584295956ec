#pragma once
#include <unistd.h>

#include "support/EngineHarness.h"
#include "support/WindowSupport.h"

// A harness with a real window on SDL's offscreen driver (no display needed). Tests skip when
// no GL context can be had.
class WindowHarness : public EngineHarness {
protected:
    void SetUp() override {
        WindowSupport::UseOffscreenDrivers();
        EngineHarness::SetUp();
    }

    // Opens the window; false when the machine has no GL (the caller skips).
    bool OpenWindow(int w = 540, int h = 960) { return WindowSupport::OpenWindow(engine(), w, h); }

public:
    using Frame = WindowSupport::Frame;

protected:
    Frame ReadFrame() { return WindowSupport::ReadFrame(engine()); }
};

#define SKIP_WITHOUT_WINDOW()                                                              \
    do {                                                                                   \
        if (!OpenWindow()) GTEST_SKIP() << "no OpenGL context can be had on this machine"; \
    } while (0)
