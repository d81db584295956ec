#pragma once
#include <deque>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Component;
class Clock;

/// Runs the started routines in the frame's routine phases.
class RoutineScheduler {
public:
    /// The phase being run; a wait begun in a phase never ends in that same pass.
    enum class Phase { Idle, Frame, EndOfFrame };

    explicit RoutineScheduler(const Clock& clock) : m_clock(clock) {}
    ~RoutineScheduler();

    /// Starts a routine owned by a component, running it at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    /// Stops one routine (safe from inside any routine, including itself).
    void Stop(RoutineHandle handle);
    /// Stops every routine of a component.
    void StopAll(const Component* owner);
    /// Resumes routines waiting for the next frame, for seconds or for a condition.
    void RunFramePhase();
    /// Resumes routines waiting for the end of the frame.
    void RunEndOfFramePhase();
    /// How many routines are alive.
    size_t Count() const;
    /// The phase being run.
    Phase CurrentPhase() const { return m_phase; }

private:
    struct Entry {
        uint64_t id = 0;
        const Component* owner = nullptr;
        AliveToken ownerAlive;
        Routine::Handle root;
        bool stopped = false;
        bool running = false;
    };
    void Run(Phase phase);
    bool Ready(const RoutineWait& w, Phase phase) const;
    // Resumes the deepest nested routine; returns false when the whole routine has ended.
    bool Resume(Entry& e);
    void Compact();
    static void DestroyChain(Routine::Handle h);

    const Clock& m_clock;
    std::deque<Entry> m_entries;  // a deque: starting a routine mid-pass keeps references valid
    uint64_t m_nextId = 1;
    Phase m_phase = Phase::Idle;
    int m_depth = 0;
};
