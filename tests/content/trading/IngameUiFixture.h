#pragma once
#include <vector>

#include "content/IngameUi.h"
#include "content/trading/RoundFixture.h"
#include "engine/render/Bounds.h"
#include "engine/ui/Image.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/UIInventoryList.h"

/// The in-game scene with its canvas: the strip, the meter, the money counters and the desk's
/// feedback, and helpers to touch the strip as a finger would (one canvas unit is one pixel on
/// the harness's 1080 x 1920 screen).
class IngameUiFixture : public RoundFixture {
protected:
    /// The scene builder the tests load.
    static void BuildScene(Scene& scene) {
        IngameScene::Build(scene);
        // Until the in-game scene builds its canvas itself, the tests add it.
        if (!scene.Find("IngameHud"))
            if (SceneObject* o = scene.Find("LevelManager"))
                BuildIngameUi(scene, *o->GetComponent<LevelManager>(), 0.45f);
    }

    /// Loads the scene with its canvas and waits until the round is ready.
    void LoadUiRound() {
        LoadScene(IngameScene::NAME, BuildScene);
        ASSERT_TRUE(
            StepUntil([] { return LevelManager::I() && LevelManager::I()->IsGameReady(); }, 600));
        lm = LevelManager::I();
        player = lm->m_lvlEntity->m_player;
        opp = lm->m_lvlEntity->m_oppPlayer;
        strip = lm->m_inventoryList;
        ASSERT_TRUE(strip);
        StepFrames(2);  // the layout settles
    }

    /// The eight corners of a box.
    static std::vector<Vector3> Corners(const Bounds& b) {
        std::vector<Vector3> out;
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f})
                    out.push_back(b.center + b.extents * Vector3(x, y, z));
        return out;
    }

    /// The screen point at the centre of a node's icon.
    static Vector2 IconPoint(const FidgetNode* node) { return node->m_icon->screenRect().center(); }

    /// A finger presses at `from` and moves by `by` in `frames` steps, without letting go.
    void PressAndMove(Vector2 from, Vector2 by, int frames = 6) {
        engine().input().InjectPointerDown(from);
        StepFrames(1);
        for (int i = 1; i <= frames; ++i) {
            engine().input().InjectPointerMove(from + by * (static_cast<float>(i) / frames));
            StepFrames(1);
        }
    }

    /// The finger lets go where it is.
    void Release(Vector2 at) {
        engine().input().InjectPointerUp(at);
        StepFrames(1);
    }

    UIInventoryList* strip = nullptr;
};
