/*
 * Builds two engines in one process and checks that each keeps its own services and user interface
 * lists. The newest engine is the current one, and calls that take no engine answer for it; when
 * it goes, the older one is current again. Probe services write their names to a shared log as
 * they die, which shows the order of release.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace {

// Notes its own destruction, so the order services go in can be read back.
struct Probe {
    Probe(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    ~Probe() { log->push_back(name); }
    std::vector<std::string>* log;
    std::string name;
};
// First and Second add nothing but a type of their own, because a service is set and looked up by
// its type.
struct First : Probe {
    using Probe::Probe;
};
struct Second : Probe {
    using Probe::Probe;
};

EngineOptions Quiet() {
    EngineOptions o;
    o.prefsPath = ":memory:";
    return o;
}

TEST(EngineServices, EachEngineOwnsItsServicesAndFreesThemNewestFirst) {
    // Declared before both engines so that it outlives them: the probes write to it from their
    // destructors.
    std::vector<std::string> gone;
    auto a = std::make_unique<Engine>(Quiet());
    a->SetService(std::make_unique<First>(&gone, "a.first"));
    {
        Engine b(Quiet());
        EXPECT_EQ(&Engine::Get(), &b) << "the newest engine is current";
        EXPECT_EQ(b.TryService<First>(), nullptr) << "b does not see a's service";
        b.SetService(std::make_unique<First>(&gone, "b.first"));
        b.SetService(std::make_unique<Second>(&gone, "b.second"));
        b.SetService(
            std::make_unique<First>(&gone, "b.first again"));  // replaces, in place of the old
        EXPECT_EQ(gone, (std::vector<std::string>{"b.first"}));
    }
    // The replacement counts as the newest service, although its type was set first, so it goes
    // before b.second.
    EXPECT_EQ(gone, (std::vector<std::string>{"b.first", "b.first again", "b.second"}));
    ASSERT_NE(a->TryService<First>(), nullptr) << "a's service outlived b";
    EXPECT_EQ(a->TryService<First>()->name, "a.first");
    EXPECT_EQ(&Engine::Get(), a.get());
    a.reset();
    EXPECT_EQ(gone.back(), "a.first");
    EXPECT_FALSE(Engine::HasCurrent());
}

TEST(EngineServices, AnEngineSeesOnlyItsOwnUserInterfaceLists) {
    Engine a(Quiet());
    EventSystem* events = a.CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* ui = a.CreateObject("Canvas");
    Canvas* canvas = ui->AddComponent<Canvas>();
    ui->AddComponent<GraphicRaycaster>();
    SceneObject* cam = a.CreateObject("Camera");
    cam->SetTag("MainCamera");
    Camera* camera = cam->AddComponent<Camera>();
    {
        Engine b(Quiet());
        // The engine a still has an event system, but this call takes no engine and so asks b, the
        // current one.
        EXPECT_EQ(EventSystem::current(), nullptr);
        EXPECT_TRUE(Canvas::CanvasesInDrawOrder(b).empty());
        EXPECT_TRUE(BaseRaycaster::RegisteredRaycasters().empty());
        EXPECT_EQ(Camera::main(), nullptr);
        EventSystem* other = b.CreateObject("EventSystem")->AddComponent<EventSystem>();
        EXPECT_EQ(EventSystem::current(), other) << "a's event system does not block b's";
    }
    // With b gone, the same calls must find a's objects again, unchanged by what b registered.
    EXPECT_EQ(EventSystem::current(), events);
    EXPECT_EQ(Canvas::CanvasesInDrawOrder(a), (std::vector<Canvas*>{canvas}));
    EXPECT_EQ(BaseRaycaster::RegisteredRaycasters().size(), 1u);
    EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
