/*
 * Tests ZevEventSysHandler, whose queries about the clicked object are answered from the event
 * system's current selection. The tests set that selection directly, without any taps, and cover a
 * handler made after the event system, one made before it and one that has none. ResetMe clears
 * the selection.
 */
#include <typeindex>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/ZevEventSysHandler.h"
#include "support/EngineHarness.h"

namespace {

class ZevEventSysHandlerTest : public EngineHarness {};

TEST_F(ZevEventSysHandlerTest, QueriesAnswerFromTheSelectedObject) {
    SceneObject* es = engine().CreateObject("EventSystem");
    EventSystem* events = es->AddComponent<EventSystem>();
    SceneObject* button = engine().CreateObject("Button");
    SceneObject* other = engine().CreateObject("Other");
    auto* h = engine().CreateObject("Handler")->AddComponent<ZevEventSysHandler>();
    ASSERT_EQ(h->GetCurrentEventSys(), events);
    ASSERT_EQ(ZevEventSysHandler::I(), h);

    struct Row {
        const char* name;
        SceneObject* selected;
        // Expected answers, in the order the queries are made below.
        bool onButton, onName, onType, none;
    };
    // The type query is true for either object, as both are plain SceneObjects; only identity and
    // name tell them apart.
    for (const Row& r : {Row{"nothing selected", nullptr, false, false, false, true},
                         Row{"the button selected", button, true, true, true, false},
                         Row{"another object selected", other, false, false, true, false}}) {
        SCOPED_TRACE(r.name);
        events->SetSelectedGameObject(r.selected);
        EXPECT_EQ(h->IsClickedOn(button), r.onButton);
        EXPECT_EQ(h->IsClickedOnObjectName("Button"), r.onName);
        EXPECT_EQ(h->IsClickedOnObjectType(typeid(SceneObject)), r.onType);
        EXPECT_EQ(h->IsDoNotClickedAnyObject(), r.none);
        EXPECT_EQ(h->GetClickedObj(), r.selected);
    }

    events->SetSelectedGameObject(button);
    h->ResetMe();
    EXPECT_TRUE(h->IsDoNotClickedAnyObject());
}

TEST_F(ZevEventSysHandlerTest, WithoutAnEventSystemEveryQueryAnswersFalse) {
    SceneObject* obj = engine().CreateObject("Handler");
    auto* h = obj->AddComponent<ZevEventSysHandler>();
    EXPECT_EQ(h->GetCurrentEventSys(), nullptr);
    EXPECT_FALSE(h->IsClickedOn(obj));
    EXPECT_FALSE(h->IsClickedOnObjectName("Handler"));
    EXPECT_FALSE(h->IsClickedOnObjectType(typeid(SceneObject)));
    // This one is false as well, although nothing can be selected: true needs an event system
    // whose selection is empty.
    EXPECT_FALSE(h->IsDoNotClickedAnyObject());
    EXPECT_EQ(h->GetClickedObj(), nullptr);
    // With no event system to clear, the call must simply return.
    h->ResetMe();

    engine().Destroy(obj);
    // The destruction is carried out by the frame step, after which the static instance must be
    // null and not point at the dead handler.
    StepFrames(1);
    EXPECT_EQ(ZevEventSysHandler::I(), nullptr);
}

TEST_F(ZevEventSysHandlerTest, AHandlerMadeBeforeTheEventSystemAnswersFromIt) {
    auto* h = engine().CreateObject("Handler")->AddComponent<ZevEventSysHandler>();
    EventSystem* events = engine().CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* button = engine().CreateObject("Button");
    // There was no event system when the handler was added, so it cannot rely on a lookup made
    // only at that moment.
    EXPECT_EQ(h->GetCurrentEventSys(), events);
    events->SetSelectedGameObject(button);
    EXPECT_TRUE(h->IsClickedOn(button));
    h->ResetMe();
    EXPECT_TRUE(h->IsDoNotClickedAnyObject());
}

}  // namespace
