// Must not compile: a component class derived from a declared one without declaring itself
// would otherwise be found as its base by every look-up.
#include "engine/core/SceneObject.h"

class Declared : public Component {
    DW_COMPONENT(Declared, Component)
};

class Forgotten : public Declared {};

Forgotten* AddIt(SceneObject& o) {
    return o.AddComponent<Forgotten>();
}
