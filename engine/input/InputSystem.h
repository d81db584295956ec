#pragma once
#include <deque>

#include "engine/core/Math.h"

/// Phase of the one touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The pointer seen as a touch.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition{0.0f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Ended;
};

/// Pointer, touch and back-key state for the current frame. Platforms and tests feed it the
/// same raw events (pointer down / move / up, back key); BeginFrame turns them into the frame's
/// state, at most one press and one release per frame so nothing is lost between frames.
class InputSystem {
public:
    /// Raw event: the pointer went down at a screen point.
    void InjectPointerDown(Vector2 p) { m_queue.push_back({Ev::Down, p}); }
    /// Raw event: the pointer moved to a screen point.
    void InjectPointerMove(Vector2 p) { m_queue.push_back({Ev::Move, p}); }
    /// Raw event: the pointer went up at a screen point.
    void InjectPointerUp(Vector2 p) { m_queue.push_back({Ev::Up, p}); }
    /// Raw event: the back key (Escape) was pressed.
    void InjectBackKey() { m_queue.push_back({Ev::Back, {}}); }
    /// Whether raw events are still waiting for a frame.
    bool HasPending() const { return !m_queue.empty(); }

    /// Turns queued raw events into this frame's state.
    void BeginFrame();

    /// Number of touches this frame (0 or 1).
    int touchCount() const { return m_touchActive ? 1 : 0; }
    /// The touch of this frame.
    const Touch& GetTouch(int) const { return m_touch; }
    /// Pointer position in screen pixels.
    Vector2 mousePosition() const { return m_position; }
    /// Whether the primary button is held.
    bool GetMouseButton(int button) const { return button == 0 && m_down; }
    /// Whether the primary button went down this frame.
    bool GetMouseButtonDown(int button) const { return button == 0 && m_pressed; }
    /// Whether the primary button went up this frame.
    bool GetMouseButtonUp(int button) const { return button == 0 && m_released; }
    /// Whether the back key was pressed this frame.
    bool GetBackKeyDown() const { return m_back; }
    /// Whether several touches may be tracked (one pointer here; the switch is kept).
    bool multiTouchEnabled() const { return m_multiTouch; }
    void SetMultiTouchEnabled(bool on) { m_multiTouch = on; }

private:
    enum class Ev { Down, Move, Up, Back };
    struct Event {
        Ev kind;
        Vector2 pos;
    };
    std::deque<Event> m_queue;
    Touch m_touch;
    Vector2 m_position{0.0f};
    bool m_touchActive = false;
    bool m_down = false, m_pressed = false, m_released = false, m_back = false;
    bool m_multiTouch = true;
};

/// Static shortcuts to the current engine's input.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int i);
    static Vector2 mousePosition();
    static bool GetMouseButton(int b);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButtonUp(int b);
    static bool GetBackKeyDown();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
};
