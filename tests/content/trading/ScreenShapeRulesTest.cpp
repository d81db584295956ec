#include <string>

#include "content/trading/IngameUiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/EmojiHandler.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/TradingDesk.h"

namespace {

struct Shape {
    const char* name;
    int w, h;
    // The shape the trading rules were authored for.
    bool nineBySixteen;
};
const Shape kShapes[] = {
    {"authored 9:16", 540, 960, true},     {"phone", 720, 1280, true},
    {"full hd phone", 1080, 1920, true},   {"19.5:9 phone", 1170, 2532, false},
    {"20:9 phone", 1080, 2400, false},     {"21:9 phone", 1080, 2520, false},
    {"tablet", 1536, 2048, false},         {"landscape", 1920, 1080, false},
    {"landscape window", 800, 600, false},
};

// The trading round at each screen shape, the camera settled in its in-game framing.
class ScreenShapeRules : public IngameUiFixture {
protected:
    void StartOn(const Shape& s) {
        engine().SetScreenSize(s.w, s.h);
        UseCatalogue({Toy(0, 100), Toy(1, 200), Toy(2, 150), Toy(3, 120), Toy(4, 90)});
        Own({0, 1});
        LoadUiRound();
        lm->OnGameStart();
        ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
        StepFrames(60);  // the glide settles
        cam = Camera::main();
        ASSERT_TRUE(cam);
    }

    // Where a toy lands for good: inside the desk's area and the opponent's half, with the room
    // a landing needs round its centre.
    void ExpectInOpponentsHalf(Vector3 p, const std::string& what) const {
        const BoxEntity* area = lm->m_lvlEntity->m_tradingDesk->m_boxHandler;
        const BoxEntity* half = opp->m_desk;
        const float room = 0.2f;
        EXPECT_GT(p.x, std::max(area->GetLeftMarker(), half->GetLeftMarker()) + room) << what;
        EXPECT_LT(p.x, std::min(area->GetRightMarker(), half->GetRightMarker()) - room) << what;
        EXPECT_GT(p.y, std::max(area->GetBottomMarker(), half->GetBottomMarker()) + room) << what;
        EXPECT_LT(p.y, std::min(area->GetTopMarker(), half->GetTopMarker()) - room) << what;
    }

    Camera* cam = nullptr;
};

// The seeded runs at the authored shape depend on these being exactly the authored rules.
TEST_F(ScreenShapeRules, OnNineBySixteenScreensEveryScreenShareRuleIsExactlyTheAuthoredOne) {
    for (const Shape& s : kShapes) {
        if (!s.nineBySixteen) continue;
        SCOPED_TRACE(s.name);
        StartOn(s);
        const PBCameraView* view = lm->m_cameraView;
        EXPECT_EQ(view->IngameZoom(), 1.0f);
        EXPECT_EQ(view->IngameOverreach(), Vector2(0.0f));
        EXPECT_EQ(player->m_handHandler->RestY(), HandHandler::HIDDEN_Y);
        EXPECT_EQ(opp->m_handHandler->RestY(), HandHandler::HIDDEN_Y);
        const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
        const float y0 = lm->m_lvlEntity->m_tradingDesk->GetYCenterScreenPos();
        for (float across : {0.0f, 0.3f, 1.0f})
            for (float up : {0.15f, 0.16f, 0.175f}) {
                const Vector3 p = opp->DropPoint(across, up);
                EXPECT_EQ(p.x, (0.5f + 0.4f * (across - 0.5f)) * w);
                EXPECT_EQ(p.y, y0 + up * h);
            }
    }
}

TEST_F(ScreenShapeRules, TheOpponentAimsInsideItsHalfAndItsToysLandOnEveryScreenShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        StartOn(s);
        // Every point the rule can choose, its corners included, lies well inside the half.
        for (float across : {0.0f, 0.5f, 1.0f})
            for (float up : {0.15f, 0.175f}) {
                const Vector3 aim =
                    LevelManager::RayOnPlane(opp->DropPoint(across, up), LiveFidget::DRAG_Z);
                ExpectInOpponentsHalf(aim,
                                      "aim " + std::to_string(across) + ", " + std::to_string(up));
            }
        // And given toys land there: none is taken back by the hand.
        for (size_t given = 1; given <= 2; ++given) {
            opp->OppGiveObj();
            ASSERT_TRUE(opp->IsDragging());
            ASSERT_TRUE(StepUntil([&] { return !opp->IsDragging(); }, 600));
            ASSERT_EQ(opp->GetSentOutObjs().size(), given) << "the toy was taken back";
            EXPECT_FALSE(opp->m_handHandler->m_destroyFidget);
            StepFrames(30);  // it falls onto the desk
            ExpectInOpponentsHalf(opp->GetSentOutObjs().back()->transform()->position(),
                                  "landed toy");
        }
    }
}

// A hand hides only once it is out of the view (the player's may be under the strip), and comes
// in from there.
TEST_F(ScreenShapeRules, TheHandsRestOutOfViewOnEveryScreenShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        StartOn(s);
        const float stripTop =
            lm->m_inventoryList->m_barRectTM->GetComponent<Image>()->screenRect().yMax();
        for (const CharacterEntity* trader : {player, opp}) {
            const HandHandler* hand = trader->m_handHandler;
            Vector3 rest = hand->m_holder->localPosition();
            rest.y = hand->RestY();
            const float v = cam->WorldToViewportPoint(hand->transform()->TransformPoint(rest)).y;
            if (trader == player)
                EXPECT_LT(v * static_cast<float>(s.h), stripTop)
                    << "the player's hand hides inside the view";
            else
                EXPECT_GT(v, 1.0f) << "the opponent's hand hides inside the view";
        }
    }
}

// Emotes play where their handler stands: over the trader's own half, in view, the player's
// above the strip.
TEST_F(ScreenShapeRules, TheEmotesShowOverTheirTradersHalfOnEveryScreenShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        StartOn(s);
        const float stripTop =
            lm->m_inventoryList->m_barRectTM->GetComponent<Image>()->screenRect().yMax();
        const float y0 = lm->m_lvlEntity->m_tradingDesk->GetYCenterScreenPos();
        for (const CharacterEntity* trader : {player, opp}) {
            const Vector3 at =
                cam->WorldToScreenPoint(trader->m_emojiHandler->transform()->position());
            const char* who = trader == player ? "the player's" : "the opponent's";
            EXPECT_GT(at.x, 0.0f) << who;
            EXPECT_LT(at.x, static_cast<float>(s.w)) << who;
            EXPECT_LT(at.y, static_cast<float>(s.h)) << who;
            EXPECT_GT(at.y, stripTop) << who;
            EXPECT_EQ(at.y > y0, trader == opp) << who << " emotes show on the other half";
        }
    }
}

}  // namespace
