#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/look/Backgrounds.h"
#include "content/trading/IngameUiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/CharacterAnimHandler.h"
#include "game/trading/FinishBin.h"
#include "game/trading/LevelBackground.h"
#include "game/trading/LiveFidget.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/TradeMeter.h"

namespace {

using B = CharacterEntity::Button;

struct Shape {
    const char* name;
    int w, h;
};
const Shape kShapes[] = {{"small phone", 540, 960},     {"phone", 720, 1280},
                         {"full hd phone", 1080, 1920}, {"tall phone", 1080, 2400},
                         {"tablet", 1536, 2048},        {"landscape", 1920, 1080}};

// The in-game scene at each screen shape, played from the first frame on that screen.
class CameraFraming : public IngameUiFixture {
protected:
    void StartOn(const Shape& s) {
        engine().SetScreenSize(s.w, s.h);
        LoadUiRound();
        lm->OnGameStart();
        ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
        StepFrames(60);  // the glide settles and the meter slides in
        cam = Camera::main();
        ASSERT_TRUE(cam);
    }
    // Every corner of what a bin's character draws, in the viewport.
    std::vector<Vector3> CharacterPoints(const FinishBin* bin) const {
        std::vector<Vector3> out;
        for (MeshRenderer* r :
             bin->m_animHandler->gameObject()->GetComponentsInChildren<MeshRenderer>())
            for (const Vector3& c : Corners(r->bounds()))
                out.push_back(cam->WorldToViewportPoint(c));
        return out;
    }
    // The bin's tray: its walls' outer corners, in the viewport.
    std::vector<Vector3> TrayPoints(const FinishBin* bin) const {
        std::vector<Vector3> out;
        for (MeshRenderer* r : bin->m_holder->gameObject()->GetComponentsInChildren<MeshRenderer>())
            if (r->gameObject()->name() == "WallX" || r->gameObject()->name() == "WallY")
                for (const Vector3& c : Corners(r->bounds()))
                    out.push_back(cam->WorldToViewportPoint(c));
        return out;
    }

    // What the trading view must show on a w x h screen: every button (with its ring) in the
    // view with a margin, the player's row above the strip, the meter on screen and clear of the
    // desk, the desk filling the limiting dimension, and the floor under every screen corner.
    void CheckTradingFrame(int w, int h) {
        const float margin = 0.03f, ring = 0.45f;
        const Rect strip = lm->m_inventoryList->m_barRectTM->GetComponent<Image>()->screenRect();
        int buttons = 0;
        float top = 0.0f, bottom = 1.0f;
        for (ButtonEntity* b : engine().FindObjectsOfType<ButtonEntity>()) {
            ++buttons;
            const std::string name = b->gameObject()->name();
            const Vector3 at = b->transform()->position();
            for (Vector3 d : {Vector3(-ring, 0, 0), Vector3(ring, 0, 0), Vector3(0, -ring, 0),
                              Vector3(0, ring, 0)}) {
                const Vector3 v = cam->WorldToViewportPoint(at + d);
                EXPECT_GT(v.x, margin) << name;
                EXPECT_LT(v.x, 1.0f - margin) << name;
                EXPECT_GT(v.y, margin) << name;
                EXPECT_LT(v.y, 1.0f - margin) << name;
                top = std::max(top, v.y);
                bottom = std::min(bottom, v.y);
            }
            if (b->GetCharacterOwned() == player) {
                const Vector3 low = cam->WorldToScreenPoint(at - Vector3(0, ring, 0));
                EXPECT_GT(low.y, strip.yMax()) << name << " is under the strip";
            }
        }
        EXPECT_EQ(buttons, 6);
        CheckButtonsClearOfTheRims();
        const Rect meter = lm->m_tradeMeter->m_bar->GetComponent<Image>()->screenRect();
        EXPECT_GT(meter.x, 0.0f);
        EXPECT_LT(meter.x + meter.width, static_cast<float>(w));
        // The desk's right rim (its top, nearest the camera), beside which the meter stands.
        const Vector3 rim =
            cam->WorldToScreenPoint(Vector3(2.8f, 0.0f, LiveFidget::DRAG_Z - 0.15f));
        EXPECT_LT(rim.x, meter.x) << "the meter overlaps the desk";
        // The button rows fill the height above the strip, or the desk the width left of the
        // meter, whichever limits.
        const float deskLeft = cam->WorldToScreenPoint(Vector3(-2.8f, 0.0f, LiveFidget::DRAG_Z)).x;
        const float deskRight = cam->WorldToScreenPoint(Vector3(2.8f, 0.0f, LiveFidget::DRAG_Z)).x;
        const float fillHeight = (top - bottom) / (1.0f - strip.yMax() / h);
        const float fillWidth = (deskRight - deskLeft) / meter.x;
        EXPECT_GT(std::max(fillHeight, fillWidth), 0.75f)
            << "the desk looks small: it fills " << fillHeight << " of the height and " << fillWidth
            << " of the width";
        // A ray through each corner of the screen meets the floor inside its edges.
        Transform* floor =
            lm->m_lvlEntity->m_levelBackground->m_normalHolder->transform()->Find("Floor");
        ASSERT_TRUE(floor);
        const Vector3 f = floor->position();
        for (Vector2 corner : {Vector2(0, 0), Vector2(w, 0), Vector2(0, h), Vector2(w, h)}) {
            const Ray ray = cam->ScreenPointToRay(corner);
            ASSERT_GT(ray.direction.z, 0.0f);
            const Vector3 hit = ray.GetPoint((f.z - ray.origin.z) / ray.direction.z);
            EXPECT_LT(std::fabs(hit.x - f.x), Backgrounds::FLOOR_WIDTH * 0.5f)
                << "the floor ends inside the screen at " << corner.x << ", " << corner.y;
            EXPECT_LT(std::fabs(hit.y - f.y), Backgrounds::FLOOR_HEIGHT * 0.5f)
                << "the floor ends inside the screen at " << corner.x << ", " << corner.y;
        }
    }

    // The desk's near and far rims stand nearer the camera than the buttons beside them, so in
    // perspective a rim's top draws farther out than its footprint: every cap (and the ring that
    // lights round it) must show whole past the rim's top outer edge.
    void CheckButtonsClearOfTheRims() {
        std::vector<Bounds> rims;
        for (MeshRenderer* r : engine().FindObjectsOfType<MeshRenderer>())
            if (r->gameObject()->name() == "RimY") rims.push_back(r->bounds());
        ASSERT_EQ(rims.size(), 2u);
        for (ButtonEntity* b : engine().FindObjectsOfType<ButtonEntity>()) {
            const std::string name = b->gameObject()->name();
            const Bounds cap = b->m_cap->bounds();
            // Up the screen is out from the desk on the opponent's side, down on the player's.
            const float out = cap.center.y > 0.0f ? 1.0f : -1.0f;
            const Bounds& rim = out * rims[0].center.y > 0.0f ? rims[0] : rims[1];
            const float rimEdge =
                cam->WorldToScreenPoint(
                       Vector3(cap.center.x, out > 0.0f ? rim.max().y : rim.min().y, rim.min().z))
                    .y;
            const Vector3 capNear(cap.center.x, out > 0.0f ? cap.min().y : cap.max().y,
                                  cap.min().z);
            const Vector3 ring = b->m_ring->position();
            const Vector3 ringNear(ring.x, ring.y - out * 0.45f, ring.z - 0.05f);
            for (auto [part, point] : {std::pair{"cap", capNear}, std::pair{"ring", ringNear}}) {
                const float edge = cam->WorldToScreenPoint(point).y;
                EXPECT_GT(out * (edge - rimEdge), 0.0f)
                    << name << "'s " << part << " hides under the rim by "
                    << std::fabs(edge - rimEdge) << " px";
            }
        }
    }

    Camera* cam = nullptr;
};

TEST_F(CameraFraming, TheDeskAndBothRowsOfButtonsFitBesideTheStripAndTheMeterOnEveryScreenShape) {
    UseCatalogue({Toy(0, 100), Toy(1, 200)});
    Own({0, 1});
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        StartOn(s);
        CheckTradingFrame(s.w, s.h);
    }
}

// A desktop window turned from portrait to landscape in the middle of a round: the camera glides
// to the new framing, and a phone's framing comes back when it is turned back.
TEST_F(CameraFraming, AWindowResizedMidRoundIsFramedAgain) {
    UseCatalogue({Toy(0, 100), Toy(1, 200)});
    Own({0, 1});
    StartOn(kShapes[2]);
    const Vector3 portrait = lm->m_cameraView->m_camera->position();
    engine().SetScreenSize(1920, 1080);
    StepFrames(1);
    ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
    StepFrames(60);
    CheckTradingFrame(1920, 1080);
    EXPECT_GT(lm->m_cameraView->m_camera->position().z, portrait.z + 1.0f)
        << "the camera comes closer on a landscape window";
    engine().SetScreenSize(1080, 1920);
    StepFrames(1);
    ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
    StepFrames(60);
    EXPECT_NEAR(glm::length(lm->m_cameraView->m_camera->position() - portrait), 0.0f, 0.1f);
}

// At the closing: the bins wait outside the view until they slide in, and once they have, both
// bins' characters show while the toys are counted.
TEST_F(CameraFraming,
       TheBinsSlideInFromOffStageAndTheirCharactersShowAtTheClosingOnEveryScreenShape) {
    UseCatalogue({Toy(0, 100), Toy(1, 200), Toy(2, 150)});
    Own({0, 1});
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        StartOn(s);
        Put({0}, {2});
        TakeButtons(B::V, B::V);
        ASSERT_TRUE(lm->IsGameFinished());
        FinishBin* bins[] = {player->m_finishBin, opp->m_finishBin};
        ASSERT_TRUE(StepUntil([&] { return bins[0]->m_holder->gameObject()->activeSelf(); }, 10));
        for (FinishBin* bin : bins) {
            const bool mine = bin == player->m_finishBin;
            for (const Vector3& v : TrayPoints(bin)) {
                if (mine)
                    EXPECT_LT(v.x, 0.0f) << "the player's bin peeks in before it slides";
                else
                    EXPECT_GT(v.x, 1.0f) << "the opponent's bin peeks in before it slides";
            }
        }
        ASSERT_TRUE(StepUntil([&] { return bins[0]->IsFinished() && bins[1]->IsFinished(); }, 600));
        ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
        ASSERT_FALSE(lm->IsClosingDone());
        const float margin = 0.02f;
        for (FinishBin* bin : bins) {
            const char* who = bin == player->m_finishBin ? "player's" : "opponent's";
            const std::vector<Vector3> points = CharacterPoints(bin);
            ASSERT_FALSE(points.empty());
            for (const Vector3& v : points) {
                EXPECT_GT(v.x, margin) << "the " << who << " character is cut off";
                EXPECT_LT(v.x, 1.0f - margin) << "the " << who << " character is cut off";
                EXPECT_GT(v.y, margin) << "the " << who << " character is cut off";
                EXPECT_LT(v.y, 1.0f - margin) << "the " << who << " character is cut off";
            }
        }
    }
}

}  // namespace
