/*
 * Turns a queue of raw pointer and back-key events into one settled state per frame. BeginFrame
 * has to run before the frame's state is read: it takes events in order until one would hide a
 * press or release already seen, then derives the touch phase from the flags. The static Input
 * calls forward to the current engine's system, so they read that same state.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

void InputSystem::BeginFrame() {
    m_pressed = m_released = m_back = false;
    const Vector2 before = m_position;
    // An ended touch stays visible for the frame in which it ended and is dropped at the start of
    // the next.
    if (m_touchActive &&
        (m_touch.phase == TouchPhase::Ended || m_touch.phase == TouchPhase::Canceled))
        m_touchActive = false;
    bool moved = false;
    while (!m_queue.empty()) {
        const Event e = m_queue.front();
        // A second press or release waits for the next frame, so a quick tap is still seen
        // as a press in one frame and a release in a later one.
        if ((e.kind == Ev::Down && (m_pressed || m_released)) || (e.kind == Ev::Up && m_released))
            break;
        // With Down and Up queued together, the first frame takes Down and stops here, and the
        // second takes Up. Events queued behind wait too, which keeps their order.
        if (e.kind == Ev::Up && m_pressed) break;
        m_queue.pop_front();
        switch (e.kind) {
            case Ev::Down:
                m_position = e.pos;
                m_down = m_pressed = true;
                break;
            case Ev::Move:
                m_position = e.pos;
                moved = true;
                break;
            case Ev::Up:
                m_position = e.pos;
                // An Up with no Down before it moves the pointer but does not count as a release.
                if (m_down) m_released = true;
                m_down = false;
                break;
            case Ev::Back:
                m_back = true;
                break;
        }
    }
    // A new touch starts without movement: lifting at (10, 10) and pressing at (300, 200) gives
    // zero, not (290, 190).
    m_touch.deltaPosition = m_pressed ? Vector2(0.0f) : m_position - before;
    m_touch.position = m_position;
    if (m_pressed) {
        m_touchActive = true;
        m_touch.phase = TouchPhase::Began;
    } else if (m_released && m_touchActive) {
        m_touch.phase = TouchPhase::Ended;
    } else if (m_touchActive) {
        // Moving away and back within one frame is Stationary, since only the net movement counts.
        m_touch.phase = (moved && m_touch.deltaPosition != Vector2(0.0f)) ? TouchPhase::Moved
                                                                          : TouchPhase::Stationary;
    }
}

int Input::touchCount() {
    return Engine::Get().input().touchCount();
}
Touch Input::GetTouch(int i) {
    return Engine::Get().input().GetTouch(i);
}
Vector2 Input::mousePosition() {
    return Engine::Get().input().mousePosition();
}
bool Input::GetMouseButton(int b) {
    return Engine::Get().input().GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return Engine::Get().input().GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return Engine::Get().input().GetMouseButtonUp(b);
}
bool Input::GetBackKeyDown() {
    return Engine::Get().input().GetBackKeyDown();
}
bool Input::multiTouchEnabled() {
    return Engine::Get().input().multiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool on) {
    Engine::Get().input().SetMultiTouchEnabled(on);
}
