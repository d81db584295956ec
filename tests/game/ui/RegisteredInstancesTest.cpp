/*
 * Checks that state kept for an engine stays apart when two engines live in one process. Two
 * tables drive it: one pairs a component type with the lookup for its current instance, the other
 * names an accessor for a boolean flag. Both tests set that state under the fixture's engine, then
 * build a second engine in an inner block and check that it starts blank. Once the block ends, the
 * same lookups must answer for the first engine again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/services/LineLinksData.h"
#include "game/services/SaveData.h"
#include "game/services/theLocalizer.h"
#include "game/trading/LevelManager.h"
#include "game/ui/RadiusRaycastHandler.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIHandlerB.h"
#include "game/ui/UITextPopupMenu.h"
#include "game/ui/UIVideoTUTMenu.h"
#include "game/ui/UIZevMessageBox.h"
#include "game/ui/ZevTextPopupHandler.h"
#include "support/EngineHarness.h"

namespace {

// One component type that registers itself on creation, and how the game reaches it.
struct Registered {
    const char* name;
    std::function<Component*(SceneObject&)> add;
    std::function<Component*()> current;
};

// T is named by the caller while Get is deduced, since each lookup lambda has a type of its own.
// The wrappers turn differing pointer types into Component*, so one struct can hold them.
template <class T, class Get>
Registered Row(const char* name, Get get) {
    return {name, [](SceneObject& o) -> Component* { return o.AddComponent<T>(); },
            [get]() -> Component* { return get(); }};
}

const std::vector<Registered>& Table() {
    static const std::vector<Registered> rows = {
        Row<UIZevMessageBox>("message box", [] { return UIZevMessageBox::instance().get(); }),
        Row<UIHandler>("screen stack", [] { return UIHandler::I(); }),
        Row<UIHandlerB>("second screen stack", [] { return UIHandlerB::I(); }),
        Row<UIVideoTUTMenu>("tutorial video", [] { return UIVideoTUTMenu::instance().get(); }),
        Row<UITextPopupMenu>("text popup", [] { return UITextPopupMenu::instance().get(); }),
        Row<RadiusRaycastHandler>("raycast handler", [] { return RadiusRaycastHandler::I(); }),
        Row<ZevTextPopupHandler>("floating texts", [] { return ZevTextPopupHandler::I().get(); }),
        Row<theLocalizer>("localizer", [] { return theLocalizer::I().get(); }),
        Row<LevelManager>("round director", [] { return LevelManager::I(); }),
    };
    return rows;
}

// A flag the game keeps for the current engine.
struct Flag {
    const char* name;
    // Returns a reference so one entry can both raise the flag and read it. Call it anew after an
    // engine comes or goes, because the storage behind it changes.
    bool& (*get)();
};

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> rows = {
        {"VIP round", &LevelManager::IsVipMode},
        {"general record unsaved", &SaveData::IsDirty},
        {"line links unsaved", &LineLinksData::IsDirty},
    };
    return rows;
}

class UiRegisteredInstances : public EngineHarness {};

TEST_F(UiRegisteredInstances, EachLiveEngineKeepsItsOwnRegisteredInstance) {
    std::vector<Component*> first;
    // Kept in table order, so first[i] belongs to Table()[i] in the last loop.
    for (const Registered& r : Table()) first.push_back(r.add(*engine().CreateObject(r.name)));
    {
        EngineOptions options;
        options.prefsPath = ":memory:";
        Engine other(options);
        other.log().SetEcho(false);
        for (const Registered& r : Table()) {
            SCOPED_TRACE(r.name);
            // The empty check has to precede add, which registers an instance with the second
            // engine.
            EXPECT_EQ(r.current(), nullptr) << "a new engine starts with none registered";
            Component* second = r.add(*other.CreateObject(r.name));
            EXPECT_EQ(r.current(), second) << "the first engine's instance is not this one's";
        }
    }
    for (size_t i = 0; i < Table().size(); ++i) {
        SCOPED_TRACE(Table()[i].name);
        EXPECT_EQ(Table()[i].current(), first[i])
            << "the other engine's shutdown leaves this one's";
    }
}

TEST_F(UiRegisteredInstances, EachLiveEngineKeepsItsOwnFlags) {
    // Raised beforehand, so a false read under the second engine shows separate storage rather
    // than a shared default.
    for (const Flag& f : Flags()) f.get() = true;
    {
        EngineOptions options;
        options.prefsPath = ":memory:";
        Engine other(options);
        other.log().SetEcho(false);
        for (const Flag& f : Flags()) {
            SCOPED_TRACE(f.name);
            EXPECT_FALSE(f.get()) << "a new engine starts with the flag down";
        }
    }
    for (const Flag& f : Flags()) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(f.get()) << "the other engine's shutdown leaves this one's flag";
    }
}

}  // namespace
