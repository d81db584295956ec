#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

class Engine;
class PhysicsWorld;

/// Static shortcuts to the current engine's physics world. With no physics installed (the null
/// world) raycasts hit nothing and gravity reads its default until set.
class Physics {
public:
    /// Every layer.
    static constexpr int AllLayers = -1;
    /// Gravity in world units per second squared; (0, -9.81, 0) unless changed.
    static Vector3 gravity();
    /// Changes the world's gravity (bodies with useGravity feel it from the next step).
    static void SetGravity(const Vector3& g);
    /// The nearest enabled collider along the ray within maxDistance, on a layer in the mask.
    static bool Raycast(const Ray& ray, float maxDistance = INFINITY, RaycastHit* hit = nullptr,
                        int layerMask = AllLayers);
    /// Every enabled collider along the ray within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                              int layerMask = AllLayers);
};

/// Gives the engine a physics world. Whatever is already built joins it and gravity carries
/// over, so the call order at start-up can't lose either.
void InstallPhysics(Engine& engine, std::unique_ptr<PhysicsWorld> world);
/// Gives the engine a Bullet physics world; call it once, before any scene is built.
void InstallBulletPhysics(Engine& engine);
