/*
 * Turns strategies into names and back, singly or as comma-separated lists. The name look-up and
 * the help text both walk the list in AllStrategies, so a strategy missing there cannot be chosen
 * by name.
 */
#include "app/sim/Strategy.h"

#include <algorithm>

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
    return "fair";
}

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

// On an unknown name `out` keeps the strategies read before it.
std::optional<std::string> ReadStrategyList(const std::string& text, std::vector<Strategy>& out) {
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        // The last name has no comma after it, so npos is cut to the text's size and the next
        // start lies past the end. "greedy,fair" has length 11: the starts are 0, 7 and 12. Empty
        // text or a trailing comma gives an empty name, returned as unknown.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, comma - start);
        const auto s = StrategyNamed(name);
        if (!s) return name;
        out.push_back(*s);
        start = comma + 1;
    }
    return std::nullopt;
}

std::string StrategyList(const std::vector<Strategy>& list) {
    std::string out;
    for (Strategy s : list) out += (out.empty() ? "" : ",") + std::string(StrategyName(s));
    return out;
}

}  // namespace sim
