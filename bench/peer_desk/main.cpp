// The desk workload of the Godot 3 peer benchmark, run on our engine (or, with --bare, on Bullet
// alone), so the two can be compared side by side. The rules are the peer's: a 6 x 0.2 x 4 static
// desk, N toys (boxes and balls of 0.3, mass 1, never asleep) on a 0.5 grid above it, gravity 25,
// a seeded target per toy every 2 s with its own phase, one toy in three carried towards its
// target, toys below y = -3 put back, the toys over the desk counted, and a HUD of 100 rectangles
// and 20 labels whose texts are set every frame. One frame is one 1/60 s physics step.
//
// Prints: toys=N ms_per_frame=X cpu_s=Y rss_mb=Z respawns=R on_desk=D
//   ms_per_frame: wall time of a measured frame; cpu_s: process CPU time of all measured frames.
#include <sys/resource.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {

// Half extents, so the desk spans 6 by 4. Its box is 0.2 high and centred on the origin, which
// puts the top at y = 0.1.
constexpr float kHalfX = 3.0f, kHalfZ = 2.0f, kDeskTop = 0.1f, kMargin = 0.1f, kToySize = 0.3f;
// Speed towards a target is the distance times kGain, so the cap of 7 takes hold beyond 1.4 units.
constexpr float kTargetPeriod = 2.0f, kCarryPeriod = 1.0f, kGain = 5.0f, kMaxSpeed = 7.0f;
constexpr float kHover = 0.5f, kRespawnY = -3.0f, kGravity = 25.0f;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kTiles = 100, kLabels = 20;

// The defaults measure 3,600 frames, one simulated minute, after one second of warm-up.
struct Options {
    int toys = 20, frames = 3600, warmup = 60;
    uint32_t seed = 1;
    bool layout = false, bare = false;
};

// Accepts "--toys=40" and "--toys 40" alike. On a bad value or unknown name it prints the reason
// and returns false, and main then exits with 2.
bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], value;
        if (const size_t eq = a.find('='); eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
        }
        // Flags are handled before a value is fetched, so in "--bare --toys 40" the flag doesn't
        // swallow the next argument.
        if (a == "--layout" || a == "--bare") {
            (a == "--layout" ? o.layout : o.bare) = true;
            continue;
        }
        if (value.empty() && i + 1 < argc) value = argv[++i];
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        // The empty test is needed because strtol reads "" as 0 with nothing left over. A number
        // too big for long is clamped to its limit, so the range test refuses it too.
        if (value.empty() || *end != '\0' || n < 0 || n > 1000000) {
            std::fprintf(stderr,
                         "peer_desk: %s: expected a whole number from 0 to 1000000, got '%s'\n",
                         a.c_str(), value.c_str());
            return false;
        }
        if (a == "--toys")
            o.toys = static_cast<int>(n);
        else if (a == "--frames")
            o.frames = static_cast<int>(n);
        else if (a == "--warmup")
            o.warmup = static_cast<int>(n);
        else if (a == "--seed")
            o.seed = static_cast<uint32_t>(n);
        else {
            std::fprintf(stderr,
                         "peer_desk: unknown option %s (use --toys --frames --warmup --seed "
                         "--layout --bare)\n",
                         a.c_str());
            return false;
        }
    }
    return true;
}

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Where toy i starts: layers of 11 x 7 on a 0.5 grid above the desk.
Vector3 StartPosition(int i) {
    // A layer holds 77 toys. Toy 80 is cell 3 of layer 1, so it starts at (-1.0, 1.0, -1.5).
    const int cols = 11, rows = 7, layer = i / (cols * rows), cell = i % (cols * rows);
    return Vector3(-2.5f + 0.5f * static_cast<float>(cell % cols),
                   kDeskTop + 0.4f + 0.5f * static_cast<float>(layer),
                   -1.5f + 0.5f * static_cast<float>(cell / cols));
}

// The peer's game round, once per physics step, over any set of bodies that can report a
// position, be put somewhere at rest and be given a velocity.
class DeskRound {
public:
    // Phases are drawn in toy order from the seeded source, so the same seed and toy count give
    // the same phases on the engine and on bare Bullet.
    DeskRound(int toys, uint32_t seed) : m_random(seed), m_toys(static_cast<size_t>(toys)) {
        for (int i = 0; i < toys; ++i) {
            m_toys[static_cast<size_t>(i)].target = StartPosition(i);
            m_toys[static_cast<size_t>(i)].phase = m_random.Value() * kTargetPeriod;
        }
    }

    // Call it once before each physics step: it reads where the last step left the bodies and sets
    // velocities for the next one. Bodies needs Position, PutAt and SetVelocity, with index i
    // meaning the same toy throughout.
    template <class Bodies>
    void Step(Bodies& bodies) {
        // Time comes from the whole tick count, not a running sum, so rounding errors don't build
        // up.
        const float t = static_cast<float>(m_ticks) / 60.0f;
        // The slot moves on once a second and passes the carrying round: toys 0, 3, 6 in slot 0,
        // then 2, 5, 8, then 1, 4, 7.
        const int carrySlot = static_cast<int>(t / kCarryPeriod);
        int count = 0;
        for (size_t i = 0; i < m_toys.size(); ++i) {
            Toy& toy = m_toys[i];
            Vector3 pos = bodies.Position(i);
            if (pos.y < kRespawnY) {
                // The local copy is replaced as well, so the carry and the count below use the new
                // place, not the one under the desk.
                pos = RandomDeskPoint();
                bodies.PutAt(i, pos);
                ++respawns;
            }
            // The phase staggers the changes: a toy with phase 0.5 gets new targets at 1.5 s, 3.5
            // s and so on.
            const int epoch = static_cast<int>((t + toy.phase) / kTargetPeriod);
            if (epoch != toy.epoch) {
                toy.epoch = epoch;
                toy.target = RandomDeskPoint();
            }
            if ((static_cast<int>(i) + carrySlot) % 3 == 0) {
                // The velocity shrinks with the distance, so a toy slows as it nears its target.
                // Normalising happens only above the cap, so it never divides by a zero length.
                // Toys not being carried keep the velocity physics gave them.
                Vector3 v = (toy.target - pos) * kGain;
                if (glm::length(v) > kMaxSpeed) v = glm::normalize(v) * kMaxSpeed;
                bodies.SetVelocity(i, v);
            }
            // Only x and z are tested, against 2.9 and 1.9, so a toy in the air above the desk
            // counts too.
            if (std::fabs(pos.x) <= kHalfX - kMargin && std::fabs(pos.z) <= kHalfZ - kMargin)
                ++count;
        }
        onDesk = count;
        ++m_ticks;
    }

    int respawns = 0, onDesk = 0;

private:
    struct Toy {
        Vector3 target{0.0f};
        // No time gives epoch -1, so the first step draws a target for each toy.
        int epoch = -1;
        float phase = 0.0f;
    };
    // Points stay 0.4 inside the edges, within ±2.6 in x and ±1.6 in z, and hover at y = 0.6. x
    // and z are drawn in separate statements because the order of two draws inside one argument
    // list is unspecified, and a seed must replay the same points.
    Vector3 RandomDeskPoint() {
        const float m = kMargin + kToySize;
        const float x = m_random.Range(-kHalfX + m, kHalfX - m);
        const float z = m_random.Range(-kHalfZ + m, kHalfZ - m);
        return Vector3(x, kDeskTop + kHover, z);
    }

    RandomSource m_random;
    std::vector<Toy> m_toys;
    uint64_t m_ticks = 0;
};

// 1234567 -> "$1,234,567"; -1234 -> "-$1,234".
std::string Money(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-$" : "$";
    for (size_t k = 0; k < digits.size(); ++k) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567,
        // before the 2 (six left) and before the 5 (three left).
        if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

// ---- on the engine ----

struct EngineBodies {
    // Not owned: the bodies belong to the loaded scene. They are stored in toy order, which
    // DeskRound's indices rely on.
    std::vector<Rigidbody*> bodies;
    Vector3 Position(size_t i) const { return bodies[i]->transform()->position(); }
    // Clears only the linear velocity, so a toy that was spinning goes on spinning, as in
    // BareWorld.
    void PutAt(size_t i, const Vector3& p) {
        bodies[i]->transform()->SetPosition(p);
        bodies[i]->velocity = Vector3(0.0f);
    }
    void SetVelocity(size_t i, const Vector3& v) { bodies[i]->velocity = v; }
};

// Holds the engine and plain pointers into its scene, which are valid only while that scene stays
// loaded.
struct EngineDesk {
    std::unique_ptr<Engine> engine;
    EngineBodies toys;
    std::vector<Text*> labels;
};

// Appends to the toy and label lists without clearing them, so it must run only once for a given
// EngineDesk; a second load would leave pointers to the old scene at the front.
void BuildDesk(Scene& s, int toyCount, EngineDesk& out) {
    SceneObject* cam = s.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Vector3(0.0f, 9.0f, 0.0f));
    cam->transform()->SetEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    cam->AddComponent<Camera>();
    s.CreateObject("Light")->AddComponent<Light>()->transform()->SetEulerAngles(
        Vector3(50, -30, 0));

    SceneObject* desk = s.CreateObject("Desk");
    desk->AddComponent<BoxCollider>()->size = Vector3(2 * kHalfX, 0.2f, 2 * kHalfZ);
    auto* deskMesh = desk->AddComponent<MeshRenderer>();
    deskMesh->mesh =
        MeshBuilder().Add(MeshBuilder::Box(Vector3(2 * kHalfX, 0.2f, 2 * kHalfZ))).Build("Desk");
    deskMesh->sharedMaterial = std::make_shared<Material>(Color(0.6f, 0.45f, 0.3f));

    // One box mesh, one ball mesh and one material serve all toys, whatever their number.
    auto boxMesh = MeshBuilder().Add(MeshBuilder::Box(Vector3(kToySize))).Build("Box");
    auto ballMesh = MeshBuilder().Add(MeshBuilder::Sphere(kToySize * 0.5f)).Build("Ball");
    auto material = std::make_shared<Material>(Color(0.3f, 0.6f, 0.9f));
    Transform* toysNode = s.CreateObject("Toys")->transform();
    for (int i = 0; i < toyCount; ++i) {
        SceneObject* toy = s.CreateObject("Toy" + std::to_string(i), toysNode);
        toy->transform()->SetPosition(StartPosition(i));
        // Even toys are boxes and odd ones balls, the same split BareWorld makes, so both worlds
        // simulate the same mix.
        if (i % 2 == 0)
            toy->AddComponent<BoxCollider>()->size = Vector3(kToySize);
        else
            toy->AddComponent<SphereCollider>()->radius = kToySize * 0.5f;
        auto* mesh = toy->AddComponent<MeshRenderer>();
        mesh->mesh = i % 2 == 0 ? boxMesh : ballMesh;
        mesh->sharedMaterial = material;
        auto* rb = toy->AddComponent<Rigidbody>();
        rb->mass = 1.0f;
        rb->canSleep = false;  // a steady load: every toy simulated every step
        out.toys.bodies.push_back(rb);
    }

    SceneObject* hud = s.CreateObject<RectTransform>("Hud");
    hud->AddComponent<Canvas>();
    // Takes positions measured down from the top left, as the peer's layout does. Anchor and pivot
    // are both the top-left corner and y is negated because the canvas's y axis points up: tile 23
    // at (74, 52) is placed at (74, -52).
    auto place = [&](const std::string& name, Vector2 topLeft, Vector2 size) {
        auto* rt = static_cast<RectTransform*>(
            s.CreateObject<RectTransform>(name, hud->transform())->transform());
        rt->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
        rt->SetPivot(Vector2(0.0f, 1.0f));
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(Vector2(topLeft.x, -topLeft.y));
        return rt->gameObject();
    };
    for (int i = 0; i < kTiles; ++i) {
        auto* tile = place("Tile" + std::to_string(i),
                           Vector2(8.0f + 22.0f * static_cast<float>(i % 10),
                                   8.0f + 22.0f * static_cast<float>(i / 10)),
                           Vector2(20.0f))
                         ->AddComponent<Image>();
        tile->color = Color(0.9f, 0.4f + 0.005f * static_cast<float>(i), 0.4f);
    }
    // The tiles end at x = 226, so the label column at 240 stands clear of them.
    for (int i = 0; i < kLabels; ++i) {
        auto* label =
            place("Label" + std::to_string(i),
                  Vector2(240.0f, 8.0f + 18.0f * static_cast<float>(i)), Vector2(400.0f, 18.0f))
                ->AddComponent<Text>();
        label->fontSize = 14.0f;
        out.labels.push_back(label);
    }
}

// The HUD's texts for a frame, as the peer writes them.
void RefreshLabels(std::vector<Text*>& labels, int frame, int inside, int toyCount) {
    // Needs kLabels entries in the list, so the scene must have been built first.
    labels[0]->text = "Toys on desk: " + std::to_string(inside) + " / " + std::to_string(toyCount);
    char buf[64];
    for (int i = 1; i < kLabels; ++i) {
        // The amounts change from frame to frame, so the texts do too. Frame 1, label 1 with no
        // toy on the desk gives 7919 - 250000, shown as "-$242,081". The product is taken in 64
        // bits: for label 19 at frame 20,000 it is about 3 billion, too big for a 32-bit int.
        const long long amount =
            (static_cast<long long>(frame) * 7919 * i + inside * 104729LL) % 100000000 -
            static_cast<long long>(i) * 250000;
        std::snprintf(buf, sizeof buf, "Desk %02d  %s", i, Money(amount).c_str());
        labels[static_cast<size_t>(i)]->text = buf;
    }
}

// What a drawing frame does with the canvas before any pixel: the draw list, and each label laid
// out in glyphs.
size_t LayOutCanvas(Engine& engine, Font& font) {
    // Counts what the layouts return, so main can tell whether any glyphs came out at all.
    size_t quads = 0;
    const UiDrawList ui = BuildUiDrawList(engine);
    for (const UiCanvasDraw& canvas : ui.canvases)
        for (const UiDrawItem& item : canvas.items)
            if (item.text)
                quads +=
                    TextLayout::Build(font, item.text->runs, item.text->rect, item.text->alignment,
                                      item.text->lineSpacing, item.text->wrap)
                        .size();
    return quads;
}

// ---- on Bullet alone: the same bodies, no engine ----

struct BareWorld {
    // The world keeps pointers to the four objects above it, so they must be declared first;
    // members are destroyed in reverse, which lets them outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape deskShape{btVector3(kHalfX, 0.1f, kHalfZ)};
    btBoxShape boxShape{btVector3(kToySize * 0.5f, kToySize * 0.5f, kToySize * 0.5f)};
    btSphereShape ballShape{kToySize * 0.5f};
    // Bodies hold raw pointers to these, so they are allocated one by one and don't move when the
    // vector grows. Declared before the bodies, they are also destroyed after them.
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;  // the desk first

    explicit BareWorld(int toyCount) {
        // As the engine's world: per-body gravity, its friction, no bounce, swept fast toys.
        constexpr float kFriction = 0.7745967f;
        world.setGravity(btVector3(0, -kGravity, 0));
        // Bullet then refreshes bounding boxes only for active bodies, which spares the static
        // desk.
        world.setForceUpdateAllAabbs(false);
        Add(deskShape, 0.0f, btVector3(0, 0, 0), kFriction);
        for (int i = 0; i < toyCount; ++i) {
            const Vector3 p = StartPosition(i);
            // The cast gives both branches a common type; a box shape and a sphere shape have none
            // of their own that the conditional could use.
            btRigidBody& b = Add(i % 2 == 0 ? static_cast<btCollisionShape&>(boxShape) : ballShape,
                                 1.0f, btVector3(p.x, p.y, p.z), kFriction);
            b.setActivationState(DISABLE_DEACTIVATION);
            // A toy that moves more than 0.12 units in a step, about 7.2 units a second, is swept
            // along its path so it can't jump through the desk.
            b.setCcdMotionThreshold(0.4f * kToySize);
            b.setCcdSweptSphereRadius(0.4f * kToySize);
            // Bullet multiplies spin by (1 - damping) to the power of the step time. This value,
            // about 0.0488, makes that factor 1 / (1 + 0.05 / 60) for a 1/60 s step.
            const float angular = 1.0f - std::pow(1.0f / (1.0f + 0.05f / 60.0f), 60.0f);
            b.setDamping(0.0f, angular);
        }
    }
    // Adds one body and keeps it and its motion state alive. Mass 0 makes it static, so it gets no
    // inertia and no gravity. The shape isn't copied and must outlive the body.
    btRigidBody& Add(btCollisionShape& shape, float mass, const btVector3& at, float friction) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), &shape, inertia);
        info.m_friction = friction;
        info.m_restitution = 0.0f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        // Has to follow addRigidBody, which gives a moving body the world's gravity and would
        // overwrite a value set earlier.
        if (mass > 0.0f) bodies.back()->setGravity(btVector3(0, -kGravity, 0));
        return *bodies.back();
    }
    // Bodies are destroyed before the world, so they are taken out first; otherwise the world's
    // own clean-up would reach for freed bodies.
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Skips the desk at index 0, so toy 0 is bodies[1].
    btRigidBody& Toy(size_t i) { return *bodies[i + 1]; }
    Vector3 Position(size_t i) {
        const btVector3& p = Toy(i).getWorldTransform().getOrigin();
        return Vector3(p.x(), p.y(), p.z());
    }
    void PutAt(size_t i, const Vector3& p) {
        // Starting from the current transform keeps the toy's rotation. The motion state holds its
        // own copy, so both are written to stay in agreement.
        btTransform t = Toy(i).getWorldTransform();
        t.setOrigin(btVector3(p.x, p.y, p.z));
        Toy(i).setWorldTransform(t);
        Toy(i).getMotionState()->setWorldTransform(t);
        Toy(i).setLinearVelocity(btVector3(0, 0, 0));
    }
    void SetVelocity(size_t i, const Vector3& v) {
        Toy(i).setLinearVelocity(btVector3(v.x, v.y, v.z));
    }
    void Step() {
        // With 0 as the substep limit, Bullet takes one step of the given length per call and
        // carries no time over, so a frame is exactly one physics step.
        world.stepSimulation(static_cast<btScalar>(kFrame), 0, static_cast<btScalar>(kFrame));
    }
};

}  // namespace

// Builds one of the two worlds, runs the same round over it and prints a single result line.
// Warm-up frames do the same work as measured ones but fall before the clocks are restarted.
int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) return 2;
    DeskRound round(o.toys, o.seed);
    std::unique_ptr<BareWorld> bare;
    EngineDesk desk;
    std::shared_ptr<Font> font;
    if (o.bare) {
        bare = std::make_unique<BareWorld>(o.toys);
    } else {
        EngineOptions eo;
        eo.prefsPath = ":memory:";
        eo.seed = o.seed;
        desk.engine = std::make_unique<Engine>(eo);
        desk.engine->log().SetEcho(false);
        desk.engine->log().SetEnabled(false);
        InstallBulletPhysics(*desk.engine);
        Physics::SetGravity(Vector3(0.0f, -kGravity, 0.0f));
        // The builder captures desk and o by reference, and LoadNow fills desk's lists, so the
        // labels can be written only after it.
        desk.engine->scenes().Register("Desk", [&](Scene& s) { BuildDesk(s, o.toys, desk); });
        desk.engine->scenes().LoadNow("Desk");
        RefreshLabels(desk.labels, 0, 0, o.toys);
        // A set font also serves as the switch for the layout work in the loop, so --layout
        // changes nothing together with --bare.
        if (o.layout) font = Font::Default();
    }

    size_t quads = 0;
    // With --warmup 0 no frame number matches the restart below, as frames count from 1, so these
    // first readings stand.
    double cpu0 = CpuSeconds();
    auto wall0 = std::chrono::steady_clock::now();
    // The defaults give 3,660 frames. With --frames 0 a single frame runs, and dividing by 1 below
    // avoids a division by zero.
    const int total = o.frames == 0 ? 1 : o.warmup + o.frames;
    for (int frame = 1; frame <= total; ++frame) {
        if (bare) {
            round.Step(*bare);
            bare->Step();
        } else {
            // The round comes first so its velocities act in this step. The labels thus show the
            // count taken before the step moved the toys.
            round.Step(desk.toys);
            desk.engine->Step(kFrame);
            RefreshLabels(desk.labels, frame, round.onDesk, o.toys);
            if (font) quads += LayOutCanvas(*desk.engine, *font);
        }
        // Restarts both clocks after the last warm-up frame. Respawns aren't reset, so the printed
        // number includes those of the warm-up.
        if (frame == o.warmup) {
            cpu0 = CpuSeconds();
            wall0 = std::chrono::steady_clock::now();
        }
    }
    const double cpu = CpuSeconds() - cpu0;
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    rusage ru{};
    // Linux gives the peak resident size in kilobytes, hence the division by 1024. It covers the
    // whole process, set-up included.
    getrusage(RUSAGE_SELF, &ru);
    const int measured = o.frames == 0 ? 1 : o.frames;
    std::printf("toys=%d ms_per_frame=%.4f cpu_s=%.3f rss_mb=%.1f respawns=%d on_desk=%d\n", o.toys,
                wallMs / measured, cpu, static_cast<double>(ru.ru_maxrss) / 1024.0, round.respawns,
                round.onDesk);
    // Without glyphs the layout time would mean nothing, so this warns on stderr; the exit code
    // stays 0.
    if (font && quads == 0) std::fprintf(stderr, "peer_desk: the labels laid out no glyphs\n");
    return 0;
}
