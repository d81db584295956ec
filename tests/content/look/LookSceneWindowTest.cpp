/*
 * Builds one scene in a real window, draws it and judges the picture by the colours of a few
 * pixels. The scene callback places the camera, the light, both backgrounds, the toys and the
 * effects. The effects start only after the scene has loaded, and some frames pass so there is
 * something to see before the picture is read back. The same scene is then switched to its other
 * background and read again, so the second half relies on the state the first half leaves.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "content/look/Backgrounds.h"
#include "content/look/EffectPresets.h"
#include "content/look/EmoteSprites.h"
#include "content/look/ToyModelBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WindowHarness.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetObj.h"

namespace {
// The camera stands at z -16 and the background at z 4, so the desk lies 9.85 units in front of
// the camera and a smaller z is nearer to the viewer.
constexpr float kDeskZ = -6.15f;

void PlayAll(SceneObject& effect) {
    effect.SetActive(true);
    for (ParticleSystem* ps : effect.GetComponentsInChildren<ParticleSystem>(true)) ps->Play();
}

class LookSceneWindow : public WindowHarness {};
}  // namespace

// The room, toys lying on the desk plane, an emote, the win and the tutorial hand, seen
// through the in-game camera: the picture is saved for a look, and checked for the floor's
// colours around the edges and the toys' in the middle.
TEST_F(LookSceneWindow, RoomWithToysAndEffects) {
    SKIP_WITHOUT_WINDOW();
    DPResourcesManager* catalogue = CatalogueBuilder::Catalogue(engine());
    ASSERT_NE(catalogue, nullptr);
    Scene* scene = LoadScene("LookScene", [catalogue](Scene& s) {
        SceneObject* cam = s.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition(Vector3(0.0f, 0.0f, -16.0f));
        cam->AddComponent<Camera>();
        SceneObject* sun = s.CreateObject("Sun");
        sun->transform()->SetEulerAngles(Vector3(40.0f, -25.0f, 0.0f));
        sun->AddComponent<Light>()->intensity = 0.7f;

        SceneObject* bg = s.CreateObject("Background");
        bg->transform()->SetPosition(Vector3(0.0f, 0.0f, 4.0f));
        SceneObject* normal = s.CreateObject("Normal", bg->transform());
        SceneObject* vip = s.CreateObject("Vip", bg->transform());
        Backgrounds::BuildNormal(*normal);
        Backgrounds::BuildVip(*vip);
        // Both backgrounds are built under one parent, and just one of them may be active at a
        // time; the second half of the test swaps the two flags.
        vip->SetActive(false);

        // One toy of each kind in a grid on the desk plane.
        std::vector<ToyKind> seen;
        int placed = 0;
        for (const Ref<FidgetObj>& t : catalogue->m_allObjs) {
            const auto* look = t->GetComponent<CatalogueBuilder::Look>();
            // The first template of a kind stands for the whole kind; later ones are passed over
            // without using up a grid place.
            if (std::find(seen.begin(), seen.end(), look->m_shape.kind) != seen.end()) continue;
            seen.push_back(look->m_shape.kind);
            SceneObject* toy = s.CreateObject(look->m_displayName);
            const int row = placed / 3;
            // Three toys to a row: the fifth one (placed = 4) gets row 1 and column 1, which puts
            // it at x 0 and y 0.4.
            toy->transform()->SetPosition(Vector3(-1.5f + static_cast<float>(placed % 3) * 1.5f,
                                                  2.0f - static_cast<float>(row) * 1.6f, kDeskZ));
            ToyModelBuilder::Build(s, look->m_shape, toy->transform());
            ++placed;
        }
        EmoteSprites sprites;
        SceneObject* emote = s.CreateObject("Like");
        emote->transform()->SetPosition(Vector3(1.4f, 4.0f, kDeskZ - 0.5f));
        sprites.AddTo(*emote, EmoteSprites::Emote::Like);
        SceneObject* win = s.CreateObject("Win");
        win->transform()->SetPosition(Vector3(-1.6f, -4.2f, kDeskZ - 0.5f));
        EffectPresets::Win(*win);
        SceneObject* tut = s.CreateObject("TutHand");
        tut->transform()->SetPosition(Vector3(0.8f, -4.4f, kDeskZ - 1.0f));
        Backgrounds::BuildTutorialHand(*tut);
    });
    ASSERT_NE(scene, nullptr);
    PlayAll(*scene->Find("Like"));
    PlayAll(*scene->Find("Win"));
    scene->Find("TutHand")->GetComponent<Animator>()->Play("DRAG");
    StepFrames(24);
    const Frame normal = ReadFrame();
    WindowSupport::KeepShot(normal, "scene");
    // Wooden floor at the edges: warm, red above blue.
    const Color edge = normal.At(12, normal.height * 0.5f);
    EXPECT_GT(edge.r, edge.b + 0.1f);
    // A toy in the middle of the grid (the first row's centre).
    bool toyShown = false;
    // Five points across 20 pixels are tried, and one that differs from the floor by more than 0.2
    // over the three channels is enough, so a hole or gap in the toy at one point does not fail
    // the test.
    for (int dx = -10; dx <= 10; dx += 5) {
        const Color c =
            normal.At(normal.width * 0.5f + dx, normal.height * 0.5f + normal.height * 0.06f);
        toyShown |=
            std::fabs(c.r - edge.r) + std::fabs(c.g - edge.g) + std::fabs(c.b - edge.b) > 0.2f;
    }
    EXPECT_TRUE(toyShown);

    SceneObject* bg = scene->Find("Background");
    bg->transform()->Find("Normal")->gameObject()->SetActive(false);
    bg->transform()->Find("Vip")->gameObject()->SetActive(true);
    StepFrames(30);
    const Frame vip = ReadFrame();
    WindowSupport::KeepShot(vip, "scene_vip");
    // Plum velvet at the edges.
    const Color plum = vip.At(12, vip.height * 0.5f);
    EXPECT_GT(plum.r, plum.g + 0.05f);
    EXPECT_GT(plum.b, plum.g);
}
