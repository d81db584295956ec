#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, While };
    Kind kind = Kind::None;
    uint64_t frame = 0;  // frame the wait began (or must be reached, for the end of frame)
    double until = 0.0;  // time at which a seconds wait is over
    std::function<bool()> pred;
};

/// A timed sequence written as a C++20 coroutine; start it with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }
    /// Whether a coroutine frame is held.
    bool Valid() const { return static_cast<bool>(m_handle); }

    /// Awaiting a routine runs it as a nested step and resumes the caller when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = {};
            parent.promise().child = child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

/// Identifies a started routine so it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace routine_detail {
/// Fills a routine's wait from the current engine's clock.
void Begin(RoutineWait& w, RoutineWait::Kind kind, double seconds);
}  // namespace routine_detail

/// Base of the waits: records itself in the awaiting routine's promise.
struct RoutineAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

/// Resumes after the next frame's per-frame pass.
struct NextFrame : RoutineAwaitable {
    NextFrame() { routine_detail::Begin(wait, RoutineWait::Kind::NextFrame, 0); }
};
/// Resumes after this frame has been drawn.
struct EndOfFrame : RoutineAwaitable {
    EndOfFrame() { routine_detail::Begin(wait, RoutineWait::Kind::EndOfFrame, 0); }
};
/// Resumes on the first frame whose scaled game time has passed now + t.
struct Seconds : RoutineAwaitable {
    explicit Seconds(double t) { routine_detail::Begin(wait, RoutineWait::Kind::Seconds, t); }
};
/// Resumes on the first frame whose unscaled time has passed now + t.
struct SecondsRealtime : RoutineAwaitable {
    explicit SecondsRealtime(double t) {
        routine_detail::Begin(wait, RoutineWait::Kind::SecondsRealtime, t);
    }
};
/// Resumes on the first later frame where the predicate holds.
struct Until : RoutineAwaitable {
    explicit Until(std::function<bool()> p) {
        routine_detail::Begin(wait, RoutineWait::Kind::Until, 0);
        wait.pred = std::move(p);
    }
};
/// Resumes on the first later frame where the predicate no longer holds.
struct While : RoutineAwaitable {
    explicit While(std::function<bool()> p) {
        routine_detail::Begin(wait, RoutineWait::Kind::While, 0);
        wait.pred = std::move(p);
    }
};
