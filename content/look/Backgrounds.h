#pragma once
#include <memory>

#include "engine/core/Color.h"

class Mesh;
class SceneObject;
class Texture2D;

/// The rooms around the desk and the tutorial hand. The desk is seen from above, so a room is
/// the floor under it: a warm wooden floor with a soft rug and a few things standing about for
/// the normal look, a plum velvet carpet with gold patterns, a red rug and drifting gold dust
/// for the VIP look. Each look carries its own fog and ambient light (RoomAtmosphere), so the
/// level background's switch of holders switches the air too. Every picture is painted in code.
class Backgrounds {
public:
    /// Width and height of the floor in world units: enough to fill every camera framing, from a
    /// tall phone to a wide desktop window.
    static constexpr float FLOOR_WIDTH = 84.0f;
    static constexpr float FLOOR_HEIGHT = 56.0f;

    /// Builds the normal room under a holder (placed behind the desk, facing the camera).
    static void BuildNormal(SceneObject& holder);
    /// Builds the VIP room under a holder.
    static void BuildVip(SceneObject& holder);
    /// Gives the tutorial hand object its model: a white glove pointing up whose fingertip is
    /// the object's origin, with a looping "DRAG" animation that slides it up as a finger
    /// taking a toy out of the strip would. Returns the model object.
    static SceneObject* BuildTutorialHand(SceneObject& tutHand);
    /// A cartoon glove with its index finger pointing up (+y), the fingertip at the origin, the
    /// back of the hand towards -z; about 1.1 units long. Also fits the traders' hands.
    static std::shared_ptr<Mesh> HandMesh(Color glove = Color(0.98f, 0.98f, 1.0f),
                                          Color cuff = Color(0.55f, 0.75f, 1.0f));
    /// The same hand pushed out along its normals and turned inside out: drawn behind the hand
    /// in a dark unlit colour, it outlines it.
    static std::shared_ptr<Mesh> OutlineOf(const Mesh& mesh, float width);

    /// One tile of the wooden floor (planks running up the screen).
    static std::shared_ptr<Texture2D> FloorTexture(int size = 256);
    /// One tile of the VIP carpet.
    static std::shared_ptr<Texture2D> VipCarpetTexture(int size = 256);
};
