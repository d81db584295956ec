/*
 * Breaks the bookkeeping of the engine and of its physics world in one way at a time and checks
 * that the problem texts name that fault. The engine cases start from a captured State, which they
 * edit or replace after a real change to the engine. The physics cases build a BodyRecord by hand
 * around live components. In both tests a sound state must first give no problems, so whatever is
 * reported later comes from the breakage. The last test lets a real frame step find a fault and
 * abort.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineChecks.h"
#include "engine/core/PhysicsChecks.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineHarness.h"

namespace {

// The empty OnFrame matters: declaring the hook is what puts a component in the frame pass. Idle
// declares none, so finding it in a pass is a fault.
class Ticks : public Component {
    DW_COMPONENT(Ticks, Component)
public:
    void OnFrame() override {}
};
class Idle : public Component {
    DW_COMPONENT(Idle, Component)
};

// Every problem found names the fault, and at least one is found.
void ExpectOnly(const std::vector<std::string>& problems, const std::string& says) {
    // Without this an empty list would pass, as the loop below would have nothing to check. The
    // ASSERT leaves only this helper, so the caller goes on to its next case.
    ASSERT_FALSE(problems.empty()) << "expected: " << says;
    for (const std::string& p : problems) EXPECT_NE(p.find(says), std::string::npos) << p;
}

// The three pointers belong to the engine of the latest Build and are set again by the next one.
class EngineChecking : public EngineHarness {
protected:
    SceneObject* object = nullptr;
    Ticks* ticks = nullptr;
    Idle* idle = nullptr;
    // A sound engine: one object with a ticking and an idle component, a frame run.
    void Build() {
        // Some cases really destroy the object or a component, so each one needs a new engine to
        // start from.
        Restart(EngineOptions{});
        object = engine().CreateObject("Thing");
        ticks = object->AddComponent<Ticks>();
        idle = object->AddComponent<Idle>();
        StepFrames(1);
    }
};

TEST_F(EngineChecking, EachEngineCheckCatchesItsBrokenState) {
    using State = EngineChecks::State;
    // breakIt gets a sound state and either edits it in place or changes the engine and overwrites
    // it with a new capture.
    struct Case {
        const char* name;
        std::function<void(State&)> breakIt;
        const char* says;
    };
    // The lambdas capture this and so read object, ticks and idle when a case runs. Copies of the
    // pointers taken here would be the nulls from before the first Build.
    const std::vector<Case> cases = {
        {"a destroyed component still registered",
         [this](State& s) {
             // Destruction waits for the end of the frame, so a capture taken now shows idle as
             // destroyed, still registered and queued. Emptying the queue in the state leaves a
             // destroyed component that nothing is going to remove.
             engine().Destroy(idle);
             s = EngineChecks::Capture(engine());
             s.destroyComponents.clear();
         },
         "registry: a destroyed component on \"Thing\" is still registered"},
        {"a component of a destroyed object still registered",
         [this](State& s) {
             // Several components sit on the destroyed object and each may be reported, so the
             // expected text has to fit all of those problems.
             engine().Destroy(object);
             s = EngineChecks::Capture(engine());
             s.destroyObjects.clear();
         },
         "registry: a component on the destroyed object \"Thing\""},
        {"a component registered twice", [this](State& s) { s.registry.push_back(idle); },
         "is listed twice"},
        {"a frame hook listed twice", [this](State& s) { s.frame.push_back(ticks); },
         "OnFrame pass: a component on \"Thing\" is listed twice"},
        {"a walked component that is not registered",
         [this](State& s) { std::erase(s.registry, ticks); },
         "OnFrame pass: a component on \"Thing\" is walked but not registered"},
        {"a pass holding a component without its hook",
         [this](State& s) { s.late.push_back(idle); },
         "OnLateFrame pass: a component on \"Thing\" is listed without declaring OnLateFrame"},
        {"an object left in the destroy queue",
         [this](State& s) { s.destroyObjects.push_back(object); },
         "destroy queue: the object \"Thing\" is still waiting"},
        {"a component left in the destroy queue",
         [this](State& s) { s.destroyComponents.push_back(idle); },
         "destroy queue: a component on \"Thing\" is still waiting"},
        {"a creation batch left open",
         [this](State& s) {
             // The capture has to fall between BeginBatch and EndBatch; closing the batch
             // afterwards leaves the engine balanced. The two components waiting are the Idle and
             // the new object's own Transform.
             engine().BeginBatch();
             engine().CreateObject("Later")->AddComponent<Idle>();
             s = EngineChecks::Capture(engine());
             engine().EndBatch();
         },
         "creation batch: 1 still open with 2 components waiting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        State state = EngineChecks::Capture(engine());
        // Comparing with an empty list, rather than asking for empty(), makes a failure print the
        // problems found.
        EXPECT_EQ(EngineChecks::Check(state), std::vector<std::string>{}) << "sound before";
        c.breakIt(state);
        ExpectOnly(EngineChecks::Check(state), c.says);
    }
}

TEST_F(EngineChecking, EachPhysicsCheckCatchesItsBrokenRecord) {
    using Record = PhysicsWorld::BodyRecord;
    Restart(EngineOptions{});
    InstallBulletPhysics(engine());
    SceneObject* toy = engine().CreateObject("Toy");
    toy->AddComponent<BoxCollider>();
    Rigidbody* rb = toy->AddComponent<Rigidbody>();
    SceneObject* other = engine().CreateObject("Other");
    auto* wall = other->AddComponent<BoxCollider>();
    StepFrames(2);
    // These records come from the running world, so this also guards against a check that reports
    // healthy bodies.
    const std::vector<Record> sound = engine().physics().BodyRecords();
    EXPECT_GE(sound.size(), 3u) << "the body, the two colliders and what was built";
    EXPECT_EQ(PhysicsChecks::Check(sound), std::vector<std::string>{});

    // The record is made by a function because some cases change the scene first. Records built
    // with the table would disable the wall and destroy the toy before the first case was checked.
    struct Case {
        const char* name;
        std::function<Record()> make;
        const char* says;
    };
    // A Record here is the component, the object its body follows, and a flag that is true for a
    // joined body and false for a built one. All cases share one scene, so order matters: the toy
    // is destroyed last because the two cases before it need rb on a living object.
    const std::vector<Case> cases = {
        {"a joined collider switched off behind the world's back",
         [&] {
             wall->SetEnabled(false);
             return Record{wall, nullptr, true};
         },
         "physics: a disabled body or collider on \"Other\" is still in the world"},
        {"a built body whose owner is gone",
         [&] {
             return Record{rb, nullptr, false};
         },
         "follows an object that is gone"},
        {"a built body following another object",
         [&] {
             return Record{rb, other, false};
         },
         "physics: the body built for a component on \"Toy\" follows another object, \"Other\""},
        {"a joined body on a destroyed object",
         [&] {
             // No frame runs between this and the check, so the destruction is still pending and
             // rb can still be read.
             engine().Destroy(toy);
             return Record{rb, nullptr, true};
         },
         "physics: a body or collider on the destroyed object \"Toy\" is still in the world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list holds just this one record, so every problem returned is about it.
        ExpectOnly(PhysicsChecks::Check({c.make()}), c.says);
    }
    // A component destroyed since the last step leaves a record without a target until the next
    // step drops it: not a fault.
    EXPECT_EQ(PhysicsChecks::Check({Record{nullptr, nullptr, true}}), std::vector<std::string>{});
}

// The engine is made inside the statement because a death test runs it in a child process, and
// only that process aborts. The batch is left open on purpose, and the text printed on the way out
// must match the pattern.
TEST(EngineChecksDeathTest, AValidatingFrameStepAbortsOnABrokenInvariantWithItsCause) {
#if DW_VALIDATE
    EXPECT_DEATH(
        {
            Engine e;
            e.BeginBatch();
            e.Step(1.0 / 60.0);
        },
        "engine check failed after frame 1:\n  creation batch: 1 still open .* usually a "
        "BeginBatch without its EndBatch");
#else
    GTEST_SKIP() << "the frame step checks only in a DW_VALIDATE build";
#endif
}

}  // namespace
