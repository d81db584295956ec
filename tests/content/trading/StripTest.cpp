/*
 * Checks the strip of toy cards in a trading round: which cards it shows, when a touch scrolls it
 * or takes a toy out, what a card reads while its toys are away, and where the list sits on the
 * bar. The fixture's Start sets the catalogue, the owned toys and the first-trade state, then
 * loads the round; the accessors reach into that round's strip, so they work only after it. The
 * tests then act through injected touches, or call the level manager and the cards directly to
 * skip the gesture. They read the result from the cards' texts, flags and colours. The centring
 * sum is also tested alone, without a round.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/trading/IngameUiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/UserData.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/FidgetNodeDrag.h"
#include "game/trading/FidgetSpecialNode.h"
#include "game/trading/TradingDesk.h"
#include "game/trading/UIRarityHelper.h"
#include "sdk/haptics/Haptics.h"

namespace {

using Gesture = FidgetNodeDrag::Gesture;

// Ten toys, so the list is wider than the screen; 1500 is rare, 2500 legendary; 20 is special.
std::vector<CatalogueBuilder::Entry> Catalogue() {
    // The position in prices is the toy's id, so toy 3 costs 2500. The special toy is added last,
    // with an id well apart from the others and a price of 0.
    std::vector<CatalogueBuilder::Entry> out;
    const int prices[] = {100, 1250, 1500, 2500, 120, 130, 140, 150, 160, 170};
    for (int i = 0; i < 10; ++i) out.push_back(RoundFixture::Toy(i, prices[i]));
    out.push_back(RoundFixture::Toy(20, 0, true));
    return out;
}

// Stands in for the device's haptics and keeps the pulses in order, so a test can compare the
// whole sequence.
class RecordingHaptics : public Haptics {
public:
    explicit RecordingHaptics(std::vector<HapticType>* out) : m_out(out) {}
    void Pulse(HapticType type) override { m_out->push_back(type); }

private:
    // Borrowed from the test, which reads the pulses straight from its own vector.
    std::vector<HapticType>* m_out;
};

class TradingStrip : public IngameUiFixture {
protected:
    // The catalogue, the stock and the first-trade flag all have to be in place before
    // LoadUiRound, because the strip is built from them. With firstTrade true nothing is changed:
    // the fixture's save is expected to be at its first trade already.
    void Start(std::initializer_list<int> owned, bool firstTrade) {
        UseCatalogue(Catalogue());
        Own(owned);
        if (!firstTrade) UserData::ClearFirstTrade();
        LoadUiRound();
    }
    // The index is the place in the list, not a toy id. at() throws on a bad index, so a list that
    // is too short fails the test and is not read past its end.
    FidgetNode* Node(size_t i) const { return strip->m_fidgetNodes.at(i); }
    RectTransform* Content() const { return strip->m_scrollRect->content; }
    FidgetNode* Special() const { return strip->m_specialObj; }
    // How far the special node stands from the list's own position. Scrolling must move both by
    // the same amount, so this stays constant while the list travels.
    Vector2 SpecialOffset() const {
        return strip->m_specialObjRect->anchoredPosition() - Content()->anchoredPosition();
    }
};

// On the first trade no room is kept for the special node, which is why the left and right padding
// are equal.
TEST_F(TradingStrip, FirstTradeHasNoSpecialNodeAndAnEvenList) {
    Start({0, 1, 2}, true);
    const GridLayoutGroup& grid = *strip->m_gridLayoutGroup;
    EXPECT_EQ(grid.padding.left, grid.padding.right);
    EXPECT_FALSE(Special()->gameObject()->activeSelf());
    // One node per entry, in collection order, with its price, count and rarity frame.
    ASSERT_EQ(strip->m_fidgetNodes.size(), 3u);
    EXPECT_EQ(Node(0)->m_id, 0);
    EXPECT_EQ(Node(1)->m_priceText->text, "$1,250");
    EXPECT_EQ(Node(1)->m_numberText->text, "x1");
    const UIRarityHelper& rare = *Node(2)->m_rarityHelper;
    // Toy 2 costs 1500, which makes it rare, and the rare frame is entry 2 of the sprites.
    EXPECT_EQ(rare.m_image->sprite, rare.m_raritySprs[2]);
    EXPECT_TRUE(Node(0)->IsUnlocked());
    EXPECT_TRUE(Node(0)->m_button->interactable);
    // The nodes sit in a row from the left, the first one the padding in.
    const Rect first = Node(0)->m_icon->screenRect();
    const Rect second = Node(1)->m_icon->screenRect();
    // Neighbouring cards are one cell plus one gap apart; equal y values show that the list has
    // not wrapped into a second row.
    EXPECT_NEAR(second.x - first.x, grid.cellSize.x + grid.spacing.x, 0.01f);
    EXPECT_NEAR(first.y, second.y, 0.01f);
}

// All ten toys are owned so that the list is wider than the bar and has somewhere to scroll.
TEST_F(TradingStrip, LaterTradesOfferTheSpecialNodeLockedUntilTheOpponentsFirstToy) {
    Start({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false);
    // The wider left padding makes the space in which the special node stands.
    EXPECT_EQ(strip->m_gridLayoutGroup->padding.left, UIInventoryList::SPECIAL_PADDING);
    ASSERT_TRUE(Special()->gameObject()->activeSelf());
    EXPECT_EQ(Special()->m_id, 20);
    EXPECT_FALSE(Special()->IsUnlocked());
    EXPECT_FALSE(Special()->m_button->interactable);
    EXPECT_EQ(SpecialOffset(), Vector2(UIInventoryList::SPECIAL_NODE_OFFSET, 0.0f));

    // A sideways swipe on the bar scrolls the list, and the special node goes along.
    const Vector2 onBar(1000.0f, 20.0f);
    // Starts near the right edge, so that 400 px to the left still ends on the screen, at x = 600.
    PressAndMove(onBar, Vector2(-400.0f, 0.0f));
    Release(onBar + Vector2(-400.0f, 0.0f));
    StepFrames(5);
    // Ends any glide left over from the swipe, so the positions read below belong to a list at
    // rest.
    strip->m_scrollRect->StopMovement();
    StepFrames(2);
    // A loose bound. It only proves that the list really moved, without which the unchanged offset
    // below would show nothing.
    EXPECT_LT(Content()->anchoredPosition().x, -100.0f);
    EXPECT_EQ(SpecialOffset(), Vector2(UIInventoryList::SPECIAL_NODE_OFFSET, 0.0f));

    // The player's toys do not open the offer; the opponent's first one does.
    lm->OnFidgetSendOut(OnDesk(player, 0));
    // The landing is reported straight to the level manager, without a drag. It must matter whose
    // toy it is: the player's leaves the offer locked.
    EXPECT_FALSE(Special()->IsUnlocked());
    lm->OnFidgetSendOut(OnDesk(opp, 4));
    EXPECT_TRUE(Special()->IsUnlocked());
    EXPECT_TRUE(Special()->m_button->interactable);
}

TEST_F(TradingStrip, ANodeWhoseLastUnitLandedIsSoldOutAndCannotBeDraggedAgain) {
    // Added before Start, which puts a unit of toy 0 beside it. That gives two cards, one with a
    // single unit and one with two.
    CharacterEntity::SaveData::AddObj(1, 2);
    Start({0}, true);
    ASSERT_EQ(strip->m_fidgetNodes.size(), 2u);
    FidgetNode* one = strip->GetFidgetNode(0);
    FidgetNode* two = strip->GetFidgetNode(1);
    EXPECT_EQ(two->m_numberText->text, "x2");

    // The first of the two units: the count goes from 2 to 1 and the card can still be used.
    lm->OnFidgetSendOut(OnDesk(player, 1));
    EXPECT_EQ(two->m_numberText->text, "x1");
    EXPECT_TRUE(two->IsUnlocked());

    // The only unit of toy 0: the count goes from 1 to 0, which closes the card.
    lm->OnFidgetSendOut(OnDesk(player, 0));
    EXPECT_EQ(one->GetQuantity(), 0);
    EXPECT_FALSE(one->IsUnlocked());
    EXPECT_TRUE(one->IsSoldOut());
    EXPECT_TRUE(one->m_soldOut->activeSelf());
    EXPECT_FALSE(one->m_locked->activeSelf()) << "owned, only used up: no padlock";
    // The text is emptied as well as hidden, so no "x0" is left behind in it.
    EXPECT_EQ(one->m_numberText->text, "");
    EXPECT_FALSE(one->m_numberText->gameObject()->activeSelf());
    EXPECT_FALSE(one->m_priceText->gameObject()->activeSelf());
    EXPECT_FALSE(one->m_button->interactable);

    // An upward swipe on it takes nothing out: the touch falls through to the strip.
    const Vector2 p = IconPoint(one);
    // Long and steep enough to take a toy out of a card that still has one.
    PressAndMove(p, Vector2(0.0f, 200.0f));
    EXPECT_FALSE(player->IsDragging());
    EXPECT_FALSE(strip->IsObjSelected());
    Release(p + Vector2(0.0f, 200.0f));
}

TEST_F(TradingStrip, AnUpwardDragTakesTheToyOutAnythingElseScrolls) {
    // The rule on the reference screen, then the same offsets in pixels of a taller one.
    struct Case {
        // The length is tested first, then the direction. {20, 10} is 22.4 long, under 25, and
        // stays undecided. {-24, 20} is 31.2 long, and its 20 up is at least half of the 24
        // sideways, so the toy comes out.
        Vector2 offset, screen;
        Gesture expected;
    } cases[] = {
        {{0, 25}, {768, 1024}, Gesture::Undecided},  // not longer than 25 yet
        {{0, 26}, {768, 1024}, Gesture::TakeOut},    {{20, 10}, {768, 1024}, Gesture::Undecided},
        {{26, 0}, {768, 1024}, Gesture::Scroll},     {{-30, 0}, {768, 1024}, Gesture::Scroll},
        {{0, -30}, {768, 1024}, Gesture::Scroll},   // downward
        {{30, 15}, {768, 1024}, Gesture::TakeOut},  // y exactly half of x
        {{30, 14}, {768, 1024}, Gesture::Scroll},    {{-24, 20}, {768, 1024}, Gesture::TakeOut},
        {{0, 45}, {1080, 1920}, Gesture::Undecided},  // 24 reference units
        {{0, 50}, {1080, 1920}, Gesture::TakeOut},    // 26.7
        {{38, 0}, {1080, 1920}, Gesture::Scroll},     // 27.0
    };
    // Each axis is scaled to the 768 x 1024 reference before the rule applies. On 1080 x 1920, 45
    // up becomes 45 * 1024 / 1920 = 24, too short, while 38 sideways becomes 38 * 768 / 1080 =
    // 27.0, enough to scroll.
    for (const Case& c : cases)
        EXPECT_EQ(FidgetNodeDrag::DecideGesture(c.offset, c.screen), c.expected)
            << c.offset.x << "," << c.offset.y << " on " << c.screen.x << "x" << c.screen.y;

    // The same rule under a finger on the strip.
    Start({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true);
    FidgetNode* node = Node(3);
    // The flag is set behind the card's back, so UpdateStatus is needed before the indicator shows
    // it.
    lm->m_fidgetRSManager->GetObjByIndex(3)->SetNew();
    node->UpdateStatus();
    ASSERT_TRUE(node->m_newIndicator->activeSelf());

    const Vector2 p = IconPoint(node);
    const float before = Content()->anchoredPosition().x;
    // 40 up is less than half of 300 sideways, so this is a scroll although it starts on a card.
    PressAndMove(p, Vector2(-300.0f, 40.0f));
    // A card counts as selected while the finger is down, even when the strip is only scrolling.
    EXPECT_TRUE(strip->IsObjSelected());
    EXPECT_FALSE(player->IsDragging()) << "sideways: the strip scrolls";
    EXPECT_LT(Content()->anchoredPosition().x, before - 200.0f);
    Release(p + Vector2(-300.0f, 40.0f));
    EXPECT_FALSE(strip->IsObjSelected());
    strip->m_scrollRect->StopMovement();
    StepFrames(2);

    // The card has moved with the list, so its point on the screen has to be read again.
    const Vector2 q = IconPoint(node);
    const float scrolled = Content()->anchoredPosition().x;
    PressAndMove(q, Vector2(10.0f, 120.0f));
    ASSERT_TRUE(player->IsDragging()) << "upward: the toy comes out";
    EXPECT_EQ(player->m_sendingOutObj->m_index, 3);
    EXPECT_NEAR(Content()->anchoredPosition().x, scrolled, 0.01f) << "and the strip stays";
    EXPECT_FALSE(node->m_newIndicator->activeSelf());
    // The pick clears the toy's own flag too, not just the mark on the card, so a later refresh
    // does not bring it back.
    EXPECT_FALSE(lm->m_fidgetRSManager->GetObjByIndex(3)->m_isNew);
    // While the toy is carried the strip fades out and takes no touches.
    const float alpha = strip->m_canvasGroup->alpha;
    // Half of the fade only. A full one would take 30 frames, and once alpha stopped at 0 its rate
    // could no longer be measured.
    StepFrames(15);
    EXPECT_FALSE(strip->m_canvasGroup->blocksRaycasts());
    // A fade over 0.5 s runs at 2 per second, so 15 frames at 60 a second take off 2 * 0.25 = 0.5.
    // The difference is compared because the fade may already have begun during the drag.
    EXPECT_NEAR(alpha - strip->m_canvasGroup->alpha, 2.0f * 15.0f / 60.0f, 1e-3f) << "in 0.5 s";
    // This test never calls OnGameStart, so the pick itself must have done it.
    EXPECT_TRUE(lm->IsGameStarted()) << "the pick started the round";
    Release(q + Vector2(10.0f, 120.0f));
    EXPECT_FALSE(strip->IsObjSelected());
}

TEST_F(TradingStrip, TheSpecialNodesVideoButton) {
    std::vector<HapticType> pulses;
    Haptics::Set(std::make_unique<RecordingHaptics>(&pulses));
    Start({0, 1}, false);
    lm->OnFidgetSendOut(OnDesk(opp, 4));
    ASSERT_TRUE(Special()->IsUnlocked());

    // No video is ever loaded yet: a tap on the offer only pulses a failure.
    Tap(IconPoint(Special()));
    EXPECT_TRUE(Logged("OnVideoButtonClicked"));
    // Compares the whole list: exactly one pulse, and no other kind before or after it.
    EXPECT_EQ(pulses, std::vector<HapticType>{HapticType::Failure});
    EXPECT_FALSE(player->IsDragging());

    // A watched video sends the special toy from the node toward the desk, and the offer is
    // used up.
    auto* node = static_cast<FidgetSpecialNode*>(Special());
    // The argument tells whether the reward was earned. With false nothing leaves the node, and
    // the offer can still be used by the call below.
    node->HandleOnRewaredCallBack(false);
    EXPECT_FALSE(player->IsDragging());
    node->HandleOnRewaredCallBack(true);
    ASSERT_TRUE(player->IsDragging());
    EXPECT_EQ(player->m_sendingOutObj->m_index, 20);
    const Vector2 from = IconPoint(Special());
    // The toy is given a press point near the node, as if a finger had picked it up there; 40 px
    // of slack is allowed.
    EXPECT_NEAR(LiveFidget::Of(player->m_sendingOutObj)->m_mouseDownSP.x, from.x, 40.0f);
    EXPECT_FALSE(Special()->IsUnlocked());
    EXPECT_FALSE(Special()->m_button->interactable);
    // Used, not locked: the band instead of the padlock the offer showed before it opened.
    EXPECT_TRUE(Special()->IsSoldOut());
    EXPECT_TRUE(Special()->m_soldOut->activeSelf());
    EXPECT_FALSE(Special()->m_locked->activeSelf());
}

TEST_F(TradingStrip, AUsedUpCardLooksUnlikeALockedOne) {
    Start({0, 1}, false);
    FidgetNode* usedUp = Node(0);
    // Start gave one unit of toy 0, so a single landing uses the card up.
    lm->OnFidgetSendOut(OnDesk(player, 0));
    FidgetNode* neverOwned = Node(1);
    // Turns the second card into one for toy 2, which Start did not give to the player.
    neverOwned->SetUp(2, lm->m_fidgetRSManager);
    FidgetNode* offer = Special();  // locked until the opponent's first toy
    struct Look {
        bool padlock, band;
        Color icon;
    };
    // Read anew at each call, so a look always shows the card's present state.
    auto look = [](const FidgetNode* n) {
        return Look{n->m_locked->activeSelf(), n->m_soldOut->activeSelf(), n->m_icon->color};
    };
    const struct Row {
        const char* name;
        const FidgetNode* card;
        bool padlock, band;
    } rows[] = {{"used up", usedUp, false, true},
                {"never owned", neverOwned, true, false},
                {"offer not open yet", offer, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Look l = look(r.card);
        EXPECT_EQ(l.padlock, r.padlock);
        EXPECT_EQ(l.band, r.band);
        EXPECT_FALSE(r.card->IsUnlocked()) << "none of them can be taken";
    }
    // The band names it; the used-up toy's icon is greyed, not the never-owned silhouette.
    const Text* label =
        usedUp->m_soldOut->transform()->Find("Band/Label")->gameObject()->GetComponent<Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "ON DESK");
    // The used-up tint must differ both from the silhouette and from the plain white of a usable
    // card, so the three states can be told apart by the icon alone.
    EXPECT_NE(look(usedUp).icon, look(neverOwned).icon);
    EXPECT_NE(look(usedUp).icon, Color::White());
}

TEST_F(TradingStrip, AToyLetGoOffTheDeskFliesBackIntoItsCard) {
    Start({0, 1}, true);
    FidgetNode* card = Node(0);
    const BoxEntity* desk = lm->m_lvlEntity->m_tradingDesk->m_boxHandler;
    // Noted before the pick, to be compared at the end: a toy that comes back must leave the stock
    // as it was.
    const int stock = player->m_objs.front().qty;
    // Out of the card, then over the floor left of the desk.
    const Vector2 p = IconPoint(card);
    PressAndMove(p, Vector2(0.0f, 200.0f));
    ASSERT_TRUE(player->IsDragging());
    // The reference turns false once the toy is destroyed, which is how the flight loop below
    // notices the end.
    Ref<FidgetObj> toy = player->m_sendingOutObj;
    EXPECT_EQ(card->m_numberText->text, "") << "the unit in the hand is not on the card";
    EXPECT_TRUE(card->IsOnDesk()) << "its last unit is headed for the desk";
    // 0.4 to the left of the desk's left edge, on the plane toys are dragged on, then turned into
    // the screen point where the finger must go.
    const Vector3 off(desk->GetLeftMarker() - 0.4f, -1.0f, LiveFidget::DRAG_Z);
    const Vector3 offSp = LevelManager::GetScreenPos(off);
    const Vector2 offScreen(offSp.x, offSp.y);
    // Ten even steps, one per frame, so the finger travels to the spot and does not jump there.
    for (int i = 1; i <= 10; ++i) {
        engine().input().InjectPointerMove(p + (offScreen - p) * (i / 10.0f));
        StepFrames(1);
    }
    // Gives the carried toy time to come up to the finger before it is let go.
    StepFrames(40);
    Release(offScreen);
    ASSERT_TRUE(toy);
    LiveFidget* live = LiveFidget::Of(toy);
    // Both states matter: the toy must not count as given, and it must already be on its way back.
    EXPECT_FALSE(live->m_isSendOut);
    EXPECT_TRUE(live->IsReturning());
    EXPECT_FALSE(player->m_handHandler->m_destroyFidget) << "the hand does not take it away";
    // A short flight straight to the card, over everything: no collider, held on the drag plane.
    auto toCard = [&] {
        const Vector3 sp = LevelManager::GetScreenPos(toy->transform()->position());
        return glm::length(Vector2(sp.x, sp.y) - IconPoint(card));
    };
    float last = toCard();
    // Makes sure there is a real distance to cover, or the checks on the flight would mean little.
    EXPECT_GT(last, 200.0f);
    int frames = 0;
    // The limit of 120 frames keeps a toy that never arrives from hanging the test. The toy is
    // tested first, since live and its transform may only be used while it exists.
    while (toy && frames < 120) {
        EXPECT_FALSE(live->IsColliderEnabled());
        EXPECT_NEAR(toy->transform()->position().z, LiveFidget::DRAG_Z, 1e-3f);
        // The distance may not grow from one frame to the next, apart from half a pixel for
        // rounding.
        EXPECT_LE(toCard(), last + 0.5f) << "frame " << frames;
        // Stored before the step, because the toy may be gone after it. When the loop ends, last
        // holds the distance on the last frame the toy was still there.
        last = toCard();
        StepFrames(1);
        ++frames;
    }
    EXPECT_FALSE(toy) << "it is gone once in the card";
    EXPECT_GE(frames, 20) << "long enough to be seen";
    // The flight lasts RETURN_TIME seconds at 60 frames each, with two frames to spare.
    EXPECT_LE(frames, static_cast<int>(LiveFidget::RETURN_TIME * 60.0f) + 2);
    EXPECT_LT(last, 40.0f) << "it ended on the card";
    // The card has its unit back, and nothing was given.
    EXPECT_FALSE(card->IsSoldOut());
    EXPECT_TRUE(card->m_numberText->gameObject()->activeSelf());
    EXPECT_EQ(card->m_numberText->text, "x1");
    EXPECT_EQ(player->m_objs.front().qty, stock);
    EXPECT_TRUE(player->GetSentOutObjs().empty());
    EXPECT_TRUE(card->m_buttonEnabled);
}

// What a card reads as its toy leaves it: the count left, the desk it went to, or, for the
// special offer once taken, that it is gone. Never "x0".
TEST_F(TradingStrip, ACardReadsWhereItsToysAre) {
    CharacterEntity::SaveData::AddObj(1, 2);
    // Not a first trade, as the last row needs the special offer.
    Start({0}, false);
    FidgetNode* one = strip->GetFidgetNode(0);  // a single unit
    FidgetNode* two = strip->GetFidgetNode(1);  // two units
    auto* offer = static_cast<FidgetSpecialNode*>(Special());
    // A hidden band reads as an empty string, so a row can expect "no band" and the band's text in
    // the same way.
    const auto band = [](const FidgetNode* n) {
        return n->m_soldOut->activeSelf() ? n->m_soldOutLabel->text : std::string();
    };
    // "hidden" stands for a count that is not shown, to tell it from one that is shown but empty,
    // as while a toy flies home.
    const auto count = [](const FidgetNode* n) {
        return n->m_numberText->gameObject()->activeSelf() ? n->m_numberText->text
                                                           : std::string("hidden");
    };
    // The rows form one story and cannot be reordered. Toy 1 has two units: taking one leaves
    // "x1", and its landing changes nothing more. Taking the second leaves none, so the band
    // appears before that toy has landed.
    const struct Row {
        const char* name;
        std::function<void()> step;
        const FidgetNode* card;
        const char* band;
        const char* count;
    } rows[] = {
        {"one of two carried", [&] { two->SetAway(); }, two, "", "x1"},
        {"it landed", [&] { lm->OnFidgetSendOut(OnDesk(player, 1)); }, two, "", "x1"},
        {"the other carried: the last one", [&] { two->SetAway(); }, two, "ON DESK", "hidden"},
        {"both on the desk", [&] { lm->OnFidgetSendOut(OnDesk(player, 1)); }, two, "ON DESK",
         "hidden"},
        {"a single unit landed", [&] { lm->OnFidgetSendOut(OnDesk(player, 0)); }, one, "ON DESK",
         "hidden"},
        {"taken back, on its way home", [&] { one->OnTakenBack(); }, one, "", ""},
        {"home again", [&] { one->OnReturned(); }, one, "", "x1"},
        {"carried and let go: back in its card",
         [&] {
             // Letting go undoes the pick: the unit leaves the card and comes back, so it ends on
             // "x1" with no band.
             one->SetAway();
             one->OnReturned();
         },
         one, "", "x1"},
        {"the special offer taken", [&] { offer->HandleOnRewaredCallBack(true); }, offer,
         "SOLD OUT", ""},
    };
    lm->OnFidgetSendOut(OnDesk(opp, 4));  // opens the offer
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.step();
        EXPECT_EQ(band(r.card), r.band);
        // Only the "ON DESK" band goes with IsOnDesk; the offer's "SOLD OUT" must report false.
        EXPECT_EQ(r.card->IsOnDesk(), std::string(r.band) == "ON DESK");
        // The offer's count is not compared, so the empty count in its row has no effect.
        if (r.card != offer) {
            EXPECT_EQ(count(r.card), r.count);
        }
        EXPECT_NE(r.card->m_numberText->text, "x0");
    }
}

TEST_F(TradingStrip, ANodeOfAToyNeverOwnedShowsASilhouette) {
    Start({0}, true);
    // The shop sets nodes up by id, owned or not.
    FidgetNode* node = Node(0);
    // Reuses the card of toy 0 for toy 2, of which the player has none.
    node->SetUp(2, lm->m_fidgetRSManager);
    EXPECT_EQ(node->GetFidgetID(), 2);
    // The price comes from the catalogue and is known without owning the toy; only its text is
    // hidden.
    EXPECT_EQ(node->GetUSPrice(), 1500);
    EXPECT_EQ(node->GetQuantity(), 0);
    EXPECT_FALSE(node->IsUnlocked());
    EXPECT_FALSE(node->m_priceText->gameObject()->activeSelf());
    // Black at three quarters opacity covers the picture's colours and leaves its outline.
    EXPECT_EQ(node->m_icon->color, Color(0.0f, 0.0f, 0.0f, 0.75f));
    EXPECT_FALSE(node->m_icon->raycastTarget);
    CharacterEntity::SaveData::AddObj(2, 1);
    // New stock shows on the card only after a refresh, which must undo the silhouette completely.
    node->UpdateStatus();
    EXPECT_TRUE(node->IsUnlocked());
    EXPECT_EQ(node->m_icon->color, Color::White());
    EXPECT_EQ(node->m_numberText->text, "x1");
}

}  // namespace

TEST(TradingStripCentring, AListNarrowerThanTheBarIsPushedInEquallyAndAWideOneIsNot) {
    struct Row {
        const char* name;
        float list, viewport, inset;
    };
    // The inset is half the free width, cut to a whole number: (1080 - 601) / 2 = 239.5 gives 239.
    // A list as wide as the bar or wider gets 0 and never a negative inset, which would push its
    // start out of view.
    for (const Row& r :
         {Row{"narrow", 600.0f, 1080.0f, 240.0f}, Row{"odd gap", 601.0f, 1080.0f, 239.0f},
          Row{"exact", 1080.0f, 1080.0f, 0.0f}, Row{"wide", 2400.0f, 1080.0f, 0.0f}})
        EXPECT_EQ(UIInventoryList::CentringInset(r.list, r.viewport), r.inset) << r.name;
}

TEST_F(TradingStrip, AShortListSitsInTheMiddleOfTheBar) {
    Start({0, 1}, true);
    // With two cards, the point halfway between their icons is the middle of the list, and it must
    // fall on the middle of a 1080 px wide bar.
    const float middle = (IconPoint(Node(0)).x + IconPoint(Node(1)).x) * 0.5f;
    EXPECT_NEAR(middle, 540.0f, 1.0f);
}

TEST_F(TradingStrip, AShortListWithTheSpecialNodeSitsInTheMiddleWithTheNodeBesideIt) {
    Start({0, 1}, false);
    ASSERT_TRUE(Special()->gameObject()->activeSelf());
    // The special node stands 10 in from the list's start and the last node 24 from its end.
    const float middle = (IconPoint(Special()).x + IconPoint(Node(1)).x) * 0.5f;
    // The uneven ends pull the midpoint about (24 - 10) / 2 = 7 to the left for cards of one
    // width, so the tolerance is 8 here and not 1.
    EXPECT_NEAR(middle, 540.0f, 8.0f);
    EXPECT_GT(strip->m_centringInset, 0.0f);
    // The special node comes before the first card and must not trade places with it when the list
    // is pushed in.
    EXPECT_LT(IconPoint(Special()).x, IconPoint(Node(0)).x);
}

TEST_F(TradingStrip, AListWiderThanTheBarStartsAtItsLeftEnd) {
    Start({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true);
    // No free width is left to share out, so the padding stays even and the first card begins near
    // the left edge.
    EXPECT_EQ(strip->m_centringInset, 0.0f);
    EXPECT_EQ(strip->m_gridLayoutGroup->padding.left, strip->m_gridLayoutGroup->padding.right);
    EXPECT_LT(IconPoint(Node(0)).x, 300.0f);
}
