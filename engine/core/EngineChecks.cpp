/*
 * Verifies an engine's component lists and queues at the end of a frame and aborts the process
 * when something is inconsistent. Capture copies the private lists into a plain state, Check turns
 * that state into messages, and Enforce runs both, adds the physics messages and prints them all.
 * With DW_VALIDATE on, Engine::Step calls Enforce after the destroy queues have run and the
 * registry is compacted, but before the frame-end hooks, so work still queued at that point counts
 * as a problem.
 */
#include "engine/core/EngineChecks.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/PhysicsChecks.h"
#include "engine/core/SceneObject.h"

namespace {

// The quotes belong to the result, so the messages insert it without their own.
std::string NameOf(const Component* c) {
    const SceneObject* o = c->gameObject();
    return o ? "\"" + o->name() + "\"" : std::string("an object already gone");
}

}  // namespace

EngineChecks::State EngineChecks::Capture(const Engine& e) {
    State s;
    s.registry = e.m_registry;
    s.input = e.m_inputList;
    s.frame = e.m_frameList;
    s.late = e.m_lateList;
    s.gui = e.m_guiList;
    // Queued references whose target is already gone are left out, as the destroy queue skips them
    // too.
    for (const Ref<SceneObject>& o : e.m_destroyObjects)
        if (o) s.destroyObjects.push_back(o.get());
    for (const Ref<Component>& c : e.m_destroyComponents)
        if (c) s.destroyComponents.push_back(c.get());
    // Only the size is taken, so entries whose component has died count as well.
    s.createQueue = e.m_createQueue.size();
    s.batchDepth = e.m_batchDepth;
    return s;
}

// Reads through the raw pointers in the state, so its components and objects must still be alive:
// check a state before anything else is freed.
std::vector<std::string> EngineChecks::Check(const State& s) {
    std::vector<std::string> out;
    std::unordered_set<const Component*> registered;
    for (const Component* c : s.registry) {
        if (!c) continue;  // a place left by a destroyed one, compacted at the end of the frame
        // A failed insert means a repeat: with A, B, A in the registry, the second A gives one
        // message.
        if (!registered.insert(c).second)
            out.push_back(fmt::format(
                "registry: a component on {} is listed twice; usually it was attached a second "
                "time, or the list was compacted while a pass was walking it",
                NameOf(c)));
        // A component marked destroyed gives this message alone; its object is looked at only when
        // the component itself is unmarked.
        if (c->m_destroyRequested)
            out.push_back(fmt::format(
                "registry: a destroyed component on {} is still registered; usually it was "
                "marked destroyed outside Engine::Destroy, or the destroy queue skipped it",
                NameOf(c)));
        else if (!c->gameObject() || c->gameObject()->destroyRequested())
            out.push_back(fmt::format(
                "registry: a component on the destroyed object {} is still registered; usually "
                "the object was freed without DestroyNow, which unregisters what it holds",
                NameOf(c)));
    }
    struct Pass {
        const char* name;
        const std::vector<Component*>& list;
        unsigned hook;
    };
    for (const Pass& p : {Pass{"OnInput", s.input, Component::kInputHook},
                          Pass{"OnFrame", s.frame, Component::kFrameHook},
                          Pass{"OnLateFrame", s.late, Component::kLateHook},
                          Pass{"OnGui", s.gui, Component::kGuiHook}}) {
        // Made anew for each pass, because one component may rightly sit in several passes but
        // only once in each.
        std::unordered_set<const Component*> seen;
        for (const Component* c : p.list) {
            if (!c) continue;
            if (!seen.insert(c).second)
                out.push_back(fmt::format(
                    "{} pass: a component on {} is listed twice, so its hook runs twice a "
                    "frame; usually it joined the pass again when it was re-enabled",
                    p.name, NameOf(c)));
            // Relies on the registry loop above having filled the set first.
            if (!registered.count(c))
                out.push_back(fmt::format(
                    "{} pass: a component on {} is walked but not registered; usually it was "
                    "unregistered from the registry alone, not from every pass",
                    p.name, NameOf(c)));
            // The hooks are a bit mask: a component declaring the frame and GUI hooks passes in
            // those two lists and is reported in the input one.
            if (!(c->m_hooks & p.hook))
                out.push_back(fmt::format(
                    "{} pass: a component on {} is listed without declaring {}; usually its "
                    "hooks were read from another type than the one attached",
                    p.name, NameOf(c), p.name));
        }
    }
    for (const SceneObject* o : s.destroyObjects)
        out.push_back(fmt::format(
            "destroy queue: the object \"{}\" is still waiting at the end of the frame; usually "
            "it was destroyed after the queue ran (a frame-end hook), or the queue was skipped",
            o->name()));
    for (const Component* c : s.destroyComponents)
        out.push_back(fmt::format(
            "destroy queue: a component on {} is still waiting at the end of the frame; usually "
            "it was destroyed after the queue ran (a frame-end hook), or the queue was skipped",
            NameOf(c)));
    // Either value alone is enough. Testing against zero also catches a negative depth, which one
    // EndBatch too many leaves behind.
    if (s.batchDepth != 0 || s.createQueue != 0)
        out.push_back(fmt::format(
            "creation batch: {} still open with {} components waiting at the end of the frame; "
            "usually a BeginBatch without its EndBatch (use a CreationBatch on the stack)",
            s.batchDepth, s.createQueue));
    return out;
}

void EngineChecks::Enforce(const Engine& engine) {
    std::vector<std::string> problems = Check(Capture(engine));
    // Physics problems join the same list, so one failed frame reports everything before the
    // process ends.
    for (std::string& p : PhysicsChecks::Check(engine.m_physics->BodyRecords()))
        problems.push_back(std::move(p));
    if (problems.empty()) return;
    std::fprintf(stderr, "engine check failed after frame %llu:\n",
                 static_cast<unsigned long long>(engine.m_clock.frameCount()));
    for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
    // abort does not promise to flush open streams, so the report is pushed out first.
    std::fflush(stderr);
    std::abort();
}
