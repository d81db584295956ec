#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/SimData.h"

/// The numbers of a balancing run, computed once from its rows: the figures per strategy and in
/// total, outcome shares by level, the distributions of money and stars per trade (the stars
/// credited, a doubled reward's extra included, so they add up to what players got), rank and
/// collection value over the trades, and VIP against normal trades. The page, the charts and the
/// terminal table all read these, so they can never disagree. Everything is ordered (levels and
/// trade numbers ascending), so the same run gives the same
/// figures byte for byte. Strategies come in the order the run's settings list them.
namespace sim {

/// Trades by outcome, in the order win, draw, loss, cancel.
struct Outcomes {
    static constexpr std::array<const char*, 4> kNames = {"win", "draw", "loss", "cancel"};
    std::array<int64_t, 4> count{};

    int64_t Total() const { return count[0] + count[1] + count[2] + count[3]; }
    /// Shares in tenths of a percent that add up to exactly 1000 (the largest remainders get the
    /// rounding), so the shares shown always sum to 100 %; all zero when there are no trades.
    std::array<int, 4> Permille() const;
    /// Counts one trade by its outcome text; an unknown text counts nowhere.
    void Add(const std::string& outcome);
};

/// The q-quantile of sorted values (not empty), read at position q·(n−1), interpolating
/// linearly between the two order statistics around it.
double Quantile(const std::vector<double>& sorted, double q);

/// Lower quartile, median and upper quartile. The q-quantile of n sorted values is read at
/// position q·(n−1), interpolating linearly between the two order statistics around it.
struct Quartiles {
    double q1 = 0, median = 0, q3 = 0;
    /// The quartiles of values (not empty).
    static Quartiles Of(std::vector<double> values);
};

/// The figures of one strategy, or of the whole run.
struct GroupFigures {
    std::string name;
    int players = 0, failed = 0;
    int64_t trades = 0, vipTrades = 0, doubledTrades = 0;
    Outcomes outcomes;
    double meanEarned = 0, meanStars = 0;  // per trade; the stars credited (paid)
    // Over the players that finished; none when no player did.
    std::optional<double> finalMedianRank, finalMedianValue, meanUnlocked;

    double VipShare() const { return trades ? double(vipTrades) / double(trades) : 0.0; }
    double DoubledShare() const { return trades ? double(doubledTrades) / double(trades) : 0.0; }
};

/// Quartiles across the players of one trade number.
struct TradeBand {
    int trade = 0;
    int players = 0;
    Quartiles q;
};

/// Equal-width bins: bin i counts values in [lo + i·width, lo + (i+1)·width), except that the
/// first also counts the `below` values under it and the last the `above` values over it.
struct Bins {
    int64_t lo = 0, width = 1;
    std::vector<int64_t> counts;
    int64_t below = 0, above = 0;
};

/// Outcomes and money of one kind of trade (VIP or normal).
struct TradeKind {
    Outcomes outcomes;
    int64_t trades = 0;
    double meanEarned = 0;
};

struct SimFigures {
    std::vector<GroupFigures> strategies;  // in the settings' list order, then as they appear
    GroupFigures total;
    std::vector<std::pair<int, Outcomes>> byLevel;  // ascending level
    Bins earned;                                    // money earned per trade; empty counts: none
    std::vector<int64_t> starsPerTrade;             // [stars credited] -> trades
    std::vector<TradeBand> rank, value;             // ascending trade number
    TradeKind vip, normal;
    std::vector<PlayerRow> failedPlayers;  // in player order

    static SimFigures Of(const Run& run);
};

}  // namespace sim
