#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/WindowHarness.h"

namespace {

// SDL's touch events, as a phone's browser or touch screen sends them, through the real window.
class SdlFingers : public WindowHarness {
protected:
    void SetUp() override {
        WindowHarness::SetUp();
        if (!OpenWindow(100, 200)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
        platform = static_cast<SdlPlatform*>(&engine().platform());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    static void Mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    InputSystem& Frame() {
        platform->PollEvents(engine().input());
        engine().input().BeginFrame();
        return engine().input();
    }

    SdlPlatform* platform = nullptr;
};

TEST_F(SdlFingers, TheFirstFingerDrivesTheTouchAndASecondFingerIsIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    InputSystem& in = Frame();
    ASSERT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), platform->FingerToScreen(0.25f, 0.5f));

    // A second finger lands far off while the first moves: the touch follows the first only.
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    Finger(SDL_FINGERMOTION, 8, 0.95f, 0.05f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f);
    Frame();
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), platform->FingerToScreen(0.5f, 0.75f));

    // The second finger lifting ends nothing; the first lifting ends the touch where it is.
    Finger(SDL_FINGERUP, 8, 0.95f, 0.05f);
    Frame();
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    Finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    Frame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), platform->FingerToScreen(0.5f, 0.75f));

    // Once it is up, the next finger down drives a new touch.
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.2f);
    Frame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), platform->FingerToScreen(0.1f, 0.2f));
}

TEST_F(SdlFingers, SdlsMouseCopiesOfATouchAreNotCountedAgainButARealMouseStillWorks) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 25, 100);
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 25, 100);
    InputSystem& in = Frame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    Frame();  // nothing is left over from the copies
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.HasPending());

    Mouse(SDL_MOUSEBUTTONDOWN, 0, 30, 40);
    Frame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), platform->ToScreen(30, 40));
}

}  // namespace
