/*
 * Supplies invented players with country flags and first names, and keeps the player's own rank
 * and total score in the preference store. One country id picks both the flag entry and the name
 * table, so the two switches must map the ids alike. Drawing a name keeps no state here:
 * uniqueness lives in the list the caller passes in and gets back extended. Rank and score are
 * read from the store on each call, so there is no second copy to keep in step.
 */
#include "game/pages/FakeRSManager.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/RandomSource.h"
#include "engine/prefs/Prefs.h"

// Jacob and Ethan each stand here twice, so the 34 entries give 32 different names; the second
// entry is skipped once the name is in the caller's list.
const std::vector<std::string> FakeRSManager::_USNames = {
    "James",   "John",       "Robert", "Michael",  "William", "David", "Richard",
    "Joseph",  "Charles",    "Thomas", "Noah",     "Jacob",   "Ethan", "Alexander",
    "Daniel",  "Jacob",      "Ethan",  "Emma",     "Amara",   "Kali",  "Arielle",
    "Emersyn", "Alessandra", "Fatima", "Catalina", "Ember",   "Ronan", "Karson",
    "Cohen",   "Conor",      "Angelo", "Laura",    "Juniper", "Aspen"};
const std::vector<std::string> FakeRSManager::_FranceNames = {
    "Lou",   "Manon", "Lola",    "Agathe", "Liam",  "Ethan",  "Paul",  "Nathan", "Gabin",
    "Sacha", "Tom",   "Mohamed", "Aaron",  "Sofia", "Olivia", "Clara", "Elena",  "Victoire"};
const std::vector<std::string> FakeRSManager::_JapanNames = {
    "Haruto", "Riku",   "Haru", "Hinata", "Kaito", "Asahi",  "Sora", "Reo", "Yuuto",
    "Touma",  "Itsuki", "Hana", "Himari", "Akari", "Ichika", "Yui",  "Aoi", "Niko"};
const std::vector<std::string> FakeRSManager::_GermanNames = {
    "Ben",   "Paul", "Jonas", "Elias", "Leon",   "Finn",  "Noah", "Louis",  "Luke",
    "Felix", "Luca", "Mia",   "Henri", "Hannah", "Sofia", "Leah", "Leonie", "Amelie"};
const std::vector<std::string> FakeRSManager::_SwedenNames = {
    "Oscar", "Lucas", "Jonas", "Hugo", "Alice",  "Ebba", "Lilly",  "Astrid", "Saga",
    "Freja", "Wilma", "Karl",  "Lars", "Anders", "Per",  "Mikael", "Olof",   "Jan"};
const std::vector<std::string> FakeRSManager::_VietnameseNames = {
    "An",  "Nguyen", "Phuong", "Hang", "Bau", "Duc",   "Nhan",  "Viet", "Hoa",
    "Hop", "Du",     "Binh",   "Nam",  "Tam", "Giang", "Quang", "Que",  "Quoc"};
const std::vector<std::string> FakeRSManager::_SwissNames = {
    "Julie",  "Michelle", "Gaelle",  "Marie",  "Delphine", "Jessica", "Selina", "Morgane", "Colin",
    "Patrik", "Jorim",    "Bastien", "Marwan", "Sako",     "Reto",    "Dennis", "Ashvin",  "Saiji"};

const FakeRSManager::User& FakeRSManager::GetUser(int id) const {
    switch (id) {
        case 1:
            return m_france;
        case 2:
            return m_japan;
        case 3:
            return m_german;
        case 4:
            return m_sweden;
        case 5:
            return m_vietnam;
        case 6:
            return m_switzerland;
        // Id 0 lands here together with the ids out of range, so every int yields an entry.
        default:
            return m_us;
    }
}

const std::vector<std::string>& FakeRSManager::GetNames(int id) {
    switch (id) {
        case 1:
            return _FranceNames;
        case 2:
            return _JapanNames;
        case 3:
            return _GermanNames;
        case 4:
            return _SwedenNames;
        case 5:
            return _VietnameseNames;
        case 6:
            return _SwissNames;
        default:
            return _USNames;
    }
}

// The list may span several countries: an Ethan taken from the US table also rules out the French
// one.
std::string FakeRSManager::GetRandomName(int id, std::vector<std::string>& nameList) {
    const std::vector<std::string>& names = GetNames(id);
    // No table is empty, so the remainder is defined. In the 34-entry US table a draw of 101
    // starts at index 33 and, if that name is taken, goes on at index 0.
    const size_t start = static_cast<size_t>(Random::Range(0, 1000000)) % names.size();
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[(start + i) % names.size()];
        if (std::find(nameList.begin(), nameList.end(), name) != nameList.end()) continue;
        nameList.push_back(name);
        return name;
    }
    return "";
}

int FakeRSManager::GetRandomCountry() {
    return Random::Range(0, COUNTRY_COUNT);
}

int FakeRSManager::GetRank() {
    // The game never stores a rank below 0; one read from a damaged store is set right once, so
    // the rows laid out above the player never fall before the first.
    const int rank = Prefs::GetInt(RANK_NUMBER, DEFAULT_RANK);
    if (rank >= 0) return rank;
    Debug::LogWarning(
        fmt::format("stored {} was {}, which cannot be; it is now 0", RANK_NUMBER, rank));
    SetRank(0);
    return 0;
}

// Stores the number unchecked: a caller has to keep it at 0 or above, or the next GetRank logs a
// warning and resets it.
bool FakeRSManager::SetRank(int rank) {
    Prefs::SetInt(RANK_NUMBER, rank);
    return true;
}

int FakeRSManager::GetTotalScore() {
    return Prefs::GetInt(TOTAL_SCORE, 0);
}

void FakeRSManager::SetTotalScore(int score) {
    Prefs::SetInt(TOTAL_SCORE, score);
}

void FakeRSManager::AddTotalScore(int add) {
    // A sum past the ends of int stops there instead of wrapping.
    const long long sum = static_cast<long long>(GetTotalScore()) + add;
    // A stored 2147483640 plus 10 is summed in 64 bits as 2147483650 and stored as 2147483647.
    SetTotalScore(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}
