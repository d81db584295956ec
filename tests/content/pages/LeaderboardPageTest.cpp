#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/CatalogueBuilder.h"
#include "content/ScreenStackTemplate.h"
#include "content/look/CountryFlags.h"
#include "content/pages/ScreenShapes.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindowHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/UserData.h"
#include "game/pages/FakeLeaderboardNode.h"
#include "game/pages/FakeRSManager.h"
#include "game/pages/TradeResultImageText.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/LevelManager.h"
#include "game/ui/UIHandler.h"
#include "game/ui/ZevText.h"

namespace {

// Rects that only touch do not overlap: one from 0 to 10 and another from 10 to 20 pass as
// neighbours.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Judges each channel on its own, so one bad channel is enough to fail. With the default tolerance
// a wanted 0.97 accepts 0.90 but not 0.88.
bool Near(const Color& c, const Color& want, float tol = 0.08f) {
    return std::fabs(c.r - want.r) <= tol && std::fabs(c.g - want.g) <= tol &&
           std::fabs(c.b - want.b) <= tol;
}

// The screen rect of a UI element in pixels (overlay canvases: world units are pixels).
Rect ScreenRect(const RectTransform* rt) {
    const auto c = rt->GetWorldCorners();
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

// The game's screen stack with a round director whose collection went from `before` to 1000
// dollars in the trade, as the leaderboard opens after a result screen.
class LeaderboardPage : public WindowHarness {
protected:
    UIFakeLeaderboard* page = nullptr;
    int loads = 0;

    void Build(int earned) {
        CatalogueBuilder::Entry toy;
        toy.id = 0;
        toy.name = "Toy0";
        toy.price = 1;
        toy.shape.kind = ToyKind::Ball;
        DPResourcesManager* catalogue =
            CatalogueBuilder::Build(engine().scenes().persistent(), {toy});
        CharacterEntity::SaveData::AddObj(0, 1000);
        LoadScene("Board", [this, catalogue, earned](Scene& s) {
            ++loads;
            SceneObject* cam = s.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<Camera>()->backgroundColor = Color(0.9f, 0.5f, 0.2f);
            auto* lm = s.CreateObject("Director")->AddComponent<LevelManager>();
            lm->m_fidgetRSManager = catalogue;
            lm->m_oldTotalCash = 1000 - earned;
            ScreenStackTemplate::Build(s);
        });
        page = UIHandler::I()->GetMenu<UIFakeLeaderboard>();
        ASSERT_NE(page, nullptr);
    }
    void Open() { UIHandler::I()->GotoMenu<UIFakeLeaderboard>(); }
    bool NextShown() const { return page->m_nextButton->activeInHierarchy(); }
    RectTransform* Part(const std::string& name) const {
        return static_cast<RectTransform*>(page->transform()->Find(name));
    }
};

TEST_F(LeaderboardPage, TheBuiltPageClimbsFlaggedRowsAndANextTapStartsTheNextTrade) {
    UserData::SetTrade(5);
    UserData::SetTotalStars(0);
    Build(50);
    Open();
    StepFrames(2);
    EXPECT_EQ(page->m_lvlCompletedText->text(), "TRADE 4 COMPLETE!");
    EXPECT_EQ(page->m_scoreTitleText->text(), "YOU EARNED:");
    EXPECT_EQ(page->m_playerNode->m_nameText->text(), "YOU!");
    EXPECT_EQ(page->m_playerNode->m_numberText->text(), "#15001");
    EXPECT_EQ(page->m_playerNode->m_scoreText->text(), "$950") << "the value before the trade";
    // Every other row carries an invented player with one of the seven painted flags.
    for (const auto& row : page->m_nodes) {
        if (row == page->m_playerNodeInList) continue;
        ASSERT_TRUE(row->m_flagImage->sprite);
        EXPECT_EQ(row->m_flagImage->sprite->texture->width(), CountryFlags::WIDTH);
        EXPECT_FALSE(row->m_nameText->text().empty());
    }

    ASSERT_TRUE(StepUntil([&] { return NextShown(); }, 60 * 15));
    const int gained = 15000 - FakeRSManager::GetRank();
    EXPECT_GE(gained, 35);
    EXPECT_LE(gained, 39);
    StepFrames(120);
    EXPECT_EQ(UserData::StarsToShow(), 0) << "two bars filled, two stars landed in the counter";
    EXPECT_EQ(page->m_playerNode->m_scoreText->text(), "$1,000");

    // A person's tap on the button, through the radius raycaster.
    const Rect next = ScreenRect(static_cast<RectTransform*>(page->m_nextButton->transform()));
    const int before = loads;
    Tap(Vector2(next.x + next.width * 0.5f, next.y + next.height * 0.5f));
    StepFrames(2);
    EXPECT_EQ(loads, before + 1);
}

// The climb is heard: a pip per place climbed (no faster than the climb gap), a tink while
// "you earned" counts and a chime as each of the trade's two stars fills; all stop with the count.
TEST_F(LeaderboardPage, TheClimbTheEarnedCountAndTheFillingStarsAreHeard) {
    UserData::SetLastLevel(5);
    UserData::SetTotalStars(0);
    SoundLibrary::RegisterBuiltIn(engine().resources());
    engine().CreateObject("Audio")->AddComponent<Zev::ZevAudioManager>();
    StepFrames(1);
    Build(50);
    Open();
    std::map<std::string, std::vector<float>> heard;
    std::map<std::string, float> seen;
    auto listen = [&] {
        for (const auto& [name, at] : Zev::ZevAudioManager::instance()->m_lastCue) {
            auto [last, first] = seen.try_emplace(name, at);
            if (!first && last->second == at) continue;
            last->second = at;
            heard[name].push_back(at);
        }
        return NextShown();
    };
    ASSERT_TRUE(StepUntil(listen, 60 * 15));
    StepFrames(30);
    listen();
    const auto& climb = heard[Zev::ZevAudioManager::CLIMB_SOUND];
    EXPECT_GE(climb.size(), 5u);
    EXPECT_LE(climb.size(), static_cast<size_t>(15000 - FakeRSManager::GetRank()));
    for (size_t i = 1; i < climb.size(); ++i)
        EXPECT_GE(climb[i] - climb[i - 1], UIFakeLeaderboard::CLIMB_GAP - 1e-4f);
    EXPECT_GE(heard[Zev::ZevAudioManager::EARN_SOUND].size(), 5u);
    EXPECT_EQ(heard[Zev::ZevAudioManager::STAR_FILL_SOUND].size(), 2u) << "two bars filled";
    const float end = std::max(climb.back(), heard[Zev::ZevAudioManager::EARN_SOUND].back());
    StepFrames(60);
    listen();
    EXPECT_EQ(std::max(heard[Zev::ZevAudioManager::CLIMB_SOUND].back(),
                       heard[Zev::ZevAudioManager::EARN_SOUND].back()),
              end)
        << "silent once the count is done";
}

TEST_F(LeaderboardPage, TheBlocksFitSideBySideOnPhoneAndLandscapeScreens) {
    struct Case {
        const char* name;
        int w, h;
    };
    const Case cases[] = {
        {"small phone", 540, 960}, {"tall phone", 1080, 2400}, {"landscape desktop", 1920, 1080}};
    const char* blocks[] = {"LevelCompleted", "TradeResult", "ListWindow/List",
                            "ScoreBar",       "StarBars",    "NextButton"};
    for (const Case& c : cases) {
        EngineOptions o;
        o.screenWidth = c.w;
        o.screenHeight = c.h;
        Restart(o);
        Build(20);
        Open();
        ASSERT_TRUE(StepUntil([&] { return NextShown(); }, 60 * 15)) << c.name;
        std::vector<Rect> rects;
        for (const char* b : blocks) {
            RectTransform* rt = Part(b);
            ASSERT_NE(rt, nullptr) << b;
            const Rect r = ScreenRect(rt);
            EXPECT_GE(r.x, 0.0f) << c.name << ": " << b;
            EXPECT_GE(r.y, 0.0f) << c.name << ": " << b;
            EXPECT_LE(r.x + r.width, c.w + 0.5f) << c.name << ": " << b;
            EXPECT_LE(r.y + r.height, c.h + 0.5f) << c.name << ": " << b;
            for (size_t i = 0; i < rects.size(); ++i)
                EXPECT_FALSE(Overlap(r, rects[i]))
                    << c.name << ": " << b << " overlaps " << blocks[i];
            rects.push_back(r);
        }
        // Nine whole rows stand inside the list.
        const Rect list = ScreenRect(Part("ListWindow/List"));
        int inside = 0;
        for (const auto& row : page->m_list) {
            const Rect r = ScreenRect(row->GetRect());
            if (r.y >= list.y && r.y + r.height <= list.y + list.height) ++inside;
        }
        EXPECT_GE(inside, 9) << c.name;
    }
}

// Looks at the page in a real window; with DW_SHOT_DIR set, the pictures are kept there.
TEST_F(LeaderboardPage, InAWindowThePageShowsItsRowsOverTheBackdrop) {
    struct Case {
        const char* name;
        int w, h;
        int earned;
    };
    // The second case loses 20 dollars, which also selects the bad verdict below.
    const Case cases[] = {{"portrait", 540, 960, 50}, {"landscape", 1920, 1080, -20}};
    for (const Case& c : cases) {
        Restart(EngineOptions{});
        if (!OpenWindow(c.w, c.h)) GTEST_SKIP() << "no OpenGL context can be had on this machine";
        UserData::SetLastLevel(5);
        Build(c.earned);
        Open();
        if (c.earned < 0) {
            // The verdict of a round director's own trade, which this one has not.
            page->m_tradeResult->m_tradeGood->SetActive(false);
            page->m_tradeResult->m_tradeBad->SetActive(true);
        }
        // Steps one frame by hand, with window events polled before it and the picture presented
        // after it.
        const auto frame = [this] {
            engine().platform().PollEvents(engine().input());
            engine().Step(kFrame);
            engine().platform().Present();
        };
        for (int i = 0; i < 150; ++i) frame();  // mid-scroll
        Frame mid = ReadFrame();
        // Stops after 900 frames even if the button never shows, so a stuck climb cannot hang the
        // test. The 90 frames after it let the page come to rest before the final picture.
        for (int i = 0; i < 60 * 15 && !NextShown(); ++i) frame();
        for (int i = 0; i < 90; ++i) frame();
        Frame done = ReadFrame();
        ASSERT_EQ(done.width, c.w);

        // The backdrop at the screen's left edge, a light row in the list, the golden overlay.
        EXPECT_TRUE(Near(done.At(4.0f, c.h * 0.5f), Color(0.20f, 0.22f, 0.40f))) << c.name;
        const Rect overlay = ScreenRect(page->m_playerNode->GetRect());
        // Twelve pixels in from the left edge and at half height, on the row's own background.
        EXPECT_TRUE(Near(done.At(overlay.x + 12.0f, overlay.y + overlay.height * 0.5f),
                         Color(1.0f, 0.86f, 0.30f)))
            << c.name << ": the player's row is golden";
        // A smaller rank stands higher, so rank - 1 is the row directly above the player. With a
        // final rank of 14963 that is 14962.
        FakeLeaderboardNode* other = page->GetNodeByRank(FakeRSManager::GetRank() - 1);
        ASSERT_NE(other, nullptr);
        const Rect row = ScreenRect(other->GetRect());
        EXPECT_TRUE(
            Near(done.At(row.x + 12.0f, row.y + row.height * 0.5f), Color(0.97f, 0.96f, 0.93f)))
            << c.name << ": the row above is light";

        const std::string base = std::string("leaderboard_") + c.name;
        WindowSupport::KeepShot(mid, base + "_mid");
        WindowSupport::KeepShot(done, base);
    }
}

// The leaderboard at every screen shape, after a trade that gains places and one that loses
// some, checked in every frame from opening to the Next button: the rows show only inside the
// list's window and on screen, no two rows in sight show one rank (the player's row shows the
// rank of the row it covers), and the rows in sight follow one another without a hole.
class LeaderboardLayout : public LeaderboardPage,
                          public ::testing::WithParamInterface<ScreenShape> {
protected:
    // The rows' and the overlay's rank labels in the window, and whether the overlay hides them.
    struct Seen {
        std::string rank;
        float y;
        bool underOverlay;
    };

    void CheckShowing(int earned) {
        const ScreenShape shape = GetParam();
        EngineOptions o;
        o.screenWidth = shape.width;
        o.screenHeight = shape.height;
        Restart(o);
        Build(earned);
        Open();
        const Rect screen(0.0f, 0.0f, static_cast<float>(shape.width),
                          static_cast<float>(shape.height));
        bool scrolled = false;
        for (int frame = 0; frame < 60 * 15 && !NextShown() && !HasFailure(); ++frame) {
            StepFrames(1);
            SCOPED_TRACE("frame " + std::to_string(frame + 1) + " of the leaderboard");
            const Rect window = ScreenRect(Part("ListWindow"));
            const Rect panel = ScreenRect(Part("ListWindow/List"));
            EXPECT_TRUE(ScreenRects::Inside(window.Overlap(panel), screen));
            const Rect overlay = ScreenRect(page->m_playerNode->GetRect());
            std::vector<Seen> seen;
            for (const auto& row : page->m_nodes) {
                if (!row->gameObject()->activeInHierarchy()) continue;
                const Rect r = ScreenRect(row->GetRect());
                const auto clip = RectMask::ClipOf(row->gameObject());
                ASSERT_TRUE(clip.has_value()) << "the rows are cut at the list's ends";
                const Rect shown = r.Overlap(*clip);
                if (shown.height <= 0.0f) continue;
                EXPECT_TRUE(ScreenRects::Inside(shown, panel)) << ScreenRects::Describe(shown);
                const float y = r.center().y;
                seen.push_back({row->m_numberText->text(), y,
                                overlay.Contains(Vector2(overlay.center().x, y))});
            }
            EXPECT_TRUE(ScreenRects::Inside(overlay.Overlap(window), screen));
            scrolled = scrolled || page->m_listHolder->anchoredPosition().y != -45.0f;
            const std::string mine = page->m_playerNode->m_numberText->text();
            for (size_t i = 0; i < seen.size(); ++i) {
                if (seen[i].underOverlay) continue;
                EXPECT_NE(seen[i].rank, mine) << "a row in sight shows the player's rank";
                for (size_t j = i + 1; j < seen.size(); ++j)
                    if (!seen[j].underOverlay) {
                        EXPECT_NE(seen[i].rank, seen[j].rank) << "two rows show one rank";
                    }
            }
            // No hole: from the top of the window down, the next row (or the overlay) is never
            // more than one and a half rows away.
            const RectTransform* first = page->m_nodes[0]->GetRect();
            const float unit = ScreenRect(first).height / first->rect().height;
            std::vector<float> ys{overlay.center().y};
            for (const Seen& s : seen) ys.push_back(s.y);
            std::sort(ys.begin(), ys.end());
            for (size_t i = 1; i < ys.size(); ++i)
                EXPECT_LE(ys[i] - ys[i - 1], 1.5f * page->GetNodeDistance() * unit)
                    << "a hole in the list between " << ys[i - 1] << " and " << ys[i];
        }
        EXPECT_TRUE(scrolled);
        EXPECT_TRUE(NextShown());
    }
};

TEST_P(LeaderboardLayout, RowsStayInTheirWindowInRankOrderWithoutAHole) {
    {
        SCOPED_TRACE("a gain");
        CheckShowing(50);
    }
    SCOPED_TRACE("a loss");
    CheckShowing(-20);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, LeaderboardLayout, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
