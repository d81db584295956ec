/*
 * Plays rounds to their closing and checks the money counters over the bins: how long they count,
 * when they show an amount at once, and where their plates land on screen. The usual path loads
 * the scene with a catalogue of its own, puts toys on the desk, closes with a pair of buttons and
 * steps until a bin has its total, which the counter picks up a frame later. One test drives a
 * bare MCounter by calls, and the last follows the result page into the next round.
 */
#include <string>
#include <vector>

#include "content/trading/IngameUiFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pages/UIResult2.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/MCounter.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/PBCameraView.h"
#include "game/ui/UIHandler.h"

namespace {

using Button = CharacterEntity::Button;

// Prices: id 0 is 100, 1 is 250, 2 is 400, 3 is 600, 4 is 150.
std::vector<CatalogueBuilder::Entry> Catalogue() {
    return {RoundFixture::Toy(0, 100), RoundFixture::Toy(1, 250), RoundFixture::Toy(2, 400),
            RoundFixture::Toy(3, 600), RoundFixture::Toy(4, 150)};
}

class TradingCounters : public IngameUiFixture {
protected:
    // The catalogue has to be in place before the scene loads, or the scene would take the
    // resource one. The game can start only once LoadUiRound() has filled lm.
    void Start() {
        UseCatalogue(Catalogue());
        Own({0, 1, 2});
        LoadUiRound();
        lm->OnGameStart();
    }
    // The player's button is merely set as current; the opponent's click is what closes the round,
    // so the finished state is asserted without stepping a frame.
    void Close(Button playerButton, Button oppButton) {
        TakeButtons(playerButton, oppButton);
        ASSERT_TRUE(lm->IsGameFinished());
    }
    // Steps until the bin has counted its toys; the counter hears of it in the next frame.
    void UntilBinCounted(CharacterEntity* c) {
        // Allows 20 seconds at 60 frames each. A bin with nothing of value in it stays at 0 and
        // would run into this limit.
        ASSERT_TRUE(StepUntil([c] { return c->m_finishBin->GetMoney() > 0; }, 60 * 20));
    }
};

TEST_F(TradingCounters, ACountOverABinTakesThreeSecondsAndBounces) {
    Start();
    Put({0}, {3, 4});  // give 100, get 750
    MoneyCounter* counter = lm->m_playerMoneyCounter;
    EXPECT_FALSE(counter->m_holder->gameObject()->activeSelf()) << "hidden until the bin shows";
    Close(Button::V, Button::V);
    UntilBinCounted(player);
    ASSERT_EQ(player->m_finishBin->GetMoney(), 750);
    EXPECT_TRUE(counter->m_holder->gameObject()->activeSelf());

    const Vector3 rest = counter->m_orgPos;
    int frames = 0, last = counter->m_moneyNumber;
    bool bounced = false;
    // The 600-frame cap, ten seconds, ends the loop if the count stalls. Frames are tallied to
    // time the count: the 0.25 tolerance below lets it end up to 15 frames off COUNT_TIME.
    while (counter->m_moneyNumber < 750 && frames < 600) {
        StepFrames(1);
        ++frames;
        EXPECT_GE(counter->m_moneyNumber, last);
        last = counter->m_moneyNumber;
        if (counter->m_animHolder->localPosition().y > rest.y + 1.0f) bounced = true;
    }
    EXPECT_NEAR(frames / 60.0f, MoneyCounter::COUNT_TIME, 0.25f);
    EXPECT_TRUE(bounced);
    EXPECT_EQ(counter->m_moneyText->text, "$750");
    EXPECT_TRUE(counter->IsFinished());
    StepFrames(60);
    EXPECT_NEAR(counter->m_animHolder->localPosition().y, rest.y, 0.1f) << "back at rest";
    // It sits over the bin's money marker wherever the camera is.
    const Vector3 marker =
        LevelManager::GetScreenPos(player->m_finishBin->m_moneyCountMarker->position());
    EXPECT_NEAR(counter->m_holder->position().x, marker.x, 0.5f);
    EXPECT_NEAR(counter->m_holder->position().y, marker.y, 0.5f);
}

TEST_F(TradingCounters, ACancelledRoundShowsEachBinsMoneyAtOnce) {
    Start();
    Put({0, 1}, {3});
    Close(Button::PLUS, Button::X);
    // Each bin takes back its own side's toys; its counter shows their value without counting.
    UntilBinCounted(player);
    StepFrames(1);
    EXPECT_EQ(lm->m_playerMoneyCounter->m_moneyNumber, 350);
    EXPECT_EQ(lm->m_playerMoneyCounter->m_moneyText->text, "$350");
    UntilBinCounted(opp);
    StepFrames(1);
    EXPECT_EQ(lm->m_oppMoneyCounter->m_moneyNumber, 600);
}

TEST_F(TradingCounters, AnAcceptedRoundCountsInsteadOfJumping) {
    Start();
    Put({0, 1}, {3});
    Close(Button::V, Button::V);
    UntilBinCounted(player);
    StepFrames(1);
    // A counter that jumped would already read 600, toy 3's price, after this one frame, and one
    // that hadn't begun would read 0.
    EXPECT_GT(lm->m_playerMoneyCounter->m_moneyNumber, 0);
    EXPECT_LT(lm->m_playerMoneyCounter->m_moneyNumber, 600);
}

// The screen rectangle round a set of world points.
Rect OnScreen(const std::vector<Vector3>& points) {
    // The bounds start inside out so that the first point replaces both. Points projecting to (10,
    // 20) and (30, 50) give a rectangle at (10, 20) sized 20 by 30. With no points the size stays
    // negative, and Overlap() then finds nothing in it.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector3& w : points) {
        const Vector3 p = LevelManager::GetScreenPos(w);
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// The screen rectangle a bin covers, walls included, as the camera sees their tops.
Rect BinOnScreen(const FinishBin& bin) {
    const Vector3 c = bin.m_holder->position();
    std::vector<Vector3> corners;
    for (float x : {-1.05f, 1.05f})
        for (float y : {-0.95f, 0.95f}) corners.emplace_back(c.x + x, c.y + y, c.z - 0.2f);
    return OnScreen(corners);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Each money plate sits beside its bin at the closing's framing on every screen shape: on
// screen, clear of the tray and the toys inside, of the desk up to its rims' tops, and of the
// button rows (rings included).
TEST_F(TradingCounters, TheMoneyPlatesStayClearOfTheirBinsAndTheDeskOnEveryScreenShape) {
    struct Row {
        const char* name;
        int w, h;
    };
    // Done once rather than through Start(), which would rebuild the catalogue and hand out the
    // toys again for each screen shape.
    UseCatalogue(Catalogue());
    Own({0, 1, 2});
    for (const Row& r :
         {Row{"small phone", 540, 960}, Row{"phone", 720, 1280}, Row{"full hd phone", 1080, 1920},
          Row{"tall phone", 1080, 2400}, Row{"tablet", 1536, 2048}, Row{"landscape", 1920, 1080}}) {
        SCOPED_TRACE(r.name);
        engine().SetScreenSize(r.w, r.h);
        LoadUiRound();
        lm->OnGameStart();
        Put({0}, {3});
        Close(Button::V, Button::V);
        UntilBinCounted(player);
        UntilBinCounted(opp);
        // The counts and then the camera must come to rest, or the rectangles below would be
        // measured on plates still on the move.
        ASSERT_TRUE(StepUntil(
            [&] {
                return lm->m_playerMoneyCounter->IsFinished() &&
                       lm->m_oppMoneyCounter->IsFinished();
            },
            60 * 5));
        ASSERT_TRUE(StepUntil([&] { return lm->m_cameraView->IsFinished(); }, 300));
        StepFrames(2);  // the plates follow the camera's last step
        ASSERT_FALSE(lm->IsClosingDone()) << "the plates are still up";
        std::vector<Vector3> desk;
        for (MeshRenderer* m : engine().FindObjectsOfType<MeshRenderer>()) {
            const std::string name = m->gameObject()->name();
            if (name == "RimX" || name == "RimY")
                for (const Vector3& c : Corners(m->bounds())) desk.push_back(c);
        }
        // Four rims with eight corners each. Without this check, finding no rims would give an
        // inside-out rectangle, and the overlap tests against it would pass for nothing.
        ASSERT_EQ(desk.size(), 4u * 8u);
        const Rect deskRect = OnScreen(desk);
        for (MoneyCounter* counter : {lm->m_playerMoneyCounter, lm->m_oppMoneyCounter}) {
            const char* who = counter == lm->m_playerMoneyCounter ? "player" : "opponent";
            Image* plate = counter->m_holder->GetComponentInChildren<Image>();
            ASSERT_TRUE(plate) << who;
            const Rect p = plate->screenRect();
            EXPECT_FALSE(Overlap(p, BinOnScreen(*counter->m_finishBin))) << who << "'s bin";
            EXPECT_FALSE(Overlap(p, deskRect)) << who << "'s plate is over the desk";
            for (ButtonEntity* b : engine().FindObjectsOfType<ButtonEntity>()) {
                const Vector3 at = b->transform()->position();
                const Rect ring =
                    OnScreen({at - Vector3(0.45f, 0.45f, 0.0f), at + Vector3(0.45f, 0.45f, 0.0f)});
                EXPECT_FALSE(Overlap(p, ring)) << who << "'s plate is over a button";
            }
            EXPECT_GE(p.xMin(), 0.0f) << who;
            EXPECT_LE(p.xMax(), static_cast<float>(r.w)) << who;
            EXPECT_GE(p.yMin(), 0.0f) << who;
            EXPECT_LE(p.yMax(), static_cast<float>(r.h)) << who;
        }
    }
}

TEST_F(TradingCounters, ACounterDrivenByCalls) {
    SceneObject* obj = engine().CreateObject("Total");
    auto* text = obj->AddComponent<Text>();
    auto* counter = obj->AddComponent<MCounter>();
    ASSERT_EQ(counter->m_moneyText.get(), text) << "found on itself";

    // 1200 in 2 seconds is 10 a frame, so 60 frames reach about 600 and the tolerance of 15 is a
    // frame and a half. Another 65 make 125 frames, past the 120 needed.
    counter->SetMoney(1200, 2.0f, false);
    StepFrames(60);
    EXPECT_NEAR(counter->m_moneyNumber, 600, 15);
    StepFrames(65);
    EXPECT_EQ(counter->m_moneyNumber, 1200);
    EXPECT_EQ(text->text, "$1,200");

    // A lower amount is counted down to, not run away from.
    counter->SetMoney(400, 1.0f, false);
    StepFrames(70);
    EXPECT_EQ(counter->m_moneyNumber, 400);

    // With the last argument true the amount is shown within the call, so the text is read without
    // stepping a frame; a duration of 0 likewise sets the number at once.
    counter->SetMoney(-2500, 1.0f, true);
    EXPECT_EQ(text->text, "-$2,500") << "reset shows at once";
    counter->SetMoney(90, 0.0f, false);
    EXPECT_EQ(counter->m_moneyNumber, 90) << "no time to count in";
    counter->ResetMe();
    StepFrames(1);
    EXPECT_EQ(counter->m_moneyNumber, 0);
    EXPECT_EQ(counter->m_targetNumber, 0);
}

TEST_F(TradingCounters, AfterTheCountTheResultPageLeadsToTheNextTrade) {
    // The pages go in the persistent scene so that the UIHandler outlasts the reload of the
    // round's scene and can still be asked about its page at the end.
    UseScreenStack(engine().scenes().persistent());
    Start();
    Put({0}, {3});
    // Cancelled, so the page's Next goes straight to the next trade (a finished one shows the
    // leaderboard first).
    Close(Button::PLUS, Button::X);
    UIHandler* ui = UIHandler::I();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(StepUntil([ui] { return ui->IsCurrMenu<UIResult2>(); }, 60 * 30));
    EXPECT_TRUE(lm->IsClosingDone());
    EXPECT_FALSE(lm->m_playerMoneyCounter->gameObject()->activeSelf());
    // The round waits on the page instead of reloading by itself.
    Ref<LevelManager> old = lm;
    StepFrames(30);
    // The Ref turns false once its LevelManager is destroyed, so this shows that half a second
    // passed without a reload.
    ASSERT_TRUE(old);

    SceneObject* page = ui->GetMenuObj<UIResult2>();
    Graphic* next = nullptr;
    for (Graphic* g : page->GetComponentsInChildren<Graphic>())
        if (g->gameObject()->name() == "NextButton") next = g;
    ASSERT_TRUE(next);
    Tap(next->screenRect().center());
    // Waits for the old manager to go and a new one to take its place. From here on lm still
    // points at the destroyed one and mustn't be used.
    ASSERT_TRUE(StepUntil([&old] { return !old && LevelManager::I(); }, 30));
    StepFrames(1);
    EXPECT_FALSE(ui->IsMenuEnabled<UIResult2>()) << "the next trade starts with no page up";
}

}  // namespace
