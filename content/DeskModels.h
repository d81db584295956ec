#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

class Animator;
class FidgetObj;
class Mesh;
class Scene;
class SceneObject;
class Transform;

/// The in-game scene's models, made in code: the hands, the bin characters and the live toys'
/// bodies, each with its animator states. The desk's "up" is toward the camera (world -z).
class DeskModels {
public:
    /// A child object drawing a mesh in a colour.
    static SceneObject* Part(Scene& scene, const std::string& name, Transform* parent,
                             std::shared_ptr<Mesh> mesh, Color colour, Vector3 localPos,
                             Vector3 localEuler = Vector3(0.0f));
    /// A hand under its holder, with the states "PICK", "DROP", "IDLE" and "PRESS".
    static Animator* BuildHand(Scene& scene, Transform* holder, Color skin);
    /// A character model on its object, with the states "IDLE", "WALK", "WIN", "LOSE" and
    /// "CANCEL"; the "Factor" parameter varies how big the moves are.
    static Animator* BuildCharacter(Scene& scene, SceneObject* figure, Color shirt, Color skin);
    /// A live toy of the in-game scene: the catalogue's toy with a model drawn from its look, the
    /// collider and rigid body its kind's row gives, and an "ACTION" animation for the end of
    /// the round.
    static FidgetObj* MakeDeskToy(const FidgetObj& tmpl, Transform* parent);
};
