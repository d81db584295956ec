#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"

/// The physics world's side of the validating build's checks, read only: every Rigidbody or
/// Collider still joined to the world is alive, enabled and on a live object, and every body the
/// world built for a live component follows that component's own, live object.
class PhysicsChecks {
public:
    /// The problems of what a world holds, none when it is sound; one line each, saying what
    /// is wrong and what usually causes it.
    static std::vector<std::string> Check(const std::vector<PhysicsWorld::BodyRecord>& records);
};
