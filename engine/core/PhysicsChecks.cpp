/*
 * Sorts the records into two cases and adds at most one line of text for each. A joined record is
 * judged by its component: first its object, then whether it is active and enabled. Otherwise the
 * record is judged by the object its body follows. Nothing is changed or printed here; the lines
 * come back in record order.
 */
#include "engine/core/PhysicsChecks.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

std::vector<std::string> PhysicsChecks::Check(
    const std::vector<PhysicsWorld::BodyRecord>& records) {
    std::vector<std::string> out;
    for (const PhysicsWorld::BodyRecord& r : records) {
        // A component destroyed since the last step is dropped by the next one: not a fault.
        if (!r.target) continue;
        const SceneObject* object = r.target->gameObject();
        // A component without an object gets a placeholder name, so the messages below can be
        // formatted without reading through a null pointer.
        const std::string name = object ? object->name() : std::string("(no object)");
        if (r.joined) {
            // Tested before the enabled state, so a component on a destroyed object is reported
            // once, with the destruction as the cause.
            if (!object || object->destroyRequested())
                out.push_back(fmt::format(
                    "physics: a body or collider on the destroyed object \"{}\" is still in the "
                    "world; usually its component was freed without its OnDisable, which leaves "
                    "the world",
                    name));
            else if (!r.target->isActiveAndEnabled())
                out.push_back(fmt::format(
                    "physics: a disabled body or collider on \"{}\" is still in the world; "
                    "usually something switched it off without going through SetEnabled or "
                    "SetActive, so the world never heard",
                    name));
            continue;
        }
        // Has to come before the comparison below, whose message reads the owner's name and so
        // needs it non-null.
        if (!r.owner || r.owner->destroyRequested())
            out.push_back(fmt::format(
                "physics: the body built for a live component on \"{}\" follows an object that "
                "is gone; usually the body was kept after its owner was destroyed instead of "
                "being rebuilt",
                name));
        else if (r.owner != object)
            out.push_back(fmt::format(
                "physics: the body built for a component on \"{}\" follows another object, "
                "\"{}\"; usually the component moved to another body without the world "
                "rebuilding its bodies",
                name, r.owner->name()));
    }
    return out;
}
