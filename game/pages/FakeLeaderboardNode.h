#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/pages/UIFakeLeaderboard.h"

class Image;
class RectTransform;
class ZevText;

/// One row of the leaderboard: "#number", flag, name and score. The player's own row reads
/// "YOU!" without a flag and shows the collection's value; the others show an invented player.
class FakeLeaderboardNode : public Component {
    DW_COMPONENT(FakeLeaderboardNode, Component)
public:
    /// 0-based; shown as rank + 1.
    int m_rank = 0;
    Ref<Image> m_flagImage;
    Ref<ZevText> m_numberText, m_nameText, m_scoreText;

    /// Its rect transform (fetched on first use).
    RectTransform* GetRect();
    /// Sets the rank; the player's row also takes "YOU!" and the collection's value, another
    /// row loses its name and score until SetUser.
    void SetRank(int rank, bool isPlayer);
    /// One place further down.
    void IncreaseRank(bool isPlayer);
    int GetRank() const { return m_rank; }
    /// Shows an invented player: flag and name.
    void SetUser(const UIFakeLeaderboard::User& user);
    /// Shows the invented player another row shows (no draw from the random source).
    void SetUserOf(const FakeLeaderboardNode& other);
    /// "#" and the 1-based number of a 0-based rank.
    static std::string NumberText(int rank);

private:
    void ShowAs(bool isPlayer);
    Ref<RectTransform> m_rectTM;
};
