/*
 * Ties each Strategy value to its command-line name. AllStrategies is the one list that both the
 * lookup and the joined text walk, so a new value needs an entry there as well as a case in
 * StrategyName; otherwise StrategyNamed can't find it.
 */
#include "app/sim/Strategy.h"

namespace sim {

const std::vector<Strategy>& AllStrategies() {
    static const std::vector<Strategy> all = {Strategy::Greedy,   Strategy::Fair,
                                              Strategy::Generous, Strategy::Random,
                                              Strategy::Stingy,   Strategy::Shopper};
    return all;
}

const char* StrategyName(Strategy s) {
    switch (s) {
        case Strategy::Fair:
            return "fair";
        case Strategy::Greedy:
            return "greedy";
        case Strategy::Generous:
            return "generous";
        case Strategy::Random:
            return "random";
        case Strategy::Stingy:
            return "stingy";
        case Strategy::Shopper:
            return "shopper";
    }
    // Reached only by a value that is none of the enum's named ones.
    return "fair";
}

// The match is exact, including case.
std::optional<Strategy> StrategyNamed(const std::string& name) {
    for (Strategy s : AllStrategies())
        if (name == StrategyName(s)) return s;
    return std::nullopt;
}

std::string StrategyNames() {
    std::string out;
    for (Strategy s : AllStrategies())
        out += (out.empty() ? "" : ", ") + std::string(StrategyName(s));
    return out;
}

}  // namespace sim
