#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/pages/FakeRSManager.h"
#include "game/ui/UIPage.h"

class FakeLBMovOnEnable;
class FakeLeaderboardNode;
class RectTransform;
class SceneObject;
class StarFillHandler;
class TradeResultImageText;
class ZevText;

/// The leaderboard of invented players shown after every trade that was not cancelled. It counts
/// the money the trade earned (or lost) into the star bars, flies a star for each full bar, and
/// scrolls the player's row up the ranking (or five places down after a loss) by a number of
/// places drawn from the stars. The rows are a fixed set recycled from one end to the other as
/// the list holder moves; the player's own row is an overlay drawn above them. "NextButton"
/// starts the next trade.
class UIFakeLeaderboard : public UIPage {
    DW_COMPONENT(UIFakeLeaderboard, UIPage)
public:
    /// An invented player: country (flag) and first name.
    struct User {
        FakeRSManager::User m_user;
        std::string m_name;
    };

    /// Invented players added to the pool each time the page opens.
    static constexpr int PLAYERS_PER_SHOWING = 100;
    /// Shortest time between two climb pips, however fast the rank runs.
    static constexpr float CLIMB_GAP = 0.07f;
    /// The most the pool keeps. A showing places far fewer than it adds, so without a limit the
    /// pool would grow with every trade of a long session; the oldest go first. Rows draw from it
    /// at random, so which names were made longest ago changes nothing a player can see.
    static constexpr size_t MAX_POOLED_PLAYERS = 1000;

    Ref<FakeRSManager> m_rsManager;
    Ref<SceneObject> m_nextButton;
    /// The rows, top to bottom as built; at least two.
    std::vector<Ref<FakeLeaderboardNode>> m_nodes;
    /// The same rows in their current top-to-bottom order while they are recycled.
    std::vector<Ref<FakeLeaderboardNode>> m_list;
    /// The player's row drawn over the list.
    Ref<FakeLeaderboardNode> m_playerNode;
    /// Parent of the rows; moved to scroll.
    Ref<RectTransform> m_listHolder;
    /// Rows are recycled when they cross these: the top one while gaining, the bottom one while
    /// dropping.
    Ref<RectTransform> m_listMarker, m_listEndMarker;
    Ref<ZevText> m_lvlCompletedText, m_scoreTitleText, m_scoreNumberText;
    Ref<TradeResultImageText> m_tradeResult;
    /// The score bar's slide-in.
    Ref<FakeLBMovOnEnable> m_barMoveHelper;
    Ref<StarFillHandler> m_starFillHandler;
    /// Which bars already launched their star.
    bool m_fillStars[3] = {false, false, false};
    /// The list row at the player's rank when the page opened.
    Ref<FakeLeaderboardNode> m_playerNodeInList;
    /// The collection's value before the trade.
    int64_t m_oldTotalScore = 0;
    /// Money earned in the trade (negative when lost).
    int m_score = 0;
    /// Full star bars for m_score, 0 to 3.
    int m_starNumber = 0;
    /// Invented players not yet placed in a row; kept between showings.
    std::vector<User> m_nameList;
    /// Distance between two rows, measured once (-1 until then).
    float m_nodeDeltaDis = -1.0f;
    /// The in-app review is asked for once this showing's stars have landed (set by the
    /// result page after a good trade in a game not yet rated), never over them.
    bool m_reviewDue = false;

    /// The title: the number of the trade just finished, "TRADE 3 COMPLETE!" ("TRADE 3 ENDED"
    /// when it was cancelled).
    static std::string TitleText();
    /// The set-up of every showing: texts, a new batch of invented players, the trade's money,
    /// the rows around the stored rank, then the scroll (or at once the Next button).
    void OnEnable() override;
    /// The page step, then a flying star for each bar that has just filled, and the review
    /// when it is due and every star has landed.
    void OnFrame() override;
    /// "NextButton" closes the page and loads the next trade.
    void OnButtonClicked(Button& button) override;
    /// The climb, or the stars' flight after it, is still playing.
    bool IsPlayingOut() const override;

    /// A pooled player, taken out of the pool (a new batch is made if it ran dry).
    User GetRandomAndRemoveUser();
    /// The distance between the first two rows, measured on first use and kept.
    float GetNodeDistance();
    /// The first row of the list with the rank, or null.
    FakeLeaderboardNode* GetNodeByRank(int rank) const;

    /// Adds `count` invented players, unique by name within the batch; a country whose names
    /// are used up is left out for the rest of it.
    void AddPlayers(int count);
    /// Places to gain for the trade (negative: places lost), before the cut at rank 0.
    int DrawPlacesToGain() const;

private:
    Routine OnScroll();
    Routine OnCountScore(float countTime);
    Routine MoveRankDown(Ref<FakeLeaderboardNode> startNode);
    void SetScoreText(float money);

    // The stored rank when the page opened, and the rank it moves to.
    int m_startRank = 0;
    int m_newRank = 0;
};
