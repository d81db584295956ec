#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Sprite;

/// The invented players' countries: seven flags with their first-name tables, and the player's
/// stored rank and score among them. Nothing here is shared with anyone: the rank is one number
/// in the preference store.
class FakeRSManager : public Component {
    DW_COMPONENT(FakeRSManager, Component)
public:
    /// A country: its id (0 US to 6 Switzerland) and its flag.
    struct User {
        int m_id = 0;
        std::shared_ptr<Sprite> m_icon;
    };

    /// The player's rank, 0-based (rank 0 is shown as number 1); default 15000.
    static constexpr const char* RANK_NUMBER = "FAKE_LEADERBOARD_RANK_NUMBER";
    /// A total score kept beside the rank; nothing in the game reads it.
    static constexpr const char* TOTAL_SCORE = "FAKE_LEADERBOARD_TOTAL_SCORE";
    static constexpr int DEFAULT_RANK = 15000;
    static constexpr int COUNTRY_COUNT = 7;

    User m_us, m_france, m_japan, m_german, m_sweden, m_vietnam, m_switzerland;

    static const std::vector<std::string> _USNames;
    static const std::vector<std::string> _FranceNames;
    static const std::vector<std::string> _JapanNames;
    static const std::vector<std::string> _GermanNames;
    static const std::vector<std::string> _SwedenNames;
    static const std::vector<std::string> _VietnameseNames;
    static const std::vector<std::string> _SwissNames;

    /// The country entry of an id; the US one for an id outside 0 to 6.
    const User& GetUser(int id) const;
    /// The name table of an id; the US one for an id outside 0 to 6.
    static const std::vector<std::string>& GetNames(int id);
    /// A name of the country not yet in `nameList`, added there; "" when the table is used up.
    /// The walk starts at a random entry and wraps once round the table.
    static std::string GetRandomName(int id, std::vector<std::string>& nameList);
    /// A country id drawn uniformly from 0 to 6.
    static int GetRandomCountry();

    /// The stored rank (15000 when none is stored; a negative one is set right to 0).
    static int GetRank();
    /// Stores the rank; always true.
    static bool SetRank(int rank);
    static int GetTotalScore();
    static void SetTotalScore(int score);
    static void AddTotalScore(int add);
};
