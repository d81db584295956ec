#pragma once
#include <optional>
#include <string>
#include <vector>

/// How the autoplay player trades. Fair is the default player; the others lean one way so a
/// balancing run can compare what the game does to different players.
namespace sim {

enum class Strategy {
    Fair,      // offers and accepts by the money factor, now and then walks away
    Greedy,    // one cheap toy and no more; accepts only a gain, else asks for more
    Generous,  // adds toys readily and accepts most deals
    Random,    // any legal move, uniformly
    Stingy,    // plays like fair but walks away often
    Shopper,   // plays like fair, visits the shop before every trade and spends its stars there
};

/// Every strategy, in the order a run lists them by default.
const std::vector<Strategy>& AllStrategies();
/// The strategy's name as typed on the command line ("greedy").
const char* StrategyName(Strategy s);
/// The strategy of that name, or nothing.
std::optional<Strategy> StrategyNamed(const std::string& name);
/// Every name, comma separated, for error messages and help.
std::string StrategyNames();
/// Reads a comma-separated list of names ("greedy,fair") into `out`; nothing when every name
/// is known, else the first that is not.
std::optional<std::string> ReadStrategyList(const std::string& text, std::vector<Strategy>& out);
/// The names of a list, comma separated ("greedy,fair").
std::string StrategyList(const std::vector<Strategy>& list);

}  // namespace sim
