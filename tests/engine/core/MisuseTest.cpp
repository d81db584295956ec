/*
 * Checks how the engine reacts when a caller breaks one of its preconditions. Without NDEBUG, each
 * table row pairs an action with a piece of advice, and the action must kill the process with that
 * advice on stderr. With NDEBUG the process must live on: a parent cycle is refused and logged.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

class Plain : public Component {
    DW_COMPONENT(Plain, Component)
};

EngineOptions Quiet() {
    EngineOptions o;
    o.prefsPath = ":memory:";
    return o;
}

// One broken precondition: what the caller does and the advice the failure must carry.
struct Misuse {
    const char* name;
    std::function<void()> act;
    const char* says;
};

const Misuse kMisuses[] = {
    {"a parent cycle",
     [] {
         Engine e(Quiet());
         Transform* p = e.CreateObject("P")->transform();
         Transform* c = e.CreateObject("C")->transform();
         c->SetParent(p);
         p->SetParent(c);
     },
     "its own ancestor"},
    {"a dead handle dereferenced",
     [] {
         Engine e(Quiet());
         Ref<SceneObject> o = e.CreateObject("O");
         // The Ref is still in scope after its object is destroyed, so the access below goes
         // through a handle to nothing.
         e.DestroyNow(o.get());
         (void)o->name();
     },
     "check it before use"},
    {"a shortcut with no engine", [] { (void)Time::deltaTime(); }, "make an Engine before"},
    {"a component without an object",
     [] {
         Plain c;
         (void)c.name();
     },
     "add components with AddComponent"},
    {"an engine destroyed while another is current",
     [] {
         // Held by pointer so it can go first; two plain locals would be destroyed newest first,
         // which is the allowed order.
         auto older = std::make_unique<Engine>(Quiet());
         Engine newer(Quiet());
         older.reset();
     },
     "destroy engines newest first"},
};

#ifndef NDEBUG
TEST(EngineMisuseDeathTest, EachBrokenPreconditionAbortsWithAdvice) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const Misuse& m : kMisuses) {
        SCOPED_TRACE(m.name);
        // The action runs in a child process, so its abort leaves this loop free to go on; the
        // advice is matched as a regular expression against the child's stderr.
        EXPECT_DEATH(m.act(), m.says);
    }
}
#else
TEST(EngineMisuse, ReleaseBuildsRefuseACycleAndLogItOncePerCallSite) {
    Engine e(Quiet());
    e.log().SetCapture(true);
    e.log().SetEcho(false);
    Transform* p = e.CreateObject("P")->transform();
    Transform* c = e.CreateObject("C")->transform();
    c->SetParent(p);
    // Three refusals from this one statement must leave a single captured line.
    for (int i = 0; i < 3; ++i) p->SetParent(c);
    EXPECT_EQ(p->parent(), nullptr);
    int lines = 0;
    for (const LogLine& l : e.log().Captured())
        lines += l.text.find("its own ancestor") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
#endif

}  // namespace
