/*
 * Plays rounds on the physical trading desk through injected touches and frame steps, then checks
 * where toys, hands, buttons, bins and the camera end up. Touches are screen points projected from
 * world points, so the desk cases begin with DeskFixture::Start, which builds and begins the round
 * and waits for the camera to settle. From there a toy goes from a carry to a landing that takes a
 * unit of stock, then a pair of choices closes the round and the bins collect the toys. The camera
 * cases load the round without that start, and the two plain TESTs check the free-spot search and
 * the bin grid on numbers alone.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "content/trading/RoundFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextGraphic.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterAnim.h"
#include "game/trading/CharacterAnimHandler.h"
#include "game/trading/FidgetFinalBehavior.h"
#include "game/trading/HandHandler.h"
#include "game/trading/PBCameraView.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/ZevTextPopup.h"
#include "game/ui/ZevTextPopupHandler.h"

namespace {

using Button = CharacterEntity::Button;

// Drops the depth of the projected point. The result holds only for the camera's pose at the time
// of the call, so a point worked out before the camera moves no longer matches the desk
// afterwards.
Vector2 Screen(const Vector3& world) {
    const Vector3 sp = LevelManager::GetScreenPos(world);
    return Vector2(sp.x, sp.y);
}

// Where a toy lies on the desk as the camera sees it, boxed along the world axes.
Rect Footprint(const FidgetObj* toy) {
    const Vector3 p = toy->transform()->position();
    // These are half sizes, measured from the centre: a toy at x 0.3 with a half width of 0.25
    // covers 0.05 to 0.55.
    const Vector2 h = LiveFidget::Of(toy)->HalfFootprint();
    return Rect::MinMax(p.x - h.x, p.y - h.y, p.x + h.x, p.y + h.y);
}

// How far two footprints reach into each other (0 when they are apart).
float Overlap(const Rect& a, const Rect& b) {
    // The nearer right edge less the farther left edge. Boxes spanning 0 to 0.5 and 0.35 to 0.85
    // share 0.5 - 0.35 = 0.15; a gap between them comes out negative.
    const float x = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float y = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    // Boxes that are apart along one axis do not touch at all, so the smaller value decides: 0.15
    // by 0.5 gives 0.15, while -0.1 by 0.5 is clamped to 0.
    return std::max(0.0f, std::min(x, y));
}

// Every pair of the toys lies apart (to a millimetre or so).
void ExpectApart(const std::vector<Ref<FidgetObj>>& toys) {
    // The inner index starts one past the outer, so no toy is compared with itself, which would
    // read as a full overlap, and three toys give the pairs 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < toys.size(); ++i)
        for (size_t j = i + 1; j < toys.size(); ++j)
            EXPECT_LT(Overlap(Footprint(toys[i]), Footprint(toys[j])), 2e-3f)
                << toys[i]->name() << " #" << i << " and #" << j;
}

// A round on the physical desk, started, with the camera settled in its in-game view so that
// screen points map onto the desk the same way from frame to frame.
class DeskFixture : public RoundFixture {
protected:
    // Has to run before anything else in a test, since `desk` is null until its last line. Toys 3
    // and 4 are in the catalogue but not among the owned ones, which gives the cases toys that the
    // player holds no stock of.
    void Start() {
        UseCatalogue({Toy(0, 100), Toy(1, 250), Toy(2, 400), Toy(3, 120), Toy(4, 90)});
        Own({0, 1, 2});
        LoadRound();
        lm->OnGameStart();
        // The wait is capped at 120 frames, two seconds at the 60 frames a second these tests
        // count in, so a camera that never settles fails the test instead of hanging it.
        ASSERT_TRUE(StepUntil([this] { return lm->m_cameraView->IsFinished(); }, 120));
        StepFrames(30);  // the glide's last millimetres
        desk = lm->m_lvlEntity->m_tradingDesk->m_boxHandler;
    }
    // Adds up all entries of the id, because the stock may hold one toy in several entries: the
    // tests give a unit back by appending a new entry of one. An id without an entry gives 0.
    int Stock(int id) const {
        int n = 0;
        for (const auto& o : player->m_objs)
            if (o.id == id) n += o.qty;
        return n;
    }
    // A finger takes a toy from the strip, carries it to a world point of the drag plane, holds
    // until the toy is there and lets go.
    Ref<FidgetObj> CarryTo(int id, Vector3 world) {
        const Vector2 from(540.0f, 110.0f);
        const Vector2 to = Screen(world);
        // The finger goes down and a frame passes before the drag is asked for, so the touch is
        // already known when the toy starts to follow it.
        engine().input().InjectPointerDown(from);
        StepFrames(1);
        // The drag is started directly rather than by touching a card, so a toy without a card in
        // the strip can be carried as well.
        player->DragFidget(lm->m_fidgetRSManager->GetObjByIndex(id), Vector3(from, 0.0f));
        // Taken while the carry is under way. The Ref turns null when the toy is destroyed, which
        // lets callers watch it disappear.
        Ref<FidgetObj> toy = player->m_sendingOutObj;
        // Moves the finger in tenths of the way, one per frame; the tenth step lands exactly on
        // `to`.
        for (int i = 1; i <= 10; ++i) {
            engine().input().InjectPointerMove(from + (to - from) * (i / 10.0f));
            StepFrames(1);
        }
        // The toy trails the finger, so it gets 40 frames to catch up. Released earlier, it would
        // drop somewhere short of the requested point.
        StepFrames(40);
        // One frame after the release the outcome is decided: callers read m_isSendOut straight
        // after this returns, while the toy may still be falling.
        engine().input().InjectPointerUp(to);
        StepFrames(1);
        return toy;
    }
    BoxEntity* desk = nullptr;
};

// ---- toys ------------------------------------------------------------------------------------

class TradingToy : public DeskFixture {};

// Landing and coming to rest are two moments. The toy counts as sent out and its unit leaves the
// stock one frame after the release; only after 60 more frames are its place and speed checked.
TEST_F(TradingToy, ADroppedToyFallsOntoTheDeskAndRestsThere) {
    Start();
    Ref<FidgetObj> toy = CarryTo(0, Vector3(0.3f, -1.2f, LiveFidget::DRAG_Z));
    ASSERT_TRUE(toy);
    LiveFidget* live = LiveFidget::Of(toy);
    EXPECT_TRUE(live->m_isSendOut);
    EXPECT_EQ(Stock(0), 0);
    ASSERT_EQ(player->GetSentOutObjs().size(), 1u);
    // From the release on physics moves the toy: it is no longer kinematic, gravity pulls it and
    // its collider is on to meet the desk.
    Rigidbody* rb = live->GetRgBody();
    EXPECT_TRUE(rb->useGravity);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(live->IsColliderEnabled());
    StepFrames(60);
    // Gravity runs along +z: the toy lies on the desk surface, behind the drag plane.
    const Vector3 p = toy->transform()->position();
    EXPECT_GT(p.z, LiveFidget::DRAG_Z + 0.05f);
    // The fall is along z, so x and y must stay close to the point of release; a larger drift
    // would mean that something pushed the toy sideways.
    EXPECT_NEAR(p.x, 0.3f, 0.05f);
    EXPECT_NEAR(p.y, -1.2f, 0.05f);
    EXPECT_LT(glm::length(rb->velocity), 0.05f);
    EXPECT_TRUE(live->IsInDesk());
}

TEST_F(TradingToy, AToyNearTheEdgeIsInsideOnlyAtTheRadius) {
    Start();
    const float left = desk->GetLeftMarker(), right = desk->GetRightMarker();
    const float bottom = desk->GetBottomMarker();
    struct Case {
        const char* name;
        Vector3 at;
        bool inside;
        int id;  // 3 has no card in the strip: the hand takes it away instead
    } cases[] = {
        {"0.05 in from the left", {left + 0.05f, -1.0f, LiveFidget::DRAG_Z}, false, 1},
        {"0.05 in from the right", {right - 0.05f, -1.0f, LiveFidget::DRAG_Z}, false, 1},
        {"0.05 in from the bottom", {0.0f, bottom + 0.05f, LiveFidget::DRAG_Z}, false, 1},
        {"0.05 in from the left, no card", {left + 0.05f, -1.0f, LiveFidget::DRAG_Z}, false, 3},
        {"0.15 in from the left", {left + 0.15f, -1.0f, LiveFidget::DRAG_Z}, true, 1},
        {"0.15 in from the bottom", {0.0f, bottom + 0.15f, LiveFidget::DRAG_Z}, true, 1},
    };
    // The desk is not cleared between cases, so the expected number of landed toys runs on: 0
    // through the four refused cases, then 1 and 2.
    int landed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int stock = Stock(c.id);
        Ref<FidgetObj> toy = CarryTo(c.id, c.at);
        ASSERT_TRUE(toy);
        EXPECT_EQ(LiveFidget::Of(toy)->m_isSendOut, c.inside);
        if (c.inside) {
            ++landed;
            // Landing takes the unit; the toy stays on the desk.
            EXPECT_EQ(Stock(c.id), stock - 1);
            // Time to fall and settle; the toy must still exist afterwards, unlike a refused one,
            // which is destroyed.
            StepFrames(60);
            EXPECT_TRUE(toy);
            // Give the unit back so every case starts from the same stock.
            CharacterEntity::SaveData::Obj unit(c.id);
            unit.qty = 1;
            player->m_objs.push_back(unit);
        } else {
            // It never landed, so the stock is untouched; it flies back into its card, or the
            // hand takes it away when it has none.
            EXPECT_EQ(Stock(c.id), stock);
            // Looked up in the strip and then compared with the id, so the case table fails loudly
            // if toy 3 ever gains a card or toy 1 loses its own.
            const bool card = lm->m_inventoryList->GetFidgetNode(c.id) != nullptr;
            EXPECT_EQ(card, c.id != 3);
            EXPECT_EQ(LiveFidget::Of(toy)->IsReturning(), card);
            // Just one of the two ways is taken: with a card the toy flies by itself and the hand
            // has nothing to destroy, without one the hand holds the toy it is to remove.
            EXPECT_EQ(player->m_handHandler->m_destroyFidget.get(), card ? nullptr : toy.get());
            // Both ways end with the toy destroyed, seen here as the Ref turning null.
            EXPECT_TRUE(StepUntil([&toy] { return !toy; }, 120));
            // The next case needs the hand again, so it must have finished its retreat and been
            // hidden first.
            EXPECT_TRUE(StepUntil(
                [this] { return !player->m_handHandler->m_holder->gameObject()->activeSelf(); },
                120));
        }
        EXPECT_EQ(static_cast<int>(player->GetSentOutObjs().size()), landed);
    }
}

// A toy dropped on a taken spot must count as landed at once and then move aside by itself. Each
// case drops one toy on or between others and, 90 frames later, looks at where the whole group
// lies.
TEST_F(TradingToy, AToyLetGoOverOthersSettlesBesideThemOnTheDesk) {
    Start();
    const float left = desk->GetLeftMarker();
    auto at = [](float x, float y) { return Vector3(x, y, LiveFidget::DRAG_Z); };
    // Each case in its own part of the player's half: toys already lying there, then the drop.
    struct Case {
        const char* name;
        std::vector<Vector3> lying;
        Vector3 drop;
    } cases[] = {
        {"right on top of one", {at(-1.5f, -1.0f)}, at(-1.5f, -1.0f)},
        {"half over one", {at(0.0f, -1.0f)}, at(0.2f, -1.0f)},
        {"between two", {at(1.2f, -1.0f), at(1.75f, -1.0f)}, at(1.5f, -1.0f)},
        {"on one at the desk's edge", {at(left + 0.35f, -2.0f)}, at(left + 0.35f, -2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<FidgetObj>> toys;
        for (const Vector3& p : c.lying) {
            // Each lying toy goes through a full carry and gets 30 more frames, so it is down on
            // the desk before the next one arrives.
            toys.push_back(CarryTo(0, p));
            StepFrames(30);
        }
        Ref<FidgetObj> dropped = CarryTo(0, c.drop);
        ASSERT_TRUE(dropped);
        LiveFidget* live = LiveFidget::Of(dropped);
        EXPECT_TRUE(live->m_isSendOut);
        // Read right after the release, before the move aside can have ended; 90 frames later the
        // same flag must be off.
        EXPECT_TRUE(live->IsSettling()) << "the drop point is taken";
        toys.push_back(dropped);
        StepFrames(90);
        EXPECT_FALSE(live->IsSettling());
        ExpectApart(toys);
        // The first toy in the list was put down before the drop, so its depth serves as the desk
        // top's. A toy resting on another would differ by far more than the 0.01 allowed.
        const float restZ = toys.front()->transform()->position().z;
        for (const Ref<FidgetObj>& t : toys) {
            // All on the desk top, none resting on another, all still counted as on the desk.
            EXPECT_NEAR(t->transform()->position().z, restZ, 0.01f) << t->name();
            EXPECT_TRUE(LiveFidget::Of(t)->IsInDesk());
            EXPECT_LT(t->transform()->position().y, 0.0f) << "on the player's half";
            EXPECT_LT(glm::length(LiveFidget::Of(t)->GetRgBody()->velocity), 0.05f);
        }
        // The nearest clear place: no further than the two toys' widths.
        const Vector3 d = dropped->transform()->position() - c.drop;
        // Depth is left out, because the fall from the drag plane would otherwise add to the
        // distance moved sideways.
        EXPECT_LT(glm::length(Vector2(d.x, d.y)), 0.8f);
        // Give the units back for the next case.
        for (size_t i = 0; i < toys.size(); ++i) {
            // One unit for each toy carried, the dropped one included: the case with two lying
            // toys gives back three.
            CharacterEntity::SaveData::Obj unit(0);
            unit.qty = 1;
            player->m_objs.push_back(unit);
        }
    }
}

// Checks the search for a free spot without a scene. A toy of half size 0.25 wants a point, other
// toys take up some boxes, and the answer must be the nearest point inside the area that keeps the
// gap to all of them.
TEST(TradingToyFreeSpot, TheNearestClearPointInsideTheArea) {
    const Vector2 half(0.25f);
    const Rect area = Rect::MinMax(-2.0f, -2.0f, 2.0f, 2.0f);
    const Rect one = Rect::MinMax(-0.25f, -0.25f, 0.25f, 0.25f);
    // Starts at 0.35, only 0.1 past the right edge of `one`, so a toy 0.5 wide cannot fit between
    // the two.
    const Rect two = Rect::MinMax(0.35f, -0.25f, 0.85f, 0.25f);
    // 0.25 for half the moving toy, 0.25 for half the lying one, and the gap between their edges.
    const float beside = 0.5f + LiveFidget::SETTLE_GAP;  // centre to centre, side by side
    // How far it moves (the rings are 0.04 apart, so up to that much further) and which way.
    struct Row {
        const char* name;
        Vector2 want;
        std::vector<Rect> taken;
        Rect area;
        // Zero means that the wanted point must come back exactly as it was, either because it is
        // clear or because nothing in the area is.
        float distance;
        // A unit vector. With the toy wanted at x -0.1, going left costs beside - 0.1 and going
        // right beside + 0.1, so left is expected.
        Vector2 towards;
    } rows[] = {
        {"clear: stays", {1.0f, 1.0f}, {one}, area, 0.0f, {0.0f, 0.0f}},
        {"on one: beside it, the first way round", {0.0f, 0.0f}, {one}, area, beside, {1, 0}},
        {"a little left of one: further left", {-0.1f, 0.0f}, {one}, area, beside - 0.1f, {-1, 0}},
        {"over a row of two: above it, nearer than past either end",
         {0.3f, 0.0f},
         {one, two},
         area,
         beside,
         {0, 1}},
        {"the area walls in all but the left",
         {0.0f, 0.0f},
         {one},
         Rect::MinMax(-2.0f, -0.3f, 0.3f, 0.3f),
         beside,
         {-1, 0}},
        {"nowhere clear within reach: stays",
         {0.0f, 0.0f},
         {one},
         Rect::MinMax(-0.2f, -0.2f, 0.2f, 0.2f),
         0.0f,
         {0.0f, 0.0f}},
    };
    // In the row of two, the toy at x 0.3 would have to travel 0.8 plus the gap to pass either end
    // (0.85 + 0.25 - 0.3 on the right), but only 0.5 plus the gap to clear them upwards. In the
    // walled area the right edge at 0.3 and the edges at y -0.3 and 0.3 leave only the left far
    // enough away.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Vector2 got = LiveFidget::FindFreeSpot(r.want, half, r.taken, r.area);
        const float moved = glm::length(got - r.want);
        if (r.distance == 0.0f) {
            EXPECT_EQ(got, r.want);
            continue;
        }
        // Any shorter move would eat into the gap. The upper bound of 0.05 leaves room for one
        // ring step of 0.04.
        EXPECT_GE(moved, r.distance - 1e-4f);
        EXPECT_LE(moved, r.distance + 0.05f);
        // The dot product is the part of the move that goes the expected way; above 0.9 of its
        // length means within about 26 degrees of that direction.
        EXPECT_GT(glm::dot(got - r.want, r.towards), 0.9f * moved);
        EXPECT_TRUE(r.area.Contains(got));
        // It is clear of every toy, with the gap to spare.
        for (const Rect& t : r.taken) {
            // Per axis, the distance between centres less both half sizes is the space between the
            // edges. Being clear along one axis is enough, so the larger counts: a toy moved 0.5
            // plus the gap to the right has the gap in x and -0.5 in y.
            const Vector2 d = glm::abs(got - t.center());
            EXPECT_GE(std::max(d.x - half.x - t.width * 0.5f, d.y - half.y - t.height * 0.5f),
                      LiveFidget::SETTLE_GAP - 1e-4f);
        }
    }
}

// Follows an automatic carry frame by frame from pick-up to landing, recording any early movement
// and the lowest point reached on the screen, and judges both once it is over.
TEST_F(TradingToy, TheOpponentsToyHoversASecondAndStopsAboveTheCentreLine) {
    Start();
    const float y0 = lm->m_lvlEntity->m_tradingDesk->GetYCenterScreenPos();
    opp->OppGiveObj();
    // Held as a Ref because the loop must notice if the toy is destroyed on the way.
    Ref<FidgetObj> toy = opp->m_sendingOutObj;
    ASSERT_TRUE(toy);
    const Vector3 start = toy->transform()->position();
    const float picked = Time::time();
    float lowest = 1e9f;
    bool movedEarly = false;
    // Ends on landing, on the toy's loss or after ten seconds; the assertion below the loop tells
    // a landing from the other two.
    while (toy && !LiveFidget::Of(toy)->m_isSendOut && Time::time() - picked < 10.0f) {
        StepFrames(1);
        const Vector3 p = toy->transform()->position();
        // A drift of up to 0.02 is let through, so that small settling at the start is not taken
        // for the start of the flight.
        if (Time::time() - picked <= 1.0f && glm::length(p - start) > 0.02f) movedEarly = true;
        lowest = std::min(lowest, LevelManager::GetScreenPos(p).y);
    }
    EXPECT_FALSE(movedEarly) << "an automatic carry hovers at its start for a second";
    ASSERT_TRUE(toy && LiveFidget::Of(toy)->m_isSendOut);
    EXPECT_GE(Time::time() - picked, 1.0f);
    // Screen y grows upwards and the player's half is at the bottom, so staying at or above the
    // centre line means a y of at least y0, less one pixel for rounding.
    EXPECT_GE(lowest, y0 - 1.0f) << "it never crosses into the player's half";
    EXPECT_GT(toy->transform()->position().y, 0.0f);
    EXPECT_FALSE(opp->IsDragging());
    EXPECT_EQ(opp->GetSentOutObjs().size(), 1u);
}

// Both sides' toys answer to the player's finger and are moved by the player's hand, but who they
// count for does not change.
TEST_F(TradingToy, ALandedToyIsPushedByTouchWithThePlayersHand) {
    Start();
    FidgetObj* mine = OnDesk(player, 0);
    FidgetObj* theirs = OnDesk(opp, 3);
    // Puts the opponent's toy on its own half, clear of the player's, so that neither is pushed
    // into the other.
    theirs->transform()->SetPosition(Vector3(-1.0f, 1.0f, LiveFidget::DRAG_Z));
    StepFrames(30);
    for (FidgetObj* toy : {mine, theirs}) {
        SCOPED_TRACE(toy->name());
        LiveFidget* live = LiveFidget::Of(toy);
        const Vector3 p0 = toy->transform()->position();
        const Vector2 at = Screen(p0);
        engine().input().InjectPointerDown(at);
        StepFrames(1);
        EXPECT_TRUE(live->m_isMouseDown);
        // The hand takes hold of the toy within the frame of the touch, and gravity is off while
        // the finger leads it.
        EXPECT_EQ(player->m_handHandler->m_target.get(), toy->transform());
        EXPECT_FALSE(live->GetRgBody()->useGravity);
        // Far away and fast: the push is capped at 7 units a second.
        const Vector2 away = Screen(p0 + Vector3(1.5f, 0.0f, 0.0f));
        engine().input().InjectPointerMove(away);
        for (int i = 0; i < 30; ++i) {
            StepFrames(1);
            // The cap is checked on each frame of the push, not just at the end. At 7 units a
            // second, half a second covers up to 3.5 units, ample for the 1.5 asked.
            EXPECT_LE(glm::length(live->GetRgBody()->velocity), 7.0f + 1e-3f);
        }
        EXPECT_NEAR(toy->transform()->position().x, p0.x + 1.5f, 0.1f);
        engine().input().InjectPointerUp(away);
        StepFrames(1);
        EXPECT_FALSE(live->m_isMouseDown);
        EXPECT_TRUE(live->GetRgBody()->useGravity);
        EXPECT_TRUE(live->IsColliderEnabled());
        EXPECT_FALSE(player->m_handHandler->IsBusy());
        // Wherever it is pushed, it stays landed, and counts once.
        EXPECT_TRUE(live->m_isSendOut);
    }
    EXPECT_EQ(player->GetSentOutObjs().size(), 1u);
    EXPECT_EQ(opp->GetSentOutObjs().size(), 1u);
}

// Closing the round must switch off pushing at once, even though the toys stay on the desk until
// their flight starts.
TEST_F(TradingToy, OnceTheRoundIsClosedATouchLeavesTheDeskToysAlone) {
    Start();
    FidgetObj* toy = OnDesk(player, 0);
    StepFrames(30);
    // The player's choice is set directly and the opponent's goes through the real click handler,
    // so the click finds both sides accepting and closes the round.
    player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(Button::V);
    opp->m_buttonHandler->OnButtonClicked(opp->m_buttonHandler->GetButton(Button::V));
    ASSERT_TRUE(lm->IsGameFinished());
    // The toy waits for its flight to the bin: a finger on it neither lifts it nor calls the hand.
    const Vector2 at = Screen(toy->transform()->position());
    engine().input().InjectPointerDown(at);
    StepFrames(1);
    EXPECT_FALSE(LiveFidget::Of(toy)->m_isMouseDown);
    EXPECT_FALSE(player->m_handHandler->IsBusy());
    engine().input().InjectPointerUp(at);
    ASSERT_TRUE(StepUntil([this] { return lm->IsClosingDone(); }, 60 * 30));
    // An accepted trade swaps the toys, so the player's toy ends up in the opponent's bin.
    EXPECT_TRUE(toy->transform()->IsChildOf(opp->m_finishBin->m_holder));
}

// Two toys are put down outside the landing area, alike but for m_isDirty and where they lie. Only
// the one marked as released may count as landed once it has fallen onto the desk.
TEST_F(TradingToy, AReleasedToyTouchingABlockLands) {
    Start();
    // On the desk top but outside the landing area, and dropped without a hand to take it away.
    const Vector3 offArea(desk->GetRightMarker() + 0.15f, -1.0f, LiveFidget::DRAG_Z);
    DPResourcesManager* catalogue = lm->m_fidgetRSManager;
    auto drop = [&](bool released) {
        // Built in place and given its owner by hand, so no carry or hand takes part and the flag
        // set below is the one thing that tells a released toy from the other.
        FidgetObj* toy = LiveFidget::Create(*catalogue, *catalogue->GetObjByIndex(2),
                                            player->m_fidgetHolder, offArea);
        LiveFidget* live = LiveFidget::Of(toy);
        live->m_owned = player;
        live->m_isDirty = released;
        return Ref<FidgetObj>(toy);
    };
    Ref<FidgetObj> never = drop(false);
    Ref<FidgetObj> released = drop(true);
    // Moved 0.8 along the edge so the two toys do not start inside each other.
    released->transform()->SetPosition(offArea + Vector3(0.0f, 0.8f, 0.0f));
    StepFrames(30);
    EXPECT_FALSE(LiveFidget::Of(never)->m_isSendOut) << "never let go by a trader";
    EXPECT_TRUE(LiveFidget::Of(released)->m_isSendOut);
    ASSERT_EQ(player->GetSentOutObjs().size(), 1u);
    // The identity is compared as well as the count, so the other toy landing in its place would
    // be noticed.
    EXPECT_EQ(player->GetSentOutObjs()[0].get(), released.get());
    EXPECT_EQ(Stock(2), 0);
}

TEST_F(TradingToy, TheRoundsEndPlaysEachDeskToysAction) {
    Start();
    FidgetObj* toy = OnDesk(player, 0);
    auto* behavior = toy->GetComponentInChildren<FidgetFinalBehavior>(true);
    ASSERT_TRUE(behavior && behavior->m_animator);
    EXPECT_EQ(behavior->m_animator->currentStateName(), "IDLE");
    player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(Button::V);
    opp->m_buttonHandler->OnButtonClicked(opp->m_buttonHandler->GetButton(Button::V));
    ASSERT_TRUE(lm->IsGameFinished());
    // No frame is stepped after the close, so the animation must have been started by the closing
    // call itself.
    EXPECT_EQ(behavior->m_animator->currentStateName(), "ACTION");
}

// ---- hands and buttons -----------------------------------------------------------------------

class TradingHand : public DeskFixture {};

// A press must neither pull the hand off the toy it carries nor be kept for later; it has to be
// made again once the hand is free.
TEST_F(TradingHand, APressWhileTheHandCarriesIsDropped) {
    Start();
    // Gives the player an offer on the desk, so that the carry is what is tested here, not an
    // empty desk.
    OnDesk(player, 0);
    opp->OppGiveObj();
    ASSERT_TRUE(opp->IsDragging());
    HandHandler* hand = opp->m_handHandler;
    Transform* carried = opp->m_sendingOutObj->transform();
    opp->m_buttonHandler->PressButton(Button::V);
    EXPECT_EQ(hand->m_target.get(), carried);
    // Longer than the 0.4 s, or 24 frames, that a hand needs to reach a button, so a press that
    // had gone ahead would be well on its way.
    StepFrames(30);
    EXPECT_EQ(opp->GetButton(), Button::NONE) << "the press never happened";
    // Once the toy has landed, a press goes through.
    ASSERT_TRUE(StepUntil([this] { return !opp->IsDragging(); }, 600));
    ASSERT_TRUE(StepUntil([hand] { return !hand->IsBusy(); }, 60));
    opp->m_buttonHandler->PressButton(Button::PLUS);
    EXPECT_TRUE(StepUntil([this] { return opp->GetButton() == Button::PLUS; }, 120));
}

// Takes one hand through its whole cycle: hidden, carrying, dropping, retreating and pressing. The
// animator's state is read at each change, so the order of the steps matters.
TEST_F(TradingHand, PicksDropsPressesAndRetreats) {
    Start();
    HandHandler* hand = player->m_handHandler;
    ASSERT_TRUE(hand->m_animator);
    EXPECT_FALSE(hand->m_holder->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hand->m_holder->localPosition().y, HandHandler::HIDDEN_Y);

    // Carrying: the hand shows, closes on the toy and follows it.
    const Vector2 from(540.0f, 110.0f);
    engine().input().InjectPointerDown(from);
    StepFrames(1);
    player->DragFidget(lm->m_fidgetRSManager->GetObjByIndex(0), Vector3(from, 0.0f));
    Ref<FidgetObj> toy = player->m_sendingOutObj;
    EXPECT_TRUE(hand->m_holder->gameObject()->activeSelf());
    EXPECT_EQ(hand->m_animator->currentStateName(), "PICK");
    const Vector2 to = Screen(Vector3(0.0f, -1.0f, LiveFidget::DRAG_Z));
    engine().input().InjectPointerMove(to);
    StepFrames(20);
    // The offset depends on the toy's size, so the hand is compared with the toy's position plus
    // that offset. The tolerance of 1e-4 means it follows without lagging.
    const Vector3 hold = hand->HoldOffset(LiveFidget::Of(toy)->HalfFootprint());
    EXPECT_LT(glm::length(hand->m_holder->position() - (toy->transform()->position() + hold)),
              1e-4f);
    engine().input().InjectPointerUp(to);
    StepFrames(1);
    EXPECT_EQ(hand->m_animator->currentStateName(), "DROP");
    // It retreats out of view and hides.
    ASSERT_TRUE(StepUntil([hand] { return !hand->m_holder->gameObject()->activeSelf(); }, 180));
    // Before its first use the hand waits at HIDDEN_Y; after a retreat it stays at the height
    // RestY() gives.
    EXPECT_FLOAT_EQ(hand->m_holder->localPosition().y, hand->RestY());

    // Pressing: it travels to the button in 0.4 s, presses, and the button is selected.
    ButtonEntity* plus = player->m_buttonHandler->GetButton(Button::PLUS);
    player->m_buttonHandler->PressButton(Button::PLUS);
    EXPECT_EQ(hand->m_animator->currentStateName(), "IDLE");
    // 0.4 s is 24 frames, plus one to spare. The hand is then on the button while the choice is
    // still NONE, as reaching the button and selecting it are separate steps.
    StepFrames(25);
    EXPECT_LT(glm::length(hand->m_holder->position() - plus->transform()->position()), 1e-3f);
    EXPECT_EQ(player->GetButton(), Button::NONE);
    ASSERT_TRUE(StepUntil([this] { return player->GetButton() == Button::PLUS; }, 30));
    EXPECT_EQ(hand->m_animator->currentStateName(), "PRESS");
    EXPECT_FALSE(hand->IsBusy());
}

// Projects the toy and the palm onto the screen and compares their boxes there, since what matters
// is what the camera sees, not how far apart they are in the world.
TEST_F(TradingHand, TheCarriedToyShowsWholeAheadOfTheHand) {
    Start();
    // The box a thing of this half size at this world point covers on the screen.
    auto onScreen = [](Vector3 c, Vector2 half) {
        // The projection may swap the order of the two corners, so min and max are taken again
        // before the box is built.
        const Vector3 a = LevelManager::GetScreenPos(c - Vector3(half, 0.0f));
        const Vector3 b = LevelManager::GetScreenPos(c + Vector3(half, 0.0f));
        return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                            std::max(a.y, b.y));
    };
    struct Row {
        const char* name;
        bool playerSide;
    } rows[] = {{"the player's hand", true}, {"the opponent's hand", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CharacterEntity* side = r.playerSide ? player : opp;
        // The player's carry needs a finger to lead it, while the opponent's runs by itself once
        // it is started.
        if (r.playerSide) {
            const Vector2 from(540.0f, 110.0f);
            engine().input().InjectPointerDown(from);
            StepFrames(1);
            player->DragFidget(lm->m_fidgetRSManager->GetObjByIndex(4), Vector3(from, 0.0f));
            engine().input().InjectPointerMove(Screen(Vector3(0.0f, -1.0f, LiveFidget::DRAG_Z)));
        } else {
            opp->OppGiveObj();
        }
        Ref<FidgetObj> toy = side->m_sendingOutObj;
        ASSERT_TRUE(toy);
        // Long enough for the hand to reach its pose, and for the opponent still inside the second
        // in which its carry hovers at the start.
        StepFrames(20);
        HandHandler* hand = side->m_handHandler;
        ASSERT_EQ(hand->m_target.get(), toy->transform());
        const Transform* palm = hand->m_holder->Find("Model/Palm");
        ASSERT_TRUE(palm);
        const Rect toyRect =
            onScreen(toy->transform()->position(), LiveFidget::Of(toy)->HalfFootprint());
        const Rect palmRect = onScreen(palm->position(), Vector2(0.25f, 0.275f));
        // These boxes are in pixels, unlike the desk footprints, so the limit of 2 is a rounding
        // allowance of two pixels.
        EXPECT_LT(Overlap(toyRect, palmRect), 2.0f) << "no pixel of the toy under the palm";
        // The palm is on the trader's side of the toy, and the toy nearer the camera.
        if (r.playerSide)
            EXPECT_LT(palmRect.yMax(), toyRect.center().y);
        else
            EXPECT_GT(palmRect.yMin(), toyRect.center().y);
        EXPECT_LT(toy->transform()->position().z, hand->m_holder->position().z);
        // Each carry is brought to an end, the player's by lifting the finger and the opponent's
        // by waiting for its toy to land.
        if (r.playerSide) {
            engine().input().InjectPointerUp(Screen(Vector3(0.0f, -1.0f, LiveFidget::DRAG_Z)));
            StepFrames(1);
        } else {
            ASSERT_TRUE(StepUntil([this] { return !opp->IsDragging(); }, 600));
        }
    }
}

class TradingButtons : public DeskFixture {
protected:
    // A touch that begins at a world point on the buttons' plane.
    void TouchAt(Vector3 world) {
        const Vector2 at = Screen(world);
        // Down and up are given a frame each; sent in the same frame, the press might not be seen
        // before its release.
        engine().input().InjectPointerDown(at);
        StepFrames(1);
        engine().input().InjectPointerUp(at);
        StepFrames(1);
    }
};

// Moves two buttons so close that their reach overlaps and touches between them. The nearer one
// must win, and on a tie the one that comes first in the handler's list.
TEST_F(TradingButtons, TheNearestButtonInReachIsPressed) {
    Start();
    // Without a toy on the player's side a touch on V is refused, so the offer has to be there
    // first.
    OnDesk(player, 0);
    ButtonHandler* handler = player->m_buttonHandler;
    ButtonEntity* v = handler->GetButton(Button::V);
    ButtonEntity* plus = handler->GetButton(Button::PLUS);
    // Two buttons 0.4 apart: a point between them is in reach of both.
    plus->transform()->SetPosition(v->transform()->position() + Vector3(0.4f, 0.0f, 0.0f));
    const Vector3 a = v->transform()->position(), b = plus->transform()->position();
    struct Case {
        const char* name;
        // With the buttons 0.4 apart, 0.7 is 0.28 from V and 0.12 from PLUS, 0.3 is the reverse,
        // and 0.5 is 0.2 from both.
        float t;  // from V (0) to PLUS (1)
        Button pressed;
    } cases[] = {{"nearer PLUS", 0.7f, Button::PLUS},
                 {"nearer V", 0.3f, Button::V},
                 {"halfway: the first in the list", 0.5f, Button::V}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the choice of the case before. The last two cases both press V, and pressing the
        // selected button again does nothing.
        handler->ResetMe();
        TouchAt(a + (b - a) * c.t);
        ASSERT_TRUE(player->m_handHandler->IsBusy());
        EXPECT_EQ(player->m_handHandler->m_target.get(),
                  handler->GetButton(c.pressed)->transform());
        ASSERT_TRUE(StepUntil([this, &c] { return player->GetButton() == c.pressed; }, 120));
        // The choice is made and the hand freed one after the other; a touch while the hand is
        // busy would not be a fair start for the next case.
        ASSERT_TRUE(StepUntil([this] { return !player->m_handHandler->IsBusy(); }, 30));
    }
    // The selected button again: nothing happens, and the touch is free for a toy.
    TouchAt(a + (b - a) * 0.3f);
    EXPECT_FALSE(player->m_handHandler->IsBusy());
    // The flag stays off, so the touch does not count as used by a button.
    EXPECT_FALSE(handler->m_buttonClicked);
}

TEST_F(TradingButtons, TheSelectedButtonIsPushedIntoTheDesk) {
    Start();
    ButtonHandler* handler = player->m_buttonHandler;
    ButtonEntity* v = handler->GetButton(Button::V);
    ButtonEntity* x = handler->GetButton(Button::X);
    const float rest = v->m_holder->position().z;
    OnDesk(player, 0);
    // Starts without a choice, since the buttons are selected directly here and not through the
    // handler.
    handler->m_currButton.reset();
    v->SetSelect();
    StepFrames(120);
    // Locally the cap moves by -0.4 along z, yet in the world its z grows by 0.4: the button's own
    // z axis points towards the camera.
    EXPECT_NEAR(glm::length(v->m_holder->localPosition() - (v->m_lpOrg + Vector3(0, 0, -0.4f))),
                0.0f, 2e-3f);
    EXPECT_NEAR(v->m_holder->position().z, rest + 0.4f, 2e-3f) << "away from the camera";
    // Selecting another lets the first out again.
    v->UnSelect();
    x->SetSelect();
    StepFrames(120);
    // Back at its first depth while the other button is down, so letting one out does not depend
    // on clearing the whole panel.
    EXPECT_NEAR(v->m_holder->position().z, rest, 2e-3f);
    EXPECT_TRUE(x->m_isSelected);
    EXPECT_FALSE(v->m_isSelected);
}

// Compares both looks in full, not just one as the absence of the other: a button must show the
// lit colour, an unlit material and its ring, or none of these.
TEST_F(TradingButtons, EachSidesChoiceLightsItsButtonAndRingsIt) {
    Start();
    // Lit: the cap glows in its brightened colour and the ring shows; anything else rests.
    auto lit = [](ButtonEntity* b) {
        const Material* m = b->m_cap->material();
        return m->color == b->LitColour() && !m->lit && b->m_ring->gameObject()->activeSelf();
    };
    auto resting = [](ButtonEntity* b) {
        const Material* m = b->m_cap->material();
        return m->color == b->m_capColour && m->lit && !b->m_ring->gameObject()->activeSelf();
    };
    for (CharacterEntity* side : {player, opp}) {
        for (const Ref<ButtonEntity>& b : side->m_buttonHandler->m_buttons) {
            int marks = 0;
            // Each comparison adds 0 or 1, so the sum is the number of children named "Mark".
            for (size_t i = 0; i < b->m_holder->childCount(); ++i)
                marks += b->m_holder->GetChild(i)->gameObject()->name() == "Mark";
            EXPECT_EQ(marks, 2) << "a tick, a plus or a cross of two bars on each cap";
            EXPECT_TRUE(resting(b.get()));
        }
    }
    struct Case {
        const char* name;
        bool playerSide;
        Button chosen;
    } cases[] = {{"player accepts", true, Button::V},
                 {"player asks for more", true, Button::PLUS},
                 {"player cancels", true, Button::X},
                 {"opponent accepts", false, Button::V},
                 {"opponent asks for more", false, Button::PLUS},
                 {"opponent cancels", false, Button::X}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonHandler* handler = (c.playerSide ? player : opp)->m_buttonHandler;
        ButtonHandler* other = (c.playerSide ? opp : player)->m_buttonHandler;
        // Both sides are cleared before each case, so a button still lit from the one before
        // cannot pass as the new choice.
        handler->ResetMe();
        other->ResetMe();
        handler->GetButton(c.chosen)->SetSelect();
        // Checks the whole panel: the chosen button must be lit and its neighbours must not be,
        // and the other side's panel stays at rest.
        for (const Ref<ButtonEntity>& b : handler->m_buttons)
            EXPECT_EQ(lit(b.get()), b->m_buttonType == c.chosen);
        for (const Ref<ButtonEntity>& b : other->m_buttons) EXPECT_TRUE(resting(b.get()));
    }
    // Through the round: the opponent asking for more stays lit until the choice changes.
    player->m_buttonHandler->ResetMe();
    opp->m_buttonHandler->ResetMe();
    Put({0}, {1});
    // Goes through the click handler, unlike the cases above, to show that the light holds for 30
    // frames of a running round and goes out on a reset.
    opp->m_buttonHandler->OnButtonClicked(opp->m_buttonHandler->GetButton(Button::PLUS));
    StepFrames(30);
    EXPECT_TRUE(lit(opp->m_buttonHandler->GetButton(Button::PLUS)));
    opp->m_buttonHandler->ResetMe();
    EXPECT_TRUE(resting(opp->m_buttonHandler->GetButton(Button::PLUS)));
}

TEST_F(TradingButtons, APressThatChangesNothingSaysWhy) {
    Start();
    // Looks only at popups that are active, so a text left behind in a hidden one does not count
    // as shown.
    auto hintShown = [](const std::string& text) {
        for (const Ref<ZevTextPopup>& t : ZevTextPopupHandler::I()->m_texts)
            if (t->gameObject()->activeSelf() && t->m_text->text == text) return true;
        return false;
    };
    ASSERT_NE(ZevTextPopupHandler::I().get(), nullptr);
    ButtonHandler* handler = player->m_buttonHandler;
    const Vector3 v = handler->GetButton(Button::V)->transform()->position();
    // Nothing offered yet: no press, and the player is told what comes first.
    TouchAt(v);
    EXPECT_FALSE(player->m_handHandler->IsBusy());
    EXPECT_TRUE(hintShown(ButtonHandler::HINT_NO_TOY));
    EXPECT_FALSE(hintShown(ButtonHandler::HINT_WANT_MORE));
    // Accepting while the other side asks for more: the press goes ahead, with the reason it
    // will not close the deal.
    StepFrames(90);  // the first hint fades
    OnDesk(player, 0);
    // The opponent's wish is set directly, so its own hand plays no part and only the player's
    // hand can turn busy below.
    opp->m_buttonHandler->m_currButton = opp->m_buttonHandler->GetButton(Button::PLUS);
    TouchAt(v);
    EXPECT_TRUE(player->m_handHandler->IsBusy());
    EXPECT_TRUE(hintShown(ButtonHandler::HINT_WANT_MORE));
    // Holds only because the first hint had 90 frames to fade before the second touch.
    EXPECT_FALSE(hintShown(ButtonHandler::HINT_NO_TOY));
}

// ---- bins --------------------------------------------------------------------------------------

class TradingBin : public DeskFixture {
protected:
    // Closes the round with the given pair of choices. The player's is set first without a hand,
    // then the opponent's click is run for real and has to find it in place.
    void Close(Button playerButton, Button oppButton) {
        player->m_buttonHandler->m_currButton = player->m_buttonHandler->GetButton(playerButton);
        opp->m_buttonHandler->OnButtonClicked(opp->m_buttonHandler->GetButton(oppButton));
        ASSERT_TRUE(lm->IsGameFinished());
    }
};

// With nothing to collect, the bin still slides in and lets its character stand, and only then
// waits. The frames are counted singly, because finishing one frame early or late is what the test
// is after.
TEST_F(TradingBin, AnEmptyBinCountsNothingAndFinishesTwoFramesAfterItsWaitBegins) {
    Start();
    OnDesk(player, 0);  // the opponent puts nothing down: the player's bin gets nothing
    StepFrames(30);
    FinishBin* bin = player->m_finishBin;
    const float buttonsY = player->m_buttonHandler->transform()->position().y;
    // Read before the close, because closing moves the holder to where its slide begins, 5 units
    // left of this resting place.
    const float restX = bin->m_holder->position().x + 0.25f;
    Close(Button::V, Button::V);
    // The bin slides in from the left at the height of the buttons, less 0.85.
    EXPECT_NEAR(bin->m_holder->position().y, buttonsY - 0.85f, 1e-4f);
    EXPECT_NEAR(bin->m_holder->position().x, restX - 5.0f, 1e-4f);
    EXPECT_TRUE(bin->m_holder->gameObject()->activeSelf());
    // The slide lasts a second; the character then stands.
    ASSERT_TRUE(StepUntil([bin] { return bin->m_animHandler->GetState() == "IDLE"; }, 90));
    EXPECT_NEAR(bin->m_holder->position().x, restX, 1e-4f);
    StepFrames(1);  // at the end of this frame the waiting begins
    StepFrames(1);
    EXPECT_FALSE(bin->IsFinished());
    StepFrames(1);
    EXPECT_TRUE(bin->IsFinished());
    EXPECT_EQ(bin->GetMoney(), 0);
    EXPECT_TRUE(bin->m_collectObjs.empty());
}

// The player asks for more and the opponent cancels, so no toy changes sides. The toys must come
// to rest in their own bins and the bins' totals must match what was put down.
TEST_F(TradingBin, ACancelledRoundSendsEveryToyBackToItsOwnersBin) {
    Start();
    std::vector<Ref<FidgetObj>> mine = {OnDesk(player, 0), OnDesk(player, 1)};
    std::vector<Ref<FidgetObj>> theirs = {OnDesk(opp, 3), OnDesk(opp, 4), OnDesk(opp, 2)};
    // Spreads the three toys to x -1, 0 and 1 on the opponent's half, so they do not start inside
    // each other.
    for (size_t i = 0; i < theirs.size(); ++i)
        theirs[i]->transform()->SetPosition(Vector3(-1.0f + i, 1.5f, LiveFidget::DRAG_Z));
    StepFrames(30);
    Close(Button::PLUS, Button::X);
    ASSERT_TRUE(StepUntil([this] { return lm->IsClosingDone(); }, 60 * 30));
    auto rests = [](const std::vector<Ref<FidgetObj>>& toys, FinishBin* bin) {
        for (const auto& toy : toys) {
            ASSERT_TRUE(toy);
            EXPECT_TRUE(toy->transform()->IsChildOf(bin->m_holder));
            EXPECT_TRUE(LiveFidget::Of(toy)->IsColliderEnabled());
            // On the tray, inside its walls.
            const Vector3 p = toy->transform()->localPosition();
            EXPECT_LT(std::fabs(p.x), 1.0f);
            EXPECT_LT(std::fabs(p.y), 0.9f);
            EXPECT_LT(p.z, 0.5f);
        }
    };
    rests(mine, player->m_finishBin);
    rests(theirs, opp->m_finishBin);
    // Toys 0 and 1 make 100 + 250 = 350 for the player; toys 3, 4 and 2 make 120 + 90 + 400 = 610
    // for the opponent.
    EXPECT_EQ(player->m_finishBin->GetMoney(), 350);
    EXPECT_EQ(opp->m_finishBin->GetMoney(), 610);
    EXPECT_EQ(player->m_finishBin->m_collectObjs.size(), 2u);
    EXPECT_EQ(opp->m_finishBin->m_collectObjs.size(), 3u);
}

TEST_F(TradingBin, EveryToyCollectedStaysInsideTheTraysRim) {
    Start();
    // Ten toys of the player and fourteen of the opponent, laid out apart on their halves.
    std::vector<Ref<FidgetObj>> mine, theirs;
    // Five columns 0.9 apart, from x -1.8 to 1.8, in rows at y -0.7 and -1.5. With i % 3, toy 0
    // comes up four times and toys 1 and 2 three times each.
    for (int i = 0; i < 10; ++i) {
        FidgetObj* t = OnDesk(player, i % 3);
        t->transform()->SetPosition(
            Vector3(-1.8f + 0.9f * (i % 5), -0.7f - 0.8f * (i / 5), LiveFidget::DRAG_Z));
        mine.push_back(t);
    }
    // Seven columns 0.65 apart, from x -1.95 to 1.95, in rows at y 0.7 and 1.6, with toys 3 and 4
    // taking turns, seven of each.
    for (int i = 0; i < 14; ++i) {
        FidgetObj* t = OnDesk(opp, 3 + i % 2);
        t->transform()->SetPosition(
            Vector3(-1.95f + 0.65f * (i % 7), 0.7f + 0.9f * (i / 7), LiveFidget::DRAG_Z));
        theirs.push_back(t);
    }
    StepFrames(30);
    Close(Button::V, Button::V);
    ASSERT_TRUE(StepUntil([this] { return lm->IsClosingDone(); }, 60 * 40));
    // Each bin holds the other side's toys: inside the walls' inner faces, on the tray's
    // floor, none on another.
    const struct Row {
        const char* name;
        const std::vector<Ref<FidgetObj>>& toys;
        FinishBin* bin;
        // Ten toys make 400 + 750 + 1200 = 2350, and the fourteen make 840 + 630 = 1470.
        int money;
    } rows[] = {{"ten in the opponent's bin", mine, opp->m_finishBin, 4 * 100 + 3 * 250 + 3 * 400},
                {"fourteen in the player's bin", theirs, player->m_finishBin, 7 * 120 + 7 * 90}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Transform* holder = r.bin->m_holder;
        // The tray's floor lies 0.5 behind its holder. A toy lying on it has its centre nearer the
        // camera by half its thickness, which is a quarter of its z scale.
        const float floorZ = holder->position().z + 0.5f;
        for (const Ref<FidgetObj>& toy : r.toys) {
            ASSERT_TRUE(toy);
            EXPECT_TRUE(toy->transform()->IsChildOf(holder));
            const Rect f = Footprint(toy);
            const Vector3 c = holder->position();
            // The walls' inner faces are 0.95 from the centre in x and 0.85 in y. The whole
            // footprint must be inside, not just the toy's centre, give or take 0.002.
            EXPECT_GE(f.xMin(), c.x - 0.95f - 2e-3f);
            EXPECT_LE(f.xMax(), c.x + 0.95f + 2e-3f);
            EXPECT_GE(f.yMin(), c.y - 0.85f - 2e-3f);
            EXPECT_LE(f.yMax(), c.y + 0.85f + 2e-3f);
            // Lying on the floor: its far side touches it.
            EXPECT_NEAR(toy->transform()->position().z,
                        floorZ - 0.5f * 0.5f * toy->transform()->localScale().z, 0.02f);
        }
        ExpectApart(r.toys);
        EXPECT_EQ(r.bin->GetMoney(), r.money);
        EXPECT_EQ(r.bin->m_collectObjs.size(), r.toys.size());
    }
}

// The expected grids give the largest cells, judged by their shorter side. For five toys, 3 by 2
// makes cells of 0.6 by 0.8, while 2 by 3 would make them 0.9 by 0.53. No toys still gives one
// cell, never a zero to divide by.
TEST(TradingBinGrid, TheCellsAreAsLargeAsTheTrayAllows) {
    const Vector2 tray(1.8f, 1.6f);
    const struct Row {
        const char* name;
        int n, cols, rows;
    } rows[] = {
        {"one", 1, 1, 1},  {"two side by side", 2, 2, 1}, {"four", 4, 2, 2}, {"five", 5, 3, 2},
        {"ten", 10, 4, 3}, {"sixteen", 16, 4, 4},         {"none", 0, 1, 1}};
    for (const Row& r : rows) {
        const auto [cols, rs] = FinishBin::Grid(r.n, tray);
        EXPECT_EQ(cols, r.cols) << r.name;
        EXPECT_EQ(rs, r.rows) << r.name;
        // There may be spare cells but never too few: ten toys get 4 by 3, which is twelve.
        EXPECT_GE(cols * rs, r.n) << r.name;
    }
}

TEST_F(TradingBin, TheCharactersReactFacingTheEndCamera) {
    Start();
    for (CharacterEntity* c : {player, opp}) {
        CharacterAnimHandler* h = c->m_finishBin->m_animHandler;
        ASSERT_TRUE(h->m_character);
        EXPECT_EQ(h->m_character->m_isPlayer, c->IsPlayer());
        int shown = 0;
        // Counts the models that are switched on; exactly one may be, even though the handler
        // holds several.
        for (auto& m : h->m_characters) shown += m->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    CharacterAnimHandler* theirs = opp->m_finishBin->m_animHandler;
    theirs->Win();
    EXPECT_EQ(theirs->GetState(), "WIN");
    // Only the range is checked, as no exact value is promised here.
    const float factor = theirs->m_character->m_animator->GetFloat("Factor");
    EXPECT_GE(factor, 0.0f);
    EXPECT_LE(factor, 1.0f);
    const Vector3 e = PBCameraView::GetNegativeAngle(theirs->transform()->localEulerAngles());
    // A half turn can read as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(e.z), 180.0f, 1e-3f);
    // A bin without a model for its trader plays nothing.
    CharacterAnimHandler* mine = player->m_finishBin->m_animHandler;
    // Leaves no model that belongs to the player, so the setup that follows finds none; a reaction
    // asked for after that must do nothing, and the state reads as empty.
    for (auto& m : mine->m_characters) m->m_isPlayer = false;
    mine->SetUp(player);
    EXPECT_FALSE(mine->m_character);
    mine->Win();
    EXPECT_EQ(mine->GetState(), "");
}

// ---- the camera --------------------------------------------------------------------------------

class TradingCamera : public RoundFixture {};

TEST_F(TradingCamera, TheRoundIsReadyOnceTheCameraHasGlidedIn) {
    UseCatalogue({Toy(0, 100), Toy(1, 250)});
    Own({0, 1});
    // Loads the scene by itself, so the glide can be watched from its first frame.
    LoadScene(IngameScene::NAME, IngameScene::Build);
    lm = LevelManager::I();
    PBCameraView* view = lm->m_cameraView;
    Transform* cam = view->m_camera;
    // The camera starts 2 units along z from its home view, which is the distance it has to glide.
    EXPECT_NEAR(glm::length(cam->localPosition() - (view->m_homeView.LocalPos + Vector3(0, 0, 2))),
                0.0f, 1e-4f);
    EXPECT_FALSE(lm->IsGameReady());
    // The director looks at the camera in its frame, before the camera's glide of that frame.
    int frames = 0;
    bool cameraWasDone = false;
    while (!lm->IsGameReady() && frames < 600) {
        StepFrames(1);
        ++frames;
        if (!cameraWasDone) {
            EXPECT_FALSE(lm->IsGameReady());
        }
        // Keeps this frame's state for the next one. As the director looks before the camera
        // moves, the round may become ready only if the view was already done at the end of the
        // frame before.
        cameraWasDone = view->IsMoveDone() && view->IsRotateDone();
    }
    ASSERT_TRUE(lm->IsGameReady());
    EXPECT_GT(frames, 5) << "2 units take a moment to glide";
    // Ready does not mean exactly there: up to 0.1 from the home view counts as arrived.
    EXPECT_LE(glm::length(cam->localPosition() - view->m_homeView.LocalPos), 0.1f);
}

TEST_F(TradingCamera, ASnappedViewHoldsThenGlidesBackAtItsSpeed) {
    UseCatalogue({Toy(0, 100), Toy(1, 250)});
    Own({0, 1});
    LoadRound();
    PBCameraView* view = lm->m_cameraView;
    Transform* cam = view->m_camera;
    // The camera is put into this view at once, without a glide, and takes over the view's speed
    // for the way back.
    view->SetView(view->m_homeVipView);
    EXPECT_FLOAT_EQ(view->m_view.SpeedFactor, view->m_homeVipView.SpeedFactor);
    // The camera must not have moved at all yet, hence the tight 1e-5; a second later it must be
    // within 0.3 of home.
    StepFrames(72);  // 1.2 s
    EXPECT_NEAR(glm::length(cam->localPosition() - view->m_homeVipView.LocalPos), 0.0f, 1e-5f);
    StepFrames(60);
    EXPECT_LT(glm::length(cam->localPosition() - view->m_homeView.LocalPos), 0.3f);
}

TEST_F(TradingCamera, AnglesWithinTwentyFiveDegreesCountAsTurned) {
    UseCatalogue({Toy(0, 100), Toy(1, 250)});
    Own({0, 1});
    LoadRound();
    PBCameraView* view = lm->m_cameraView;
    // The target for the cases. From x 10 a camera at 30 is 20 degrees off and passes, while 36 is
    // 26 off and fails. Angles wrap round, so 350 is also 20 off, a y of 340 is 20 off and a z of
    // 330 is 30 off.
    view->m_view.LocalAngle = Vector3(10.0f, 0.0f, 0.0f);
    const struct {
        Vector3 camera;
        bool done;
    } cases[] = {{{10, 0, 0}, true},  {{30, 0, 0}, true},   {{36, 0, 0}, false},
                 {{350, 0, 0}, true}, {{10, 340, 0}, true}, {{10, 0, 330}, false}};
    for (const auto& c : cases) {
        // The angle is read back with no frame in between, so the camera cannot glide away from
        // the pose under test.
        view->m_camera->SetLocalEulerAngles(c.camera);
        EXPECT_EQ(view->IsRotateDone(), c.done)
            << c.camera.x << " " << c.camera.y << " " << c.camera.z;
    }
}

}  // namespace
