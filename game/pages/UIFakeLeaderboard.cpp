/*
 * Plays the ranking show after a trade. OnEnable deals made-up players to the rows, lays the
 * player's overlay on its own row and, for a score other than zero, starts OnScroll. That routine
 * draws and stores the new rank, starts OnCountScore to run beside the scrolling, and ends by
 * starting MoveRankDown while the overlay settles. OnFrame watches the star bars that the count
 * fills and sends a star flying for each. The routines share m_score, m_startRank, m_newRank and
 * m_list, whose order from top to bottom must match the rows on screen.
 */
#include "game/pages/UIFakeLeaderboard.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/UserData.h"
#include "game/pages/FakeLBMovOnEnable.h"
#include "game/pages/FakeLeaderboardNode.h"
#include "game/pages/StarCollectHandler.h"
#include "game/pages/StarFillHandler.h"
#include "game/pages/TradeResultImageText.h"
#include "game/services/ZevAudioManager.h"
#include "game/services/ZevInAppReview.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/LevelManager.h"
#include "game/trading/MoneyCounter.h"
#include "game/ui/ZevMath.h"
#include "game/ui/ZevText.h"

namespace {
// Anchored heights of the list holder and of the rows in it when the page opens; the overlay
// never sits higher than kOverlayTop.
constexpr float kListTop = -45.0f;
constexpr float kOverlayTop = -55.0f;

std::string Money(double m) {
    return MoneyCounter::GetMoneyText(static_cast<float>(m));
}

void SetText(const Ref<ZevText>& label, const std::string& s) {
    if (label) label->SetText(s);
}
}  // namespace

std::string UIFakeLeaderboard::TitleText() {
    // The trade counter moved on when the trade closed, so the trade just shown is one back. The
    // stored level only grows after trades not won (it sets the opponent's skill), so a player
    // reads it as stuck; the trade number moves every time.
    const int trade = std::max(1, UserData::GetCurrentTrade() - 1);
    const LevelManager* lm = LevelManager::I();
    // Without a level to ask, the trade is titled as completed.
    const bool canceled = lm && lm->m_lvlEntity && lm->m_lvlEntity->IsCanceled();
    return canceled ? fmt::format("TRADE {} ENDED", trade)
                    : fmt::format("TRADE {} COMPLETE!", trade);
}

// ---- set-up ----------------------------------------------------------------------------------

void UIFakeLeaderboard::OnEnable() {
    DW_ASSERT(m_nodes.size() >= 2,
              "the leaderboard needs at least two rows in m_nodes: the row distance is measured "
              "between the first two");
    // Cleared together with the bars: OnFrame sends a star only while a bar's flag is false, so a
    // flag left set would keep that star from flying in this showing.
    for (bool& f : m_fillStars) f = false;
    if (m_starFillHandler) m_starFillHandler->ResetMe();
    // The button's active state doubles as the end-of-show signal that IsPlayingOut and the review
    // check in OnFrame read.
    if (m_nextButton) m_nextButton->SetActive(false);

    SetText(m_lvlCompletedText, TitleText());
    SetText(m_scoreNumberText, "");

    // The pool is topped up before the rows below draw their users from it.
    AddPlayers(PLAYERS_PER_SHOWING);

    m_score = 0;
    m_starNumber = 0;
    m_oldTotalScore = 0;
    if (LevelManager* lm = LevelManager::I()) {
        if (m_tradeResult && lm->m_lvlEntity) m_tradeResult->UpdateText(*lm->m_lvlEntity);
        // Clamped before narrowing, so an amount beyond the int range stops at its end instead of
        // turning into another number.
        m_score = static_cast<int>(std::clamp<int64_t>(lm->GetEarnedCash(), INT_MIN, INT_MAX));
        m_starNumber =
            m_score <= 0
                ? 0
                : StarFillHandler::GetStarNumberFromEarnedMoney(static_cast<float>(m_score));
        m_oldTotalScore = lm->m_oldTotalCash;
    }
    SetText(m_scoreTitleText, m_score < 0 ? "YOU LOST:" : "YOU EARNED:");

    // Must come before the loop below moves the rows, since the first call measures the distance
    // from where they stand.
    const float d = GetNodeDistance();
    const int rank = FakeRSManager::GetRank();
    m_startRank = m_newRank = rank;
    Vector2 holderPos(0.0f);
    if (m_listHolder) {
        holderPos = m_listHolder->anchoredPosition();
        holderPos.y = kListTop;
        m_listHolder->SetAnchoredPosition(holderPos);
    }

    // The player stands in the third row, or higher near the top of the ranking.
    const int f = std::min(2, rank);
    m_playerNodeInList.reset();
    for (size_t k = 0; k < m_nodes.size(); ++k) {
        FakeLeaderboardNode* node = m_nodes[k].get();
        if (!node) continue;
        const int i = static_cast<int>(k);
        node->GetRect()->SetAnchoredPosition(Vector2(holderPos.x, kListTop - i * d));
        // Every row shows again: a showing hides the player's own one.
        node->gameObject()->SetActive(true);
        if (i == f) {
            // Ranks count from 0 at the top. With rank 10, f is 2 and the first four rows get 8,
            // 9, 10 and 11; with rank 1, f is 1 and they get 0, 1, 2 and 3.
            node->SetRank(i + rank - f, true);
            m_playerNodeInList = node;
        } else {
            node->SetRank(i + rank - f, false);
            node->SetUser(GetRandomAndRemoveUser());
        }
    }

    if (m_playerNode) {
        m_playerNode->SetRank(rank, true);
        RectTransform* overlay = m_playerNode->GetRect();
        overlay->SetLocalScale(Vector3(1.0f));
        // Matched by world position, which holds whatever parents the overlay and the row have.
        if (m_playerNodeInList) overlay->SetPosition(m_playerNodeInList->GetRect()->position());
        Vector2 p = overlay->anchoredPosition();
        // A larger y is higher, so -45 is brought down to -55 while -200 stays.
        if (p.y > kOverlayTop) overlay->SetAnchoredPosition(Vector2(p.x, kOverlayTop));
        // Starts from the total before this trade; OnCountScore adds the running money to it.
        SetText(m_playerNode->m_scoreText, Money(static_cast<double>(m_oldTotalScore)));
    }

    // The working order, top row first. OnScroll moves entries from end to end here, while m_nodes
    // keeps its order for the next showing.
    m_list = m_nodes;
    // A score of zero has nothing to count or climb, so the page goes straight to its final state.
    if (m_score != 0) {
        StartRoutine(OnScroll());
    } else {
        SetScoreText(0.0f);
        if (m_nextButton) m_nextButton->SetActive(true);
    }
}

void UIFakeLeaderboard::AddPlayers(int count) {
    if (!m_rsManager) return;
    // Room for the new batch: the oldest pooled players go first.
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    // The subtraction is unsigned, so a batch larger than the cap would wrap round; it gives 0
    // instead, which empties the old pool.
    const size_t limit = MAX_POOLED_PLAYERS > wanted ? MAX_POOLED_PLAYERS - wanted : 0;
    if (m_nameList.size() > limit)
        m_nameList.erase(m_nameList.begin(), m_nameList.begin() + static_cast<std::ptrdiff_t>(
                                                                      m_nameList.size() - limit));
    std::vector<int> countries(FakeRSManager::COUNTRY_COUNT);
    for (int c = 0; c < FakeRSManager::COUNTRY_COUNT; ++c) countries[c] = c;
    std::vector<std::string> used;
    // Each pass either adds a player or drops a country that yielded no name, so the loop ends
    // even when fewer than count names can be had.
    for (int n = 0; n < count && !countries.empty();) {
        const size_t pick = static_cast<size_t>(Random::Range(0, 1000000)) % countries.size();
        const int id = countries[pick];
        std::string name = FakeRSManager::GetRandomName(id, used);
        if (name.empty()) {
            countries.erase(countries.begin() + static_cast<std::ptrdiff_t>(pick));
            continue;
        }
        m_nameList.push_back(User{m_rsManager->GetUser(id), std::move(name)});
        ++n;
    }
}

// Drawing takes the player out of the pool, so one entry is not dealt to two rows. An empty pool
// is refilled once; if it stays empty, as without m_rsManager, a default User is returned.
UIFakeLeaderboard::User UIFakeLeaderboard::GetRandomAndRemoveUser() {
    if (m_nameList.empty()) AddPlayers(PLAYERS_PER_SHOWING);
    if (m_nameList.empty()) return User{};
    const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(m_nameList.size())));
    User user = std::move(m_nameList[i]);
    m_nameList.erase(m_nameList.begin() + static_cast<std::ptrdiff_t>(i));
    return user;
}

// A negative m_nodeDeltaDis means not measured yet; after that the stored value is used, however
// the rows have moved. Answers 0 when it cannot measure, which OnScroll checks before dividing.
float UIFakeLeaderboard::GetNodeDistance() {
    if (m_nodeDeltaDis < 0.0f && m_nodes.size() >= 2 && m_nodes[0] && m_nodes[1])
        m_nodeDeltaDis = std::fabs(m_nodes[0]->GetRect()->anchoredPosition().y -
                                   m_nodes[1]->GetRect()->anchoredPosition().y);
    return std::max(m_nodeDeltaDis, 0.0f);
}

// Searches the working order, so the row found is the one now standing at that rank. Null when no
// row holds it.
FakeLeaderboardNode* UIFakeLeaderboard::GetNodeByRank(int rank) const {
    for (const Ref<FakeLeaderboardNode>& n : m_list)
        if (n && n->GetRank() == rank) return n.get();
    return nullptr;
}

// Positive places climb and negative ones drop, so a loss costs five places with no random draw.
// This is only the wish: OnScroll cuts it off at first place.
int UIFakeLeaderboard::DrawPlacesToGain() const {
    if (m_score < 0) return -5;
    switch (m_starNumber) {
        case 0:
            return 7 + Random::Range(0, 5);
        case 1:
            return 17 + Random::Range(0, 5);
        case 2:
            return 35 + Random::Range(0, 5);
        default:
            return 55 + Random::Range(0, 10);
    }
}

void UIFakeLeaderboard::SetScoreText(float money) {
    SetText(m_scoreNumberText, Money(money));
}

// ---- per frame and buttons -------------------------------------------------------------------

void UIFakeLeaderboard::OnFrame() {
    UIPage::OnFrame();
    const StarCollectHandler* collect = StarCollectHandler::I();
    // The prompt waits until Next is up and no star is flying. The flag is cleared before the
    // call, so one request is tried once.
    if (m_reviewDue && m_nextButton && m_nextButton->activeSelf() &&
        !(collect && collect->IsCollecting())) {
        m_reviewDue = false;
        if (ZevInAppReview* review = ZevInAppReview::Instance()) review->ShowReview();
    }
    if (!m_starFillHandler) return;
    for (int i = 0; i < 3; ++i) {
        if (m_fillStars[i] || !m_starFillHandler->IsStarFill(i)) continue;
        // Set even when no handler is there to take the star, so a full bar is dealt with once per
        // showing.
        m_fillStars[i] = true;
        if (StarCollectHandler* stars = StarCollectHandler::I())
            stars->AddStar(m_starFillHandler->GetStarFill(i), 0.0f);
    }
}

void UIFakeLeaderboard::OnButtonClicked(Button& button) {
    UIPage::OnButtonClicked(button);
    if (IsName(button, "NextButton")) {
        Enable(false);
        LevelManager::Load();
    }
}

// Busy while Next is hidden or a star is still flying. Without a Next button only the stars count,
// and a disabled page is not busy.
bool UIFakeLeaderboard::IsPlayingOut() const {
    const StarCollectHandler* collect = StarCollectHandler::I();
    return IsEnabled() &&
           ((m_nextButton && !m_nextButton->activeSelf()) || (collect && collect->IsCollecting()));
}

// ---- routines --------------------------------------------------------------------------------

Routine UIFakeLeaderboard::OnScroll() {
    // The order from here: wait for the slide-in, lift the overlay, fix the new rank, scroll while
    // the money counts, settle the overlay, show Next.
    co_await EndOfFrame();
    co_await EndOfFrame();
    // The bar has only just started sliding in here, so this normally waits no frame at all.
    while (m_barMoveHelper && m_barMoveHelper->IsFinished()) co_await NextFrame();
    co_await Seconds(1.25);

    // The overlay lifts off the list; someone else takes the row it leaves, so the list scrolls
    // on without a hole in it. The player of the row out of sight that is recycled first
    // (bottom when climbing, top when dropping) stands in: it is seen only once, and the seeded
    // draws stay as they were.
    if (FakeLeaderboardNode* left = m_playerNodeInList.get(); left && m_list.size() >= 2) {
        const FakeLeaderboardNode* spare = (m_score >= 0 ? m_list.back() : m_list.front()).get();
        left->SetRank(left->GetRank(), false);
        if (spare && spare != left) left->SetUserOf(*spare);
    }
    if (m_playerNode) {
        for (float t = 0.0f;;) {
            t += 2.0f * Time::deltaTime();
            // t gains 2 a second, so the swell to 1.2 takes about half a second. The settling at
            // the end starts from that same 1.2.
            m_playerNode->GetRect()->SetLocalScale(Vector3(1.0f + 0.2f * Zev::Math::SmoothStep(t)));
            if (t >= 1.0f) break;
            co_await NextFrame();
        }
    }
    co_await Seconds(0.5);

    int places = DrawPlacesToGain();
    co_await NextFrame();

    // Never above the first place.
    m_newRank = std::max(0, m_startRank - places);
    // Taken again after the cut-off: from rank 3 a draw of 7 ends at rank 0, so places becomes 3.
    // Scroll distance, speed and count time all rest on the real number.
    places = m_startRank - m_newRank;
    // Stored before the animation, so a page closed halfway keeps the new rank, and OnCountScore
    // can read it back for its last text.
    FakeRSManager::SetRank(m_newRank);
    // The scroll also takes a tenth of a second per place, so 17 places run 1.7 s in both.
    // OnCountScore lasts at least 1 s, so over 5 places it outlasts the 0.5 s scroll.
    StartRoutine(OnCountScore(std::abs(places) / 10.0f));

    const float d = GetNodeDistance();
    if (m_listHolder) {
        const Vector2 from = m_listHolder->anchoredPosition();
        // A climb slides the holder down, bringing better ranks in from above; negative places
        // slide it up.
        const Vector2 to = from - Vector2(0.0f, places * d);
        for (float t = 0.0f;;) {
            // A player already in first place can gain nothing, so places is 0; jumping to 1
            // avoids dividing by it.
            t = places != 0 ? std::min(1.0f, t + Time::deltaTime() * 10.0f / std::abs(places))
                            : 1.0f;
            m_listHolder->SetAnchoredPosition(from + (to - from) * Zev::Math::SmoothStep(t));
            // The overlay shows the rank of the row under it, so no row in sight shows its rank.
            if (m_playerNode && d > 0.0f) {
                // Rows passed so far, negative on a drop. From rank 20, a shift of 3.4 rows rounds
                // to 3 and gives rank 17.
                const float rows = (from.y - m_listHolder->anchoredPosition().y) / d;
                SetText(m_playerNode->m_numberText,
                        FakeLeaderboardNode::NumberText(m_startRank -
                                                        static_cast<int>(std::lround(rows))));
            }
            // Every row that crossed its marker changes ends; at the list's own pace that is at
            // most one a frame, a hurried climb moves several rows a frame.
            bool atTop = false;
            for (size_t moved = 0; moved < m_list.size(); ++moved)
                if (places >= 0 && m_listMarker && m_list.size() >= 2) {
                    FakeLeaderboardNode* top = m_list.front().get();
                    // The bottom row is needed above only once the top row has sunk to the marker.
                    if (top->GetRect()->position().y > m_listMarker->position().y) break;
                    // Rank 0 is first place, so no row may be put above it.
                    if (top->GetRank() == 0) {
                        atTop = true;
                        break;
                    }
                    Ref<FakeLeaderboardNode> row = m_list.back();
                    m_list.pop_back();
                    // Placed against the current top row rather than a fixed slot, so the spacing
                    // stays d however far a frame overshoots the marker.
                    row->GetRect()->SetAnchoredPosition(top->GetRect()->anchoredPosition() +
                                                        Vector2(0.0f, d));
                    row->SetRank(top->GetRank() - 1, false);
                    row->SetUser(GetRandomAndRemoveUser());
                    row->gameObject()->SetActive(true);
                    m_list.insert(m_list.begin(), row);
                } else if (places < 0 && m_listEndMarker && m_list.size() >= 2) {
                    // The mirror case for a loss: once the bottom row has risen to the end marker,
                    // the top row goes beneath it with the next rank. Nothing stops this direction
                    // early.
                    FakeLeaderboardNode* bottom = m_list.back().get();
                    if (bottom->GetRect()->position().y < m_listEndMarker->position().y) break;
                    Ref<FakeLeaderboardNode> row = m_list.front();
                    m_list.erase(m_list.begin());
                    row->GetRect()->SetAnchoredPosition(bottom->GetRect()->anchoredPosition() -
                                                        Vector2(0.0f, d));
                    row->SetRank(bottom->GetRank() + 1, false);
                    row->SetUser(GetRandomAndRemoveUser());
                    row->gameObject()->SetActive(true);
                    m_list.push_back(row);
                } else {
                    break;
                }
            if (atTop) {
                // The scroll may stop here with t below 1 and the holder short of its goal. That
                // does no harm to the landing, which looks up its row by rank and not by distance.
                co_await Seconds(0.15);
                break;
            }
            co_await NextFrame();
            if (t >= 1.0f) break;
        }
    }

    co_await Seconds(0.1);
    // Found before MoveRankDown raises the ranks; afterwards this row would no longer answer to
    // m_newRank.
    Ref<FakeLeaderboardNode> target = GetNodeByRank(m_newRank);
    if (m_playerNode) m_playerNode->SetRank(m_newRank, true);
    StartRoutine(MoveRankDown(target));

    // The overlay settles where the row of its new rank stands now; MoveRankDown opens the gap.
    if (m_playerNode) {
        RectTransform* overlay = m_playerNode->GetRect();
        const Vector3 from = overlay->position();
        // With no row at the new rank the overlay stays where it is and only shrinks back.
        const Vector3 to = target ? target->GetRect()->position() : from;
        for (float t = 0.0f;;) {
            // This takes a third of a second, while MoveRankDown waits 0.25 s before it shifts the
            // rows, so the gap starts to open just before the overlay has landed.
            t = std::min(1.0f, t + 3.0f * Time::deltaTime());
            const float s = Zev::Math::SmoothStep(t);
            overlay->SetPosition(from + (to - from) * s);
            overlay->SetLocalScale(Vector3(1.2f - 0.2f * s));
            if (t >= 1.0f) break;
            co_await NextFrame();
        }
    }

    // From here IsPlayingOut depends on flying stars alone, and OnFrame may show a review that is
    // due.
    if (m_nextButton) m_nextButton->SetActive(true);
    co_await Seconds(0.25);
}

// Opens a gap at startNode's place by pushing that row and those ranked below it down one row. At
// rank 0, or without a row, the list stays as it is.
Routine UIFakeLeaderboard::MoveRankDown(Ref<FakeLeaderboardNode> startNode) {
    if (!startNode || startNode->GetRank() == 0) co_return;
    co_await Seconds(0.25);
    // The row can be destroyed during the wait, so it is checked again before its rank and
    // position are read.
    if (!startNode) co_return;
    const int startRank = startNode->GetRank();
    const Vector2 startPos = startNode->GetRect()->anchoredPosition();
    std::vector<Ref<FakeLeaderboardNode>> moving;
    for (const Ref<FakeLeaderboardNode>& n : m_list)
        if (n && n->GetRank() >= startRank) {
            n->IncreaseRank(false);
            moving.push_back(n);
        }
    const float d = GetNodeDistance();
    for (float t = 0.0f;;) {
        t = std::min(1.0f, t + 2.0f * Time::deltaTime());
        const float s = Zev::Math::SmoothStep(t);
        // Row i goes from i to i + 1 distances below startPos: with d = 100 the third row moves
        // from 200 to 300. This relies on m_list running from top to bottom, which makes startNode
        // the first entry. A destroyed row is skipped but keeps its index, so the others hold
        // their places.
        for (size_t i = 0; i < moving.size(); ++i)
            if (moving[i])
                moving[i]->GetRect()->SetAnchoredPosition(
                    startPos - Vector2(0.0f, (static_cast<float>(i) + s) * d));
        if (t >= 1.0f) break;
        co_await NextFrame();
    }
}

Routine UIFakeLeaderboard::OnCountScore(float countTime) {
    // The floor of one second also keeps the speeds below from dividing by zero when no place
    // changed.
    const float total = std::max(countTime, 1.0f);
    if (m_starFillHandler) m_starFillHandler->ResetMe();
    const float from = static_cast<float>(m_startRank), to = static_cast<float>(m_newRank);
    // A score of 50 with a climb from rank 40 to 5 over 3.5 s gives about 14.3 in money and 10
    // places a second. A loss makes both speeds negative.
    const float moneySpeed = m_score / total, rankSpeed = (from - to) / total;
    float money = 0.0f, shownRank = from;
    int wholeRank = m_startRank;
    for (float timer = 0.0f; timer < total;) {
        co_await NextFrame();
        const float dt = Time::deltaTime();
        timer += dt;
        money += moneySpeed * dt;
        // Held at the final rank from whichever side it comes, so a long frame cannot carry it
        // past.
        shownRank = from > to ? std::max(to, shownRank - rankSpeed * dt)
                              : std::min(to, shownRank - rankSpeed * dt);
        // shownRank only times the ticks; OnScroll writes the number itself. Several ranks crossed
        // in one frame make a single tick.
        if (static_cast<int>(shownRank) != wholeRank) {
            wholeRank = static_cast<int>(shownRank);
            UserData::Haptic(HapticType::LightImpact);
            Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::CLIMB_SOUND, 1.0f, CLIMB_GAP);
        }
        // A loss counts down from 0, so its end test is turned round.
        const bool done = m_score >= 0 ? money >= m_score : money <= m_score;
        if (!done && m_score != 0)
            Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::EARN_SOUND, 1.0f,
                                          MoneyCounter::TICK_GAP);
        if (done) money = static_cast<float>(m_score);
        // A bar that becomes full here is seen by OnFrame, which then sends its star.
        if (m_starFillHandler) m_starFillHandler->SetMoneyEarned(static_cast<int>(money), m_score);
        SetScoreText(money);
        if (m_playerNode)
            SetText(m_playerNode->m_scoreText, Money(static_cast<double>(m_oldTotalScore) + money));
        if (done) break;
    }
    // The timer can end the loop with rounding leaving money just short of the score, so the exact
    // amounts are written once more; otherwise the last bar could stay unfilled.
    if (m_starFillHandler) m_starFillHandler->SetMoneyEarned(m_score, m_score);
    SetScoreText(static_cast<float>(m_score));
    if (m_playerNode) {
        LevelManager* lm = LevelManager::I();
        // Without a level manager the total is rebuilt from the old one, in double so that adding
        // the score cannot overflow an int.
        const double now = lm ? static_cast<double>(lm->GetTotalCash())
                              : static_cast<double>(m_oldTotalScore) + m_score;
        SetText(m_playerNode->m_scoreText, Money(now));
        SetText(m_playerNode->m_numberText,
                FakeLeaderboardNode::NumberText(FakeRSManager::GetRank()));
    }
}
