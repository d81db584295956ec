#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace routine_detail {
void Begin(RoutineWait& w, RoutineWait::Kind kind, double seconds) {
    w.kind = kind;
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Get();
    const Clock& clock = engine.clock();
    w.frame = clock.frameCount();
    // A wait begun while end-of-frame routines run belongs to the next frame's end.
    if (kind == RoutineWait::Kind::EndOfFrame &&
        engine.routines().CurrentPhase() == RoutineScheduler::Phase::EndOfFrame)
        w.frame += 1;
    if (kind == RoutineWait::Kind::Seconds) w.until = clock.timeD() + seconds;
    if (kind == RoutineWait::Kind::SecondsRealtime) w.until = clock.unscaledTimeD() + seconds;
}
}  // namespace routine_detail

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : m_entries) DestroyChain(e.root);
}

void RoutineScheduler::DestroyChain(Routine::Handle h) {
    while (h) {
        Routine::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    Entry& e = m_entries.emplace_back();
    e.id = m_nextId++;
    e.owner = owner;
    if (owner) e.ownerAlive = owner->Token();
    e.root = routine.Release();
    const uint64_t id = e.id;
    ++m_depth;
    const bool alive = Resume(e);
    --m_depth;
    if (!alive) e.stopped = true;
    if (m_depth == 0 && m_phase == Phase::Idle) Compact();
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : m_entries)
        if (e.id == handle.id) e.stopped = true;
    if (m_depth == 0 && m_phase == Phase::Idle) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (Entry& e : m_entries)
        if (e.owner == owner) e.stopped = true;
    if (m_depth == 0 && m_phase == Phase::Idle) Compact();
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Ready(const RoutineWait& w, Phase phase) const {
    using K = RoutineWait::Kind;
    const uint64_t frame = m_clock.frameCount();
    if (phase == Phase::EndOfFrame) return w.kind == K::EndOfFrame && frame >= w.frame;
    switch (w.kind) {
        case K::None:
            return true;
        case K::NextFrame:
            return frame > w.frame;
        case K::EndOfFrame:
            return false;
        // Times are kept in double and compared with a hair of slack so that 60 steps of
        // 1/60 s count as one full second.
        case K::Seconds:
            return frame > w.frame && m_clock.timeD() + 1e-9 >= w.until;
        case K::SecondsRealtime:
            return frame > w.frame && m_clock.unscaledTimeD() + 1e-9 >= w.until;
        case K::Until:
            return frame > w.frame && (!w.pred || w.pred());
        case K::While:
            return frame > w.frame && !(w.pred && w.pred());
    }
    return false;
}

bool RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    for (;;) {
        // Find the deepest nested routine: that is the one waiting.
        Routine::Handle parent{};
        Routine::Handle h = e.root;
        while (h.promise().child) {
            parent = h;
            h = h.promise().child;
        }
        h.promise().wait = {};
        h.resume();
        if (e.stopped) break;
        if (h.promise().child) continue;  // it just started a nested routine: run that at once
        if (!h.done()) break;             // it waits
        if (!parent) {
            e.running = false;
            return false;
        }
        // A nested routine ended: drop it and carry on with its caller at once.
        h.destroy();
        parent.promise().child = {};
    }
    e.running = false;
    return !e.stopped;
}

void RoutineScheduler::Run(Phase phase) {
    m_phase = phase;
    // New routines started during the pass are appended and looked at too, but their waits
    // began this frame, so they don't end in this pass.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.stopped || e.running) continue;
        if (e.owner && !*e.ownerAlive) {
            e.stopped = true;
            continue;
        }
        Routine::Handle h = e.root;
        while (h.promise().child) h = h.promise().child;
        if (!Ready(h.promise().wait, phase)) continue;
        if (!Resume(e)) e.stopped = true;
    }
    m_phase = Phase::Idle;
    if (m_depth == 0) Compact();
}

void RoutineScheduler::RunFramePhase() {
    Run(Phase::Frame);
}
void RoutineScheduler::RunEndOfFramePhase() {
    Run(Phase::EndOfFrame);
}

void RoutineScheduler::Compact() {
    for (Entry& e : m_entries)
        if (e.stopped && !e.running && e.root) {
            DestroyChain(e.root);
            e.root = {};
        }
    // Only drop the dead entries at the front and back: indices of live ones must not move
    // while a pass may still be iterating (passes are over when we get here, but stay simple).
    std::erase_if(m_entries, [](const Entry& e) { return !e.root && !e.running; });
}
