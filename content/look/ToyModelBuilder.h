#pragma once
#include <memory>
#include <string>

#include "content/CatalogueBuilder.h"
#include "engine/render/Mesh.h"

class Engine;
class Material;
class Scene;
class SceneObject;
class Transform;

/// Turns a toy's look into a 3D model: spinners with arms and bearings, cubes with buttons,
/// switches and dials, pop-it plates with rows of domes, slime in see-through jars, squishy
/// figures, balls, twist loops, ring stacks and twist snakes, coloured from the look.
///
/// A model faces the camera the desk is seen through: x right, y up, its front towards -z.
/// It is centred on its origin and fits a MODEL_SIZE box. Every part is merged into one opaque
/// mesh drawn with one material; slime containers add a second, see-through glass mesh.
class ToyModelBuilder {
public:
    /// Edge of the box every model fits in (the size of a toy on the desk).
    static constexpr float MODEL_SIZE = 1.0f;
    /// Name of the object that holds a toy's model.
    static constexpr const char* MODEL_NAME = "Model";

    /// The meshes of one toy.
    struct Meshes {
        /// Every opaque part, coloured by vertex.
        std::shared_ptr<Mesh> body;
        /// See-through container parts, or none.
        std::shared_ptr<Mesh> glass;
    };

    /// Where a kind's model is built: its opaque and see-through parts, the unit primitives and
    /// the look with its colours.
    struct Workshop;
    /// Builds one kind's parts (ToyKinds names one per kind).
    using KindModel = void (*)(Workshop& w);

    /// The meshes of a look, built anew (Build and AttachTo share this engine's copy).
    static Meshes BuildMeshes(const CatalogueBuilder::Shape& shape);
    /// This engine's meshes of a look: built the first time a look is asked for, then shared by
    /// every model of that look until the engine goes.
    static Meshes SharedMeshes(Engine& engine, const CatalogueBuilder::Shape& shape);
    /// A "Model" object under a parent (the scene root when none) with a renderer per mesh,
    /// drawing this engine's shared meshes of the look.
    static SceneObject* Build(Scene& scene, const CatalogueBuilder::Shape& shape,
                              Transform* parent);
    /// Gives a toy object (a template or a live toy holding a Look) its model, once; the
    /// existing model when it has one, nullptr when the object has no Look.
    static SceneObject* AttachTo(SceneObject& toy);

    /// The material of the opaque parts (white, lit: the colour comes from the vertices).
    static std::shared_ptr<Material> BodyMaterial();
    /// The material of the glass parts (see-through, lit).
    static std::shared_ptr<Material> GlassMaterial();
};

/// Each kind's model, as ToyKinds lists them.
namespace ToyModels {
void Spinner(ToyModelBuilder::Workshop& w);
void Cube(ToyModelBuilder::Workshop& w);
void Popit(ToyModelBuilder::Workshop& w);
void Slime(ToyModelBuilder::Workshop& w);
void Squishy(ToyModelBuilder::Workshop& w);
void Ball(ToyModelBuilder::Workshop& w);
void Loop(ToyModelBuilder::Workshop& w);
void Rings(ToyModelBuilder::Workshop& w);
void Snake(ToyModelBuilder::Workshop& w);
}  // namespace ToyModels
