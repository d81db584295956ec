/*
 * Assembles desk toys, trader hands and bin characters from mesh objects, and gives each an
 * animator whose states are small pose functions of time. The meshes are shared through one set
 * per engine, while each part gets its own material. A builder first creates named parts, then
 * adds clips that find those parts by the same names, an empty name meaning the animator's own
 * object. Renaming or moving a part therefore means changing the clips that repeat its name and
 * rest pose. Toys differ in that physics moves their root while the animator sits on a separate
 * model object.
 */
#include "content/DeskModels.h"

#include <cmath>

#include "content/CatalogueBuilder.h"
#include "content/look/ToyKinds.h"
#include "content/look/ToyModelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/trading/FidgetFinalBehavior.h"
#include "game/trading/FidgetObj.h"

namespace {

constexpr float kTau = 2.0f * Mathf::PI;

std::shared_ptr<Mesh> Shared(Mesh m, const char* name) {
    m.name = name;
    return std::make_shared<Mesh>(std::move(m));
}

// One of each shape serves every model of an engine; meshes are engine resources, so another
// engine makes its own.
struct Shapes {
    std::shared_ptr<Mesh> palm =
        Shared(MeshBuilder::RoundedBox(Vector3(0.5f, 0.55f, 0.18f), 0.07f), "Palm");
    std::shared_ptr<Mesh> finger = Shared(MeshBuilder::Capsule(0.06f, 0.4f), "Finger");
    std::shared_ptr<Mesh> arm = Shared(MeshBuilder::Capsule(0.13f, 1.6f), "Arm");
    std::shared_ptr<Mesh> body = Shared(MeshBuilder::Capsule(0.28f, 0.9f), "Body");
    std::shared_ptr<Mesh> head = Shared(MeshBuilder::Sphere(0.22f), "Head");
    std::shared_ptr<Mesh> limb = Shared(MeshBuilder::Capsule(0.07f, 0.5f), "Limb");
};
// Asks the current engine on each call rather than keeping the set in a static, so models built
// under another engine use that engine's meshes.
const Shapes& S() {
    return Engine::Get().Service<Shapes>();
}

// Shapes stand along y; on the desk "up" is toward the camera, -z.
const Vector3 kStandUp(-90.0f, 0.0f, 0.0f);

// Makes a new material per call, so recolouring one part later leaves the others alone even where
// they share a mesh.
std::shared_ptr<Material> MaterialOf(Color c) {
    auto m = std::make_shared<Material>(c);
    return m;
}

// ---- toys ----

// What a toy does at the end of the round: spinners spin, everything else hops.
Animator::Clip ToyAction(ToyKinds::Action action) {
    Animator::Clip c;
    c.loop = true;
    if (action == ToyKinds::Action::Spin) {
        c.duration = 0.6f;
        c.sample = [](float t, Animator::Pose& p) {
            // A full turn in 0.6 s: 180 degrees at t = 0.3 and 360 at the end, which looks the
            // same as 0, so the loop has no visible jump.
            p.SetEulerAngles("", Vector3(0.0f, 0.0f, 360.0f * t / 0.6f));
        };
    } else {
        c.duration = 0.7f;
        c.sample = [](float t, Animator::Pose& p) {
            // h runs 0, 1, 0 over the clip. On the desk (h = 0) the toy is squashed to 1.1 wide
            // and 0.8 high; at t = 0.35 it is 0.25 toward the camera with even scale. Both ends
            // match, so the hops join up.
            const float h = std::sin(Mathf::PI * t / 0.7f);
            p.SetPosition("", Vector3(0.0f, 0.0f, -0.25f * h));
            p.SetScale("", Vector3(1.0f + 0.1f * (1.0f - h), 1.0f + 0.1f * (1.0f - h),
                                   1.0f - 0.2f * (1.0f - h)));
        };
    }
    return c;
}

// The resting pose. It writes position, rotation and scale because the two actions differ in what
// they change: the spin turns the model, the hop moves and scales it.
Animator::Clip Still() {
    Animator::Clip c;
    c.duration = 1.0f;
    c.sample = [](float, Animator::Pose& p) {
        p.SetPosition("", Vector3(0.0f));
        p.SetRotation("", Quaternion(1, 0, 0, 0));
        p.SetScale("", Vector3(1.0f));
    };
    return c;
}

}  // namespace

// The name is more than a label: clips look the part up by it, so it must match the string they
// use.
SceneObject* DeskModels::Part(Scene& scene, const std::string& name, Transform* parent,
                              std::shared_ptr<Mesh> mesh, Color colour, Vector3 localPos,
                              Vector3 localEuler) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(localPos);
    o->transform()->SetLocalEulerAngles(localEuler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = MaterialOf(colour);
    return o;
}

// Returns null when the catalogue makes no toy. Otherwise the collider and body go on the toy's
// root, and the animator and end-of-round behaviour go on the model.
FidgetObj* DeskModels::MakeDeskToy(const FidgetObj& tmpl, Transform* parent) {
    FidgetObj* toy = CatalogueBuilder::MakeToy(tmpl, parent);
    if (!toy) return nullptr;
    SceneObject* obj = toy->gameObject();
    Scene& scene = *obj->scene();
    // A template without a look (made in code, not read from the catalogue) is a bare ball.
    const auto* look = obj->GetComponent<CatalogueBuilder::Look>();
    const CatalogueBuilder::Shape shape = look ? look->m_shape : CatalogueBuilder::Shape{};
    // One row supplies the collider maker, its size and the final action, so a toy's physics and
    // animation follow the same kind.
    const ToyKinds::Row& kind = ToyKinds::Of(shape.kind);
    CreationBatch batch(toy->engine());
    kind.collider(*obj, kind.size);
    auto* rb = obj->AddComponent<Rigidbody>();
    // Toys lie flat: they may turn about the camera's axis but never tip over on the desk.
    rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY;
    // The end-of-round animation poses the model's object, never the body's root, which the
    // physics moves.
    SceneObject* model = ToyModelBuilder::AttachTo(*obj);
    // Used when AttachTo gives no model; the shape is then the Look's, or the default ball for a
    // toy without one.
    if (!model) model = ToyModelBuilder::Build(scene, shape, obj->transform());
    // Catalogue models fill a unit box; the body is a little smaller than that.
    model->transform()->SetLocalScale(Vector3(0.72f));
    auto* anim = model->AddComponent<Animator>();
    anim->AddState("IDLE", Still());
    anim->AddState("ACTION", ToyAction(kind.action));
    model->AddComponent<FidgetFinalBehavior>()->m_animator = anim;
    return toy;
}

// The parts and the animator sit on or under "Model", not the holder. The clips pose the palm,
// finger and thumb; the arm is left where it is built.
Animator* DeskModels::BuildHand(Scene& scene, Transform* holder, Color skin) {
    SceneObject* model = scene.CreateObject("Model", holder);
    const Shapes& s = S();
    // The arm reaches in from the trader's edge of the screen (local -y).
    Part(scene, "Arm", model->transform(), s.arm, skin, Vector3(0.0f, -1.05f, -0.1f),
         Vector3(0.0f));
    Part(scene, "Palm", model->transform(), s.palm, skin, Vector3(0.0f, 0.0f, -0.15f));
    Part(scene, "Thumb", model->transform(), s.finger, skin, Vector3(-0.3f, 0.05f, -0.15f),
         Vector3(0.0f, 0.0f, 40.0f));
    Part(scene, "Finger", model->transform(), s.finger, skin, Vector3(0.0f, 0.4f, -0.15f));
    auto* anim = model->AddComponent<Animator>();

    Animator::Clip idle;
    idle.duration = 1.2f;
    idle.sample = [](float t, Animator::Pose& p) {
        // One sine wave per 1.2 s, starting and ending at rest. At t = 0.3 the palm is at z =
        // -0.18, nearest the camera, and the finger is tilted 8 degrees.
        const float w = std::sin(kTau * t / 1.2f);
        p.SetPosition("Palm", Vector3(0.0f, 0.0f, -0.15f - 0.03f * w));
        p.SetEulerAngles("Finger", Vector3(8.0f * w, 0.0f, 0.0f));
    };
    anim->AddState("IDLE", idle);

    // Fingers close round the toy.
    Animator::Clip pick;
    pick.duration = 0.25f;
    pick.loop = false;
    pick.sample = [](float t, Animator::Pose& p) {
        // Clamping holds the closed grip for any t past the end: finger at 65 degrees, thumb at
        // 10, palm at z = -0.10.
        const float k = Mathf::Clamp01(t / 0.25f);
        p.SetEulerAngles("Finger", Vector3(65.0f * k, 0.0f, 0.0f));
        p.SetEulerAngles("Thumb", Vector3(0.0f, 0.0f, 40.0f - 30.0f * k));
        p.SetPosition("Palm", Vector3(0.0f, 0.0f, -0.15f + 0.05f * k));
    };
    anim->AddState("PICK", pick);

    // Fingers open and the hand lifts off.
    Animator::Clip drop;
    drop.duration = 0.25f;
    drop.loop = false;
    drop.sample = [](float t, Animator::Pose& p) {
        // Starts from exactly the pose PICK ends in, so a change to one needs the same change in
        // the other. It ends with the finger straight, the thumb back at its built 40 degrees and
        // the palm at z = -0.25, 0.1 above its rest height.
        const float k = Mathf::Clamp01(t / 0.25f);
        p.SetEulerAngles("Finger", Vector3(65.0f * (1.0f - k), 0.0f, 0.0f));
        p.SetEulerAngles("Thumb", Vector3(0.0f, 0.0f, 10.0f + 30.0f * k));
        p.SetPosition("Palm", Vector3(0.0f, 0.0f, -0.1f - 0.15f * k));
    };
    anim->AddState("DROP", drop);

    // One poke of the finger into the button and back.
    Animator::Clip press;
    press.duration = 0.2f;
    press.loop = false;
    press.sample = [](float t, Animator::Pose& p) {
        // Half a sine wave: at t = 0.1 the finger reaches z = 0.15 and the palm z = 0, away from
        // the camera, and both are back at rest by 0.2.
        const float h = std::sin(Mathf::PI * Mathf::Clamp01(t / 0.2f));
        p.SetPosition("Finger", Vector3(0.0f, 0.4f, -0.15f + 0.3f * h));
        p.SetPosition("Palm", Vector3(0.0f, 0.0f, -0.15f + 0.15f * h));
    };
    anim->AddState("PRESS", press);
    return anim;
}

// The parts hang directly from the figure, which also holds the animator, so clips that pose the
// empty name move the whole character.
Animator* DeskModels::BuildCharacter(Scene& scene, SceneObject* figure, Color shirt, Color skin) {
    const Shapes& s = S();
    Transform* root = figure->transform();
    // Front is local -y; up is toward the camera.
    Part(scene, "Body", root, s.body, shirt, Vector3(0.0f, 0.0f, -0.75f), kStandUp);
    Part(scene, "Head", root, s.head, skin, Vector3(0.0f, 0.0f, -1.45f));
    Part(scene, "ArmL", root, s.limb, shirt, Vector3(-0.36f, 0.0f, -0.85f), kStandUp);
    Part(scene, "ArmR", root, s.limb, shirt, Vector3(0.36f, 0.0f, -0.85f), kStandUp);
    auto* anim = figure->AddComponent<Animator>();
    // "Factor" (0..1, set before each state) scales the moves, so two characters never move
    // exactly alike.
    auto amp = [](const Animator::Pose& p) { return 0.7f + 0.6f * p.GetFloat("Factor"); };

    Animator::Clip idle;
    idle.duration = 2.0f;
    // The amp helper turns Factor 0, 0.5 and 1 into 0.7, 1.0 and 1.3. It is captured by copy
    // because the clips outlive this call. Besides breathing, this clip puts back the arms and the
    // figure's position, which other states change.
    idle.sample = [amp](float t, Animator::Pose& p) {
        const float w = std::sin(kTau * t / 2.0f) * amp(p);
        p.SetScale("Body", Vector3(1.0f + 0.03f * w, 1.0f + 0.03f * w, 1.0f));
        p.SetPosition("Head", Vector3(0.0f, 0.0f, -1.45f - 0.02f * w));
        p.SetEulerAngles("ArmL", Vector3(-90.0f, 0.0f, 0.0f));
        p.SetEulerAngles("ArmR", Vector3(-90.0f, 0.0f, 0.0f));
        p.SetPosition("", Vector3(0.0f));
    };
    anim->AddState("IDLE", idle);

    Animator::Clip walk;
    walk.duration = 0.6f;
    walk.sample = [amp](float t, Animator::Pose& p) {
        const float w = std::sin(kTau * t / 0.6f) * amp(p);
        // The absolute value gives two bobs per cycle, one for each arm swing, and keeps both
        // toward the camera instead of into the desk.
        p.SetPosition("", Vector3(0.0f, 0.0f, -0.06f * std::fabs(w)));
        // A clip sets the whole rotation, so the standing -90 degrees has to be repeated in it.
        // The opposite signs swing the arms in opposite phase.
        p.SetEulerAngles("ArmL", Vector3(-90.0f + 30.0f * w, 0.0f, 0.0f));
        p.SetEulerAngles("ArmR", Vector3(-90.0f - 30.0f * w, 0.0f, 0.0f));
    };
    anim->AddState("WALK", walk);

    Animator::Clip win;
    win.duration = 0.8f;
    win.sample = [amp](float t, Animator::Pose& p) {
        // The sine's period is twice the clip's length, so each 0.8 s holds a single hop, highest
        // at t = 0.4: 0.28 to 0.52 toward the camera, depending on Factor.
        const float h = std::fabs(std::sin(kTau * t / 1.6f)) * amp(p);
        p.SetPosition("", Vector3(0.0f, 0.0f, -0.4f * h));
        p.SetEulerAngles("ArmL", Vector3(-90.0f, 0.0f, -150.0f));
        p.SetEulerAngles("ArmR", Vector3(-90.0f, 0.0f, 150.0f));
    };
    anim->AddState("WIN", win);

    Animator::Clip lose;
    lose.duration = 1.6f;
    lose.sample = [amp](float t, Animator::Pose& p) {
        const float w = std::sin(kTau * t / 1.6f) * amp(p);
        // The head hangs 0.12 forward and 0.1 lower than at rest. This droop and the arms are
        // fixed; Factor scales just the sway.
        p.SetPosition("Head", Vector3(0.0f, -0.12f, -1.35f));
        p.SetEulerAngles("", Vector3(0.0f, 0.0f, 6.0f * w));
        p.SetEulerAngles("ArmL", Vector3(-80.0f, 0.0f, 0.0f));
        p.SetEulerAngles("ArmR", Vector3(-80.0f, 0.0f, 0.0f));
    };
    anim->AddState("LOSE", lose);

    Animator::Clip cancel;
    cancel.duration = 1.2f;
    cancel.sample = [amp](float t, Animator::Pose& p) {
        // A 0.4 s period fits three full head shakes into the 1.2 s clip, which starts and ends
        // with the head centred.
        const float w = std::sin(kTau * t / 0.4f) * amp(p);
        p.SetPosition("Head", Vector3(0.08f * w, 0.0f, -1.45f));
        p.SetEulerAngles("ArmL", Vector3(-90.0f, 0.0f, -60.0f));
        p.SetEulerAngles("ArmR", Vector3(-90.0f, 0.0f, 60.0f));
    };
    anim->AddState("CANCEL", cancel);
    return anim;
}
