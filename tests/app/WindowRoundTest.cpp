#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "GameWindowHarness.h"
#include "content/IngameUi.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pages/UIResult2.h"
#include "game/trading/BoxEntity.h"
#include "game/trading/ButtonEntity.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/FinishBin.h"
#include "game/trading/HandHandler.h"
#include "game/trading/LevelManager.h"
#include "game/trading/MoneyCounter.h"
#include "game/trading/UIInventoryList.h"
#include "game/ui/UIHandler.h"

namespace {

using Frame = WindowHarness::Frame;
using TradeButton = CharacterEntity::Button;

constexpr uint32_t kSeed = 7;
// The strip's bar as it shows over the room.
constexpr Color kStripBar(0.13f, 0.12f, 0.21f);

// Summed channel distance of two colours.
float Distance(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

std::string Describe(const Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

// The share of pixels in a screen rectangle whose colour differs between two frames.
float ChangedShare(const Frame& a, const Frame& b, const Rect& r) {
    int changed = 0, all = 0;
    for (float y = r.yMin(); y < r.yMax(); y += 2.0f)
        for (float x = r.xMin(); x < r.xMax(); x += 2.0f) {
            ++all;
            changed += Distance(a.At(x, y), b.At(x, y)) > 0.15f;
        }
    return all ? static_cast<float>(changed) / all : 0.0f;
}

// The share of pixels in a rectangle that pass a test.
float Share(const Frame& f, const Rect& r, const std::function<bool(const Color&)>& pass) {
    int hits = 0, all = 0;
    for (float y = r.yMin(); y < r.yMax(); y += 1.0f)
        for (float x = r.xMin(); x < r.xMax(); x += 1.0f) {
            ++all;
            hits += pass(f.At(x, y));
        }
    return all ? static_cast<float>(hits) / all : 0.0f;
}

// The mean colour of a rectangle (a felt mat's own colour, whatever its nap).
Color Mean(const Frame& f, const Rect& r) {
    Color sum(0.0f, 0.0f, 0.0f, 0.0f);
    int all = 0;
    for (float y = r.yMin(); y < r.yMax(); y += 2.0f)
        for (float x = r.xMin(); x < r.xMax(); x += 2.0f, ++all) {
            const Color c = f.At(x, y);
            sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f);
        }
    return all ? Color(sum.r / all, sum.g / all, sum.b / all, 1.0f) : sum;
}

// Not one flat colour: the frame shows a scene.
bool ShowsSomething(const Frame& f) {
    const Color first = f.At(0, 0);
    int differing = 0;
    for (int y = 0; y < f.height; y += 8)
        for (int x = 0; x < f.width; x += 8) differing += Distance(f.At(x, y), first) > 0.1f;
    return differing > (f.width / 8) * (f.height / 8) / 10;
}

Rect Around(Vector2 p, float r) {
    return Rect(p.x - r, p.y - r, 2.0f * r, 2.0f * r);
}

Vector2 ScreenPoint(const Vector3& world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
}

// Gold digits, alone or softened over the counter's dark plate.
bool IsGold(const Color& c) {
    return c.r > 0.55f && c.g > 0.45f && c.b < 0.3f && c.r > c.b + 0.4f;
}

// A trader's half of the desk as it shows on screen (its tinted quad); empty without one.
Rect HalfOnScreen(CharacterEntity* trader) {
    Transform* tint = trader->m_desk ? trader->m_desk->transform()->Find("Tint") : nullptr;
    if (!tint) return Rect();
    const Vector3 c = tint->position();
    // Inset from the half's edges, so the rim and the neighbouring half stay out.
    const Vector2 a = ScreenPoint(c + Vector3(-1.9f, -0.9f, 0.0f));
    const Vector2 b = ScreenPoint(c + Vector3(1.9f, 0.9f, 0.0f));
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                        std::max(a.y, b.y));
}

// Plays one round of the game in its window through the mouse, as a person would.
class AppWindowRound : public GameWindowHarness {
protected:
    AppWindowRound() : GameWindowHarness("dw_window_round") {}

    // Drags from one screen point to another: press, move there over `steps` frames, hold
    // while what is carried catches up, release.
    void MouseDrag(Vector2 from, Vector2 to, int steps, int hold) {
        engine().input().InjectPointerDown(from);
        Frame1();
        for (int i = 1; i <= steps; ++i) {
            engine().input().InjectPointerMove(from +
                                               (to - from) * (static_cast<float>(i) / steps));
            Frame1();
        }
        Frames(hold);
        engine().input().InjectPointerUp(to);
        Frame1();
    }

    static LevelManager* Round() { return LevelManager::I(); }
    static CharacterEntity* Player() { return Round()->m_lvlEntity->m_player; }
    static CharacterEntity* Opp() { return Round()->m_lvlEntity->m_oppPlayer; }

    // Nothing moves: no toy carried or given, no hand travelling.
    static bool Quiet() {
        for (CharacterEntity* c : {Player(), Opp()})
            if (c->IsDragging() || c->IsGiving() ||
                (c->m_handHandler && c->m_handHandler->IsBusy()))
                return false;
        return true;
    }

    // The screen point of one of the player's trade buttons.
    static Vector2 ButtonPoint(TradeButton b) {
        ButtonEntity* button = Player()->m_buttonHandler->GetButton(b);
        return ScreenPoint(button->transform()->position());
    }
};

// A whole round in the window: home with the strip up and the desk bare, a toy dragged up
// out of the strip onto the desk, the opponent's answer, the accept button pressed (cancel
// when the opponent holds out), and the closing sequence counting each bin's money.
TEST_F(AppWindowRound, PlaysARoundWithTheMouse) {
    if (!BootGame(kSeed)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
    const float w = static_cast<float>(engine().screenWidth());

    // ---- home: the camera has arrived and the strip has faded in.
    ASSERT_NE(Round(), nullptr);
    ASSERT_TRUE(FramesUntil(
        [] {
            return Round()->IsGameReady() && Round()->m_inventoryList->m_canvasGroup->alpha >= 1.0f;
        },
        600));
    Frames(5);
    const Frame home = Shot("1-home");
    ASSERT_EQ(home.width, engine().screenWidth());
    EXPECT_TRUE(ShowsSomething(home));
    // The strip's dark bar along the bottom edge, below its nodes.
    for (float x : {0.1f * w, 0.5f * w, 0.9f * w}) {
        const Color bar = home.At(x, 4.0f);
        EXPECT_LT(Distance(bar, kStripBar), 0.15f) << "at x " << x << ": " << Describe(bar);
    }
    // The first node with a toy to give, its icon drawn over the bar.
    FidgetNode* node = nullptr;
    for (const Ref<FidgetNode>& n : Round()->m_inventoryList->m_fidgetNodes)
        if (n && n->GetQuantity() > 0 && n->m_icon) {
            node = n.get();
            break;
        }
    ASSERT_NE(node, nullptr);
    const Rect icon = node->m_icon->screenRect();
    ASSERT_TRUE(Rect(0.0f, 0.0f, w, home.height * 0.2f).Contains(icon.center()));
    EXPECT_GT(Share(home, icon, [](const Color& c) { return Distance(c, kStripBar) > 0.3f; }),
              0.3f);
    // The desk: the player's half a blue felt, the opponent's a red one, both bare.
    const Rect mine = HalfOnScreen(Player()), theirs = HalfOnScreen(Opp());
    ASSERT_GT(mine.width * theirs.width, 0.0f);
    EXPECT_LT(mine.center().y, theirs.center().y);
    const Color mineC = Mean(home, mine);
    const Color theirsC = Mean(home, theirs);
    EXPECT_GT(mineC.b, mineC.r + 0.1f) << Describe(mineC);
    EXPECT_GT(theirsC.r, theirsC.b + 0.1f) << Describe(theirsC);
    EXPECT_GT(Share(home, mine, [&](const Color& c) { return Distance(c, mineC) < 0.1f; }), 0.95f);
    EXPECT_GT(Share(home, theirs, [&](const Color& c) { return Distance(c, theirsC) < 0.1f; }),
              0.95f);

    // ---- mid-round: the toy dragged up out of the strip onto the middle of the player's half.
    const int quantity = node->GetQuantity();
    const int price = node->GetUSPrice();
    MouseDrag(icon.center(), mine.center(), 12, 16);
    ASSERT_TRUE(FramesUntil([] { return !Player()->GetSentOutObjs().empty(); }, 180))
        << "the toy never landed on the desk";
    EXPECT_TRUE(Round()->IsGameStarted());
    EXPECT_EQ(Player()->GetSentOutObjs().front()->m_index, node->m_id);
    EXPECT_EQ(Player()->GetLostPrice(), price);
    EXPECT_EQ(node->GetQuantity(), quantity - 1);
    // The opponent answers at once (a toy of its own or a button), then everything rests.
    int quiet = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            const bool answered =
                !Opp()->GetSentOutObjs().empty() || Opp()->GetButton() != TradeButton::NONE;
            quiet = answered && Quiet() ? quiet + 1 : 0;
            return quiet >= 30;
        },
        900))
        << "the opponent never answered";
    const Frame mid = Shot("2-mid-round");
    EXPECT_TRUE(ShowsSomething(mid));
    // Every toy lies on its owner's half, drawn over the bare tint; a corner of the half away
    // from the toys still shows it.
    for (CharacterEntity* side : {Player(), Opp()}) {
        const bool players = side == Player();
        const Rect half = HalfOnScreen(side);
        const Color bare = players ? mineC : theirsC;
        const auto far = [&](const Color& c) { return Distance(c, bare) > 0.15f; };
        const Vector2 corner(half.xMax() - 16.0f,
                             players ? half.yMin() + 16.0f : half.yMax() - 16.0f);
        EXPECT_LT(Share(mid, Around(corner, 10.0f), far), 0.05f) << (players ? "mine" : "theirs");
        for (const Ref<FidgetObj>& toy : side->GetSentOutObjs()) {
            const Vector2 at = ScreenPoint(toy->transform()->position());
            EXPECT_TRUE(half.Contains(at)) << at.x << ", " << at.y;
            EXPECT_GT(Share(mid, Around(at, 16.0f), far), 0.2f)
                << "no toy drawn at " << at.x << ", " << at.y;
        }
    }
    // The node that gave its last toy is shaded over.
    if (node->GetQuantity() == 0) {
        EXPECT_GT(ChangedShare(home, mid, icon), 0.3f);
    }

    // ---- accept; cancel when the opponent does not accept in a while.
    MouseClick(ButtonPoint(TradeButton::V));
    if (!FramesUntil([] { return Round()->IsGameFinished(); }, 360))
        MouseClick(ButtonPoint(TradeButton::X));
    ASSERT_TRUE(FramesUntil([] { return Round()->IsGameFinished(); }, 360));

    // ---- money counted: the toys have gone into the bins and each counter shows its bin.
    MoneyCounter* counters[] = {Round()->m_playerMoneyCounter, Round()->m_oppMoneyCounter};
    ASSERT_TRUE(FramesUntil(
        [&] {
            return Round()->m_lvlEntity->IsCollectObjsFinished() && counters[0]->IsFinished() &&
                   counters[1]->IsFinished();
        },
        1200));
    Frames(3);  // the bounce settles
    const Frame money = Shot("3-money-counted");
    const bool canceled = Round()->m_lvlEntity->IsCanceled();
    for (MoneyCounter* counter : counters) {
        const bool players = counter == counters[0];
        // Each bin takes the other side's toys, or its own back after a cancel.
        CharacterEntity* from = players != canceled ? Opp() : Player();
        EXPECT_EQ(counter->m_finishBin->GetMoney(), from->GetLostPrice());
        EXPECT_EQ(counter->m_moneyText->text, MoneyCounter::GetMoneyText(from->GetLostPrice()));
        // The label sits beside its bin: gold digits on a dark plate that mid-round did not show
        // (there the closer camera may have shown a yellow button).
        const char* who = players ? "player" : "opponent";
        const Rect label = counter->m_moneyText->screenRect();
        const Vector2 marker = ScreenPoint(counter->m_finishBin->m_moneyCountMarker->position());
        EXPECT_LT(glm::length(label.center() - marker), 40.0f) << who;
        EXPECT_GT(Share(money, label, IsGold), 0.02f) << who;
        EXPECT_GT(Share(money, label, [](const Color& c) { return c.r + c.g + c.b < 0.75f; }), 0.5f)
            << who;
        EXPECT_GT(ChangedShare(mid, money, label), 0.3f) << who;
    }

    // The closing sequence goes on to the result page.
    ASSERT_TRUE(FramesUntil([] { return Round()->IsClosingDone(); }, 600));
    EXPECT_TRUE(UIHandler::I() && UIHandler::I()->IsMenuEnabled<UIResult2>());
}

}  // namespace
