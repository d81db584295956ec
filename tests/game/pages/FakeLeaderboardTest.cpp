/*
 * Builds a small leaderboard page in code and plays whole showings of it frame by frame. A test
 * stores a rank, calls Build with the money earned, then Open, and steps until the Next button is
 * up; it then compares the stored rank, the rows, the overlay that stands for the player and the
 * holder's scroll. The rank must be stored before Open, since the rows are numbered from it then.
 * Ranks count from 0 while the rows show rank plus one, so rank 300 reads "#301". Two tests need
 * no page and read the name tables directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/UserData.h"
#include "game/pages/FakeLBMovOnEnable.h"
#include "game/pages/FakeLeaderboardNode.h"
#include "game/pages/FakeRSManager.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/StarFillHandler.h"
#include "game/pages/UIFakeLeaderboard.h"
#include "game/trading/LevelManager.h"
#include "game/ui/ZevScaleOnEnable.h"
#include "game/ui/ZevText.h"
#include "support/EngineHarness.h"

namespace {

constexpr float kSpacing = 100.0f;
constexpr int kRows = 9;

// The page as the screen stack holds it, cut down to what it drives: rows in a holder under a
// list area, the markers one row apart at either end, the overlay, the bars, the Next button and
// a star counter. `money` is what the round director reports as earned (none: no director).
class PagesLeaderboard : public EngineHarness {
protected:
    // These pointers are filled in by the scene builder, so they are valid only after Build and
    // point at the newest scene's objects after each further one.
    UIFakeLeaderboard* page = nullptr;
    LevelManager* director = nullptr;
    StarCollectHandler* collect = nullptr;
    int loads = 0;

    static RectTransform* Rect(Scene& s, const std::string& name, Transform* parent,
                               Vector2 anchor = Vector2(0.5f)) {
        // The cast relies on the object being created with a RectTransform as its transform. Both
        // anchors are set to one point, so the size delta is the full size and a parent's size
        // does not stretch it.
        auto* rt =
            static_cast<RectTransform*>(s.CreateObject<RectTransform>(name, parent)->transform());
        rt->SetAnchors(anchor, anchor);
        return rt;
    }
    static ZevText* Label(Scene& s, const std::string& name, Transform* parent) {
        RectTransform* rt = Rect(s, name, parent);
        auto* zt = rt->gameObject()->AddComponent<ZevText>();
        zt->m_text = rt->gameObject()->AddComponent<Text>();
        return zt;
    }
    static FakeLeaderboardNode* Row(Scene& s, const std::string& name, Transform* parent) {
        // Anchored to the top centre of its parent, so a row's anchored y is 0 at the holder's top
        // and grows more negative going down.
        RectTransform* rt = Rect(s, name, parent, Vector2(0.5f, 1.0f));
        auto* node = rt->gameObject()->AddComponent<FakeLeaderboardNode>();
        node->m_numberText = Label(s, "Number", rt);
        node->m_nameText = Label(s, "Name", rt);
        node->m_scoreText = Label(s, "Score", rt);
        node->m_flagImage = Rect(s, "Flag", rt)->gameObject()->AddComponent<Image>();
        return node;
    }

    void Build(std::optional<int> money) {
        LoadScene("Board", [this, money](Scene& s) {
            // Counts each run of the builder, which is how a test can tell that the page loaded
            // the scene again.
            ++loads;
            CreationBatch batch(s.engine());
            if (money) {
                director = s.CreateObject("Director")->AddComponent<LevelManager>();
                // No catalogue: the collection is worth 0 now, so it was worth -money before.
                director->m_oldTotalCash = -*money;
            }
            RectTransform* counter = Rect(s, "Counter", nullptr);
            RectTransform* marker = Rect(s, "Marker", counter);
            collect = counter->gameObject()->AddComponent<StarCollectHandler>();
            collect->m_marker = marker;
            Scene* scene = &s;
            collect->m_starTemplate = ObjectTemplate("FlyingStar", [scene](Transform* parent) {
                CreationBatch copy(scene->engine());
                RectTransform* star = Rect(*scene, "FlyingStar", parent);
                star->gameObject()->AddComponent<ZevScaleOnEnable>();
                return star->gameObject();
            });

            RectTransform* root = Rect(s, "UIFakeLeaderboard", nullptr);
            root->SetSizeDelta(Vector2(1080.0f, 1920.0f));
            root->gameObject()->AddComponent<CanvasGroup>();
            auto* countries =
                Rect(s, "Countries", root)->gameObject()->AddComponent<FakeRSManager>();
            FakeRSManager::User* entries[] = {&countries->m_us,         &countries->m_france,
                                              &countries->m_japan,      &countries->m_german,
                                              &countries->m_sweden,     &countries->m_vietnam,
                                              &countries->m_switzerland};
            // The order of the entries has to match the ids of the name tables, 0 for the US, 1
            // for France, 3 for German: a player's m_id is later used to look up the table the
            // name came from.
            for (int id = 0; id < FakeRSManager::COUNTRY_COUNT; ++id) entries[id]->m_id = id;
            RectTransform* view = Rect(s, "View", root);
            view->SetSizeDelta(Vector2(1000.0f, 800.0f));
            RectTransform* holder = Rect(s, "ListHolder", view, Vector2(0.5f, 1.0f));
            holder->SetSizeDelta(Vector2(1000.0f, 0.0f));  // its top is its origin
            std::vector<Ref<FakeLeaderboardNode>> rows;
            for (int k = 0; k < kRows; ++k) {
                FakeLeaderboardNode* row = Row(s, "Row" + std::to_string(k), holder);
                row->GetRect()->SetAnchoredPosition(Vector2(0.0f, -k * kSpacing));
                rows.emplace_back(row);
            }
            RectTransform* top = Rect(s, "ListMarker", view, Vector2(0.5f, 1.0f));
            // A hair inside the end rows, so each row distance scrolled recycles exactly one row.
            top->SetAnchoredPosition(Vector2(0.0f, -91.0f));
            RectTransform* end = Rect(s, "ListEndMarker", view, Vector2(0.5f, 1.0f));
            // With nine rows this is -889, which puts the markers 798 apart, against 800 between
            // the first and the last row.
            end->SetAnchoredPosition(Vector2(0.0f, -89.0f - (kRows - 1) * kSpacing));
            FakeLeaderboardNode* overlay = Row(s, "PlayerNode", view);

            RectTransform* bars = Rect(s, "Bars", root);
            auto* fill = bars->gameObject()->AddComponent<StarFillHandler>();
            fill->m_starFill01 = Rect(s, "Bar1", bars)->gameObject()->AddComponent<Image>();
            fill->m_starFill02 = Rect(s, "Bar2", bars)->gameObject()->AddComponent<Image>();
            fill->m_starFill03 = Rect(s, "Bar3", bars)->gameObject()->AddComponent<Image>();
            RectTransform* scoreBar = Rect(s, "ScoreBar", root);
            auto* slide = scoreBar->gameObject()->AddComponent<FakeLBMovOnEnable>();
            slide->m_offsetOut = Vector3(-1500.0f, 0.0f, 0.0f);
            slide->m_speedFactor = 0.3f;
            RectTransform* next = Rect(s, "NextButton", root);
            next->gameObject()->AddComponent<Button>();

            page = root->gameObject()->AddComponent<UIFakeLeaderboard>();
            page->m_rsManager = countries;
            page->m_nodes = rows;
            page->m_playerNode = overlay;
            page->m_listHolder = holder;
            page->m_listMarker = top;
            page->m_listEndMarker = end;
            page->m_lvlCompletedText = Label(s, "LevelCompleted", root);
            page->m_scoreTitleText = Label(s, "ScoreTitle", scoreBar);
            page->m_scoreNumberText = Label(s, "ScoreNumber", scoreBar);
            page->m_barMoveHelper = slide;
            page->m_starFillHandler = fill;
            page->m_nextButton = next->gameObject();
        });
    }

    void Open() {
        // The page does its setup on being enabled, and the one frame after it lets the first
        // update run, so tests read a page that is already showing.
        page->Enable(true);
        StepFrames(1);
    }
    bool NextShown() const { return page->m_nextButton->activeSelf(); }
    // Runs the showing to its end: the Next button is up and the rows have settled.
    void RunToNext() {
        // Gives up after 900 frames. A failed ASSERT leaves only this helper, so the calling test
        // still goes on to its own checks.
        ASSERT_TRUE(StepUntil([&] { return NextShown(); }, 60 * 15));
        StepFrames(60);
    }
    static std::string Number(const Ref<FakeLeaderboardNode>& n) { return n->m_numberText->text(); }
    static std::string Name(const Ref<FakeLeaderboardNode>& n) { return n->m_nameText->text(); }
    float HolderY() const { return page->m_listHolder->anchoredPosition().y; }
};

TEST_F(PagesLeaderboard, TheNameTablesHoldTheInventedPlayersOfSevenCountries) {
    // The sizes add up to 142 entries but only 135 distinct names, so seven entries repeat another
    // one. That 135 is also the most players a batch can hold.
    const size_t sizes[] = {34, 18, 18, 18, 18, 18, 18};
    std::set<std::string> distinct;
    for (int id = 0; id < FakeRSManager::COUNTRY_COUNT; ++id) {
        EXPECT_EQ(FakeRSManager::GetNames(id).size(), sizes[id]) << "country " << id;
        distinct.insert(FakeRSManager::GetNames(id).begin(), FakeRSManager::GetNames(id).end());
    }
    EXPECT_EQ(distinct.size(), 135u);
    EXPECT_EQ(FakeRSManager::GetNames(0).front(), "James");
    EXPECT_EQ(FakeRSManager::GetNames(6).back(), "Saiji");
    // Compares addresses, not contents: an unknown id must answer the US table itself.
    EXPECT_EQ(&FakeRSManager::GetNames(9), &FakeRSManager::GetNames(0))
        << "others fall back to the US";
}

TEST_F(PagesLeaderboard, ANameIsNeverGivenTwiceAndAUsedUpTableGivesNone) {
    // GetRandomName adds each name it gives to this list, and skips the names already in it; the
    // test never fills it by hand. The same list is passed on to the German draw below, which is
    // why the shared names are missing there.
    std::vector<std::string> used;
    for (size_t i = 0; i < FakeRSManager::_FranceNames.size(); ++i)
        EXPECT_FALSE(FakeRSManager::GetRandomName(1, used).empty());
    std::set<std::string> unique(used.begin(), used.end());
    EXPECT_EQ(unique.size(), FakeRSManager::_FranceNames.size());
    EXPECT_EQ(FakeRSManager::GetRandomName(1, used), "");
    // German shares Paul and Sofia with France: only the other 16 are left for it.
    int german = 0;
    while (!FakeRSManager::GetRandomName(3, used).empty()) ++german;
    EXPECT_EQ(german, 16);
}

TEST_F(PagesLeaderboard, ABatchIsUniqueByNameAndSkipsCountriesItHasUsedUp) {
    // No director is needed, since AddPlayers is called directly and the page is never opened.
    Build(std::nullopt);
    struct Case {
        const char* name;
        int asked;
        size_t made;
    };
    const Case cases[] = {{"the usual hundred", 100, 100},
                          {"every name there is", 135, 135},
                          {"more than there are names: every country is used up", 200, 135}};
    for (const Case& c : cases) {
        // Emptied before each case, as names still in the pool would add to the count and use up
        // part of the 135.
        page->m_nameList.clear();
        page->AddPlayers(c.asked);
        ASSERT_EQ(page->m_nameList.size(), c.made) << c.name;
        std::set<std::string> names;
        for (const UIFakeLeaderboard::User& u : page->m_nameList) {
            names.insert(u.m_name);
            // Looks the name up in the table of the country the player carries. A name shared by
            // two countries passes with either flag, as it is in both tables.
            const auto& table = FakeRSManager::GetNames(u.m_user.m_id);
            EXPECT_NE(std::find(table.begin(), table.end(), u.m_name), table.end())
                << c.name << ": " << u.m_name << " carries the flag of its own country";
        }
        EXPECT_EQ(names.size(), c.made) << c.name;
    }
}

TEST_F(PagesLeaderboard, TheRowsStandAroundTheStoredRank) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int playerRow;
        const char* firstNumber;
        const char* playerNumber;
    };
    // The player's row is the rank itself up to 2, and row 2 from there on. With nothing stored
    // the rank is 15000, shown as #15001, and the first row holds rank 14998, shown as #14999.
    // Rank 1 has only one place above it, so it stands in row 1 under #1.
    const Case cases[] = {{"first showing ever", std::nullopt, 2, "#14999", "#15001"},
                          {"rank 1 sits in the second row", 1, 1, "#1", "#2"},
                          {"rank 0 sits in the first row", 0, 0, "#1", "#1"},
                          {"a damaged negative rank counts as the first", -7, 0, "#1", "#1"}};
    for (const Case& c : cases) {
        Restart(EngineOptions{});
        if (c.stored) FakeRSManager::SetRank(*c.stored);
        Build(0);
        Open();
        EXPECT_EQ(Number(page->m_nodes[0]), c.firstNumber) << c.name;
        const int first = page->m_nodes[0]->GetRank();
        for (int k = 0; k < kRows; ++k) {
            const Ref<FakeLeaderboardNode>& row = page->m_nodes[k];
            EXPECT_EQ(Number(row), FakeLeaderboardNode::NumberText(first + k)) << c.name;
            if (k == c.playerRow) {
                EXPECT_EQ(Number(row), c.playerNumber) << c.name;
                EXPECT_EQ(Name(row), "YOU!") << c.name;
                EXPECT_FALSE(row->m_flagImage->gameObject()->activeSelf()) << c.name;
            } else {
                EXPECT_FALSE(Name(row).empty()) << c.name << " row " << k;
                EXPECT_TRUE(row->m_flagImage->gameObject()->activeSelf()) << c.name;
            }
            // Opening moves the rows from the 0 to -800 that Build gave them to -45 for the first
            // and -845 for the last.
            EXPECT_FLOAT_EQ(row->GetRect()->anchoredPosition().y, -45.0f - k * kSpacing) << c.name;
        }
        EXPECT_EQ(Number(page->m_playerNode), c.playerNumber) << c.name;
        EXPECT_EQ(Name(page->m_playerNode), "YOU!") << c.name;
        // World positions are compared because the overlay hangs under the view and the row under
        // the holder, so their anchored positions have different origins.
        EXPECT_EQ(page->m_playerNode->GetRect()->position(),
                  page->m_nodes[c.playerRow]->GetRect()->position())
            << c.name << ": the overlay covers the player's row";
    }
}

TEST_F(PagesLeaderboard, TheTitleNamesTheTradeJustFinishedWhateverTheLevel) {
    // The title's number is the trade counter less one, but at least 1: a counter of 5 gives trade
    // 4, and 2 and 1 both give trade 1. The level is set only to show that it has no part in this.
    const struct {
        const char* name;
        int tradeCounter, level;
        const char* title;
    } rows[] = {
        {"the first trade won leaves the level at 1", 2, 1, "TRADE 1 COMPLETE!"},
        {"three trades later the level may not have moved", 5, 2, "TRADE 4 COMPLETE!"},
        {"a counter not yet moved still names a trade", 1, 1, "TRADE 1 COMPLETE!"},
    };
    for (const auto& row : rows) {
        UserData::SetTrade(row.tradeCounter);
        UserData::SetLastLevel(row.level);
        Build(std::nullopt);
        Open();
        EXPECT_EQ(page->m_lvlCompletedText->text(), row.title) << row.name;
        EXPECT_EQ(page->m_scoreTitleText->text(), "YOU EARNED:") << row.name;
    }
}

TEST_F(PagesLeaderboard, NothingEarnedShowsNextAtOnceAndKeepsTheRank) {
    FakeRSManager::SetRank(300);
    Build(0);
    Open();
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(page->m_scoreNumberText->text(), "$0");
    const float y = HolderY();
    // Runs 480 more frames to show that nothing starts late: the rank, the scroll and the star
    // count must still be what they were on opening.
    StepFrames(60 * 8);
    EXPECT_EQ(FakeRSManager::GetRank(), 300);
    EXPECT_FLOAT_EQ(HolderY(), y);
    EXPECT_EQ(Number(page->m_playerNode), "#301");
    EXPECT_EQ(collect->m_count, 0);
}

TEST_F(PagesLeaderboard, FiftyDollarsClimbThirtyFiveToThirtyNinePlacesAndFlyTwoStars) {
    UserData::SetTotalStars(0);
    Build(50);
    Open();
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(page->m_scoreTitleText->text(), "YOU EARNED:");
    EXPECT_EQ(page->m_starNumber, 2);
    int launched = 0, inFlight = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Called once per step, this adds up the rises in the number of stars in flight and
            // ignores the falls. Counts of 0, 1, 2, 1, 0 give two launches.
            if (collect->m_count > inFlight) launched += collect->m_count - inFlight;
            inFlight = collect->m_count;
            return NextShown();
        },
        60 * 15));
    // Climbing lowers the rank, so the stored value ends between 14961 and 14965 when it began at
    // 15000.
    const int gained = 15000 - FakeRSManager::GetRank();
    EXPECT_GE(gained, 35);
    EXPECT_LE(gained, 39);
    EXPECT_EQ(page->m_starFillHandler->GetNumberStarFilled(), 2);
    EXPECT_EQ(page->m_scoreNumberText->text(), "$50");
    EXPECT_EQ(Number(page->m_playerNode), FakeLeaderboardNode::NumberText(15000 - gained));
    EXPECT_EQ(page->m_playerNode->m_scoreText->text(), "$0") << "the collection's value now";
    EXPECT_EQ(launched, 2);
    // Next can come up while stars are still flying, so the star total is read only once the
    // collecting is over.
    ASSERT_TRUE(StepUntil([&] { return !collect->IsCollecting(); }, 60 * 5));
    EXPECT_EQ(UserData::GetTotalStar(), 0) << "the trade pays its stars; the page only shows them";

    // The row that held the new rank moved one down to make room: it and every row under it.
    StepFrames(60);
    // One rank more is one place lower on the list, so this is the row right under the player. It
    // is measured against the overlay, which is what shows the player's new place.
    FakeLeaderboardNode* below = page->GetNodeByRank(15000 - gained + 1);
    ASSERT_NE(below, nullptr);
    EXPECT_NEAR(below->GetRect()->position().y,
                page->m_playerNode->GetRect()->position().y - kSpacing, 0.5f);
    EXPECT_FLOAT_EQ(page->m_playerNode->GetRect()->localScale().x, 1.0f);
}

TEST_F(PagesLeaderboard, ALossDropsExactlyFivePlacesAndRecyclesRowsAtTheBottom) {
    FakeRSManager::SetRank(1000);
    Build(-20);
    Open();
    EXPECT_EQ(page->m_scoreTitleText->text(), "YOU LOST:");
    std::vector<FakeLeaderboardNode*> before;
    // Keeps the rows' identities in their starting order from the top, so that a recycled row can
    // be told from one that only moved.
    for (const auto& n : page->m_nodes) before.push_back(n.get());
    const float y = HolderY();
    int fullBars = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Takes the highest value seen in any step, so a bar that filled and emptied again
            // before Next came up would still be noticed.
            fullBars = std::max(fullBars, page->m_starFillHandler->GetNumberStarFilled());
            return NextShown();
        },
        60 * 15));
    StepFrames(60);  // the count runs a second, a little past the scroll
    EXPECT_EQ(FakeRSManager::GetRank(), 1005);
    EXPECT_EQ(fullBars, 0);
    EXPECT_EQ(collect->m_count, 0);
    EXPECT_EQ(page->m_scoreNumberText->text(), "-$20");
    EXPECT_EQ(Number(page->m_playerNode), "#1006");
    EXPECT_NEAR(HolderY() - y, 5 * kSpacing, 0.01f) << "the list went up five rows";
    // The rows that left the top came back under the bottom, as the next places down.
    ASSERT_EQ(page->m_list.size(), before.size());
    EXPECT_NE(page->m_list.front().get(), before.front());
    // Rows 0 to 4 left the top one after another, so the fifth of them is the last to be put at
    // the bottom.
    EXPECT_EQ(page->m_list.back().get(), before[4]);
    for (size_t i = 1; i < page->m_list.size(); ++i)
        EXPECT_LT(page->m_list[i]->GetRect()->position().y,
                  page->m_list[i - 1]->GetRect()->position().y);
    // The list opens on ranks 998 to 1006. Five recycled rows take the last one to 1011, and
    // making room for the player at 1005 pushes it to 1012.
    EXPECT_EQ(page->m_list.back()->GetRank(), 1000 - 2 + kRows + 5 - 1 + 1)
        << "five rows recycled below the last, then one place down to make room";
}

TEST_F(PagesLeaderboard, AGainPastTheTopStopsAtTheFirstPlaceAndTheScrollEndsEarly) {
    struct Case {
        const char* name;
        int stored;
        int money;
        float mostRows;
    };
    // From rank 20 the first row opens at rank 18, so about 18 rows of scroll bring rank 0 to the
    // top, and 19.5 leaves a little over a row to spare. From rank 0 the list has nowhere to go,
    // and half a row is the limit.
    const Case cases[] = {{"rank 20 with three stars", 20, 200, 19.5f},
                          {"rank 0 gains nothing", 0, 50, 0.5f}};
    for (const Case& c : cases) {
        Restart(EngineOptions{});
        FakeRSManager::SetRank(c.stored);
        Build(c.money);
        Open();
        const float y = HolderY();
        RunToNext();
        EXPECT_EQ(FakeRSManager::GetRank(), 0) << c.name;
        EXPECT_EQ(Number(page->m_playerNode), "#1") << c.name;
        // The difference is taken the other way round than for a loss: a climb moves the holder
        // down, so its y gets smaller.
        EXPECT_LT(y - HolderY(), c.mostRows * kSpacing)
            << c.name << ": the list stops once rank 0 is on top";
        EXPECT_EQ(page->m_list.front()->GetRank(), 0) << c.name;
    }
}

TEST_F(PagesLeaderboard, NextClosesThePageAndLoadsTheNextTrade) {
    Build(0);
    Open();
    ASSERT_TRUE(NextShown());
    Button* next = page->m_nextButton->GetComponent<Button>();
    // Noted after Build's own load, so the check below sees only the load that the click asks for,
    // exactly one within two frames.
    const int loadsBefore = loads;
    page->OnButtonClicked(*next);
    EXPECT_FALSE(page->IsEnabled());
    StepFrames(2);
    EXPECT_EQ(loads, loadsBefore + 1);
}

TEST_F(PagesLeaderboard, EveryShowingStartsWithAllRowsAndThePoolStopsGrowingOverALongSession) {
    Build(0);
    std::vector<size_t> sizes;
    for (int showing = 0; showing < 20; ++showing) {
        Open();
        sizes.push_back(page->m_nameList.size());
        for (const auto& n : page->m_nodes) EXPECT_TRUE(n->gameObject()->activeSelf());
        // A showing can leave the player's list row hidden (a short climb never recycles it);
        // the next one shows every row again instead of leaving a gap.
        page->m_nodes[showing % kRows]->gameObject()->SetActive(false);
        // Switching the object off ends this showing, so that the next Open starts a new one on
        // the same page and the same pool.
        page->gameObject()->SetActive(false);
    }
    // A showing adds 100 players to the pool and the eight rows other than the player's take one
    // each, which leaves 92. The second showing adds on top of that and ends at 184, so players
    // put on rows do not go back.
    EXPECT_EQ(sizes[0], 100u - (kRows - 1));
    EXPECT_EQ(sizes[1], 2 * (100u - (kRows - 1)));
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), UIFakeLeaderboard::MAX_POOLED_PLAYERS);
    // The last showing must still find the pool within 100 of its limit, so the cap may trim the
    // pool but not empty it.
    EXPECT_GE(sizes.back(), UIFakeLeaderboard::MAX_POOLED_PLAYERS - 100);
}

}  // namespace
