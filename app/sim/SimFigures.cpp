#include "app/sim/SimFigures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "engine/core/Assert.h"

namespace sim {
namespace {

// What a group gathers row by row before its figures are read off.
struct Sums {
    int64_t earned = 0, stars = 0;
    std::vector<double> ranks, values;  // of the players that finished
    double unlocked = 0;
};

// Rounds towards minus infinity where plain division rounds towards zero: -7 / 20 gives 0, this
// gives -1. BinsOf needs that so the first bin starts at or below a negative minimum.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// The smallest of 1, 2, 5, 10, 20, 50 ... that is at least `atLeast`: bin edges a reader can add.
int64_t RoundWidth(int64_t atLeast) {
    // Starting from 1 means the width is never zero, even when all values are equal.
    for (int64_t power = 1;; power *= 10)
        for (int64_t m : {1, 2, 5})
            if (m * power >= atLeast) return m * power;
}

// The value at quantile q of sorted values, read at position q·(n−1) rounded down.
int64_t At(const std::vector<int64_t>& sorted, double q) {
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
}

// Bins chosen from the data: a round width near Freedman and Diaconis's 2·IQR/n^(1/3), over
// the 1st to the 99th percentile, with the few trades outside counted in the end bins (so one
// freak trade cannot squeeze all the others into one bar), and never more than about 60 bins.
Bins BinsOf(std::vector<int64_t> values) {
    Bins bins;
    if (values.empty()) return bins;
    std::sort(values.begin(), values.end());
    const int64_t lo = At(values, 0.01), hi = At(values, 0.99);
    const double iqr = static_cast<double>(At(values, 0.75) - At(values, 0.25));
    const double fd = 2 * iqr / std::cbrt(static_cast<double>(values.size()));
    constexpr int64_t kMostBins = 60, kFewestBins = 10;
    const int64_t span = hi - lo;
    const auto atLeast = std::max<int64_t>(
        {1, static_cast<int64_t>(std::ceil(fd)), (span + kMostBins - 1) / kMostBins});
    bins.width = RoundWidth(std::min(atLeast, std::max<int64_t>(1, span / kFewestBins)));
    bins.lo = FloorDiv(lo, bins.width) * bins.width;
    bins.counts.assign(static_cast<size_t>((hi - bins.lo) / bins.width + 1), 0);
    for (int64_t v : values) {
        if (v < bins.lo) ++bins.below;
        if (v > hi) ++bins.above;
        const int64_t i = std::clamp<int64_t>((v - bins.lo) / bins.width, 0,
                                              static_cast<int64_t>(bins.counts.size()) - 1);
        ++bins.counts[static_cast<size_t>(v < bins.lo ? 0 : i)];
    }
    return bins;
}

std::vector<TradeBand> BandsOf(const std::map<int, std::vector<double>>& byTrade) {
    std::vector<TradeBand> bands;
    bands.reserve(byTrade.size());
    for (const auto& [trade, values] : byTrade)
        bands.push_back({trade, static_cast<int>(values.size()), Quartiles::Of(values)});
    return bands;
}

// Groups without trades keep zero means, and those without a finished player keep empty optionals.
// Ranks and values are filled together, so testing one covers both.
void Finish(GroupFigures& g, const Sums& s) {
    if (g.trades) {
        g.meanEarned = static_cast<double>(s.earned) / static_cast<double>(g.trades);
        g.meanStars = static_cast<double>(s.stars) / static_cast<double>(g.trades);
    }
    if (!s.ranks.empty()) {
        g.finalMedianRank = Quartiles::Of(s.ranks).median;
        g.finalMedianValue = Quartiles::Of(s.values).median;
        g.meanUnlocked = s.unlocked / static_cast<double>(s.ranks.size());
    }
}

}  // namespace

std::array<int, 4> Outcomes::Permille() const {
    std::array<int, 4> out{};
    const int64_t total = Total();
    if (total == 0) return out;
    std::array<int64_t, 4> remainder{};
    int given = 0;
    // Counts 1, 1, 1, 0 give 333 each with remainder 1, which adds up to 999; the missing one goes
    // to the first, giving 334, 333, 333, 0.
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<int>(count[i] * 1000 / total);
        remainder[i] = count[i] * 1000 % total;
        given += out[i];
    }
    // The tenths rounding dropped go to the largest remainders, the earlier outcome on a tie.
    std::array<size_t, 4> order{};
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return remainder[a] > remainder[b]; });
    // Fewer than four units can be missing, as each remainder is below the total, so the index
    // stays within `order`.
    for (int k = 0; k < 1000 - given; ++k) ++out[order[static_cast<size_t>(k)]];
    return out;
}

void Outcomes::Add(const std::string& outcome) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (outcome == kNames[i]) ++count[i];
}

double Quantile(const std::vector<double>& sorted, double q) {
    DW_ASSERT(!sorted.empty(), "a quantile needs at least one value");
    if (sorted.empty()) return 0;
    const double pos = q * static_cast<double>(sorted.size() - 1);
    const auto i = static_cast<size_t>(std::floor(pos));
    if (i + 1 >= sorted.size()) return sorted[i];
    return sorted[i] + (sorted[i + 1] - sorted[i]) * (pos - static_cast<double>(i));
}

Quartiles Quartiles::Of(std::vector<double> values) {
    DW_ASSERT(!values.empty(), "quartiles need at least one value");
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {Quantile(values, 0.25), Quantile(values, 0.5), Quantile(values, 0.75)};
}

SimFigures SimFigures::Of(const Run& run) {
    SimFigures f;
    f.total.name = "all";
    std::map<std::string, size_t> index;  // strategy -> its place in f.strategies and sums
    std::vector<Sums> sums;
    Sums totalSums;
    // The strategies in the order the run lists them; any others as they first appear.
    for (const auto& [key, list] : run.settings) {
        if (key != "strategies") continue;
        for (size_t start = 0; start < list.size();) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string name = list.substr(start, comma - start);
            if (index.emplace(name, f.strategies.size()).second) {
                f.strategies.push_back({.name = name});
                sums.emplace_back();
            }
            start = comma + 1;
        }
    }
    // A row counts in its strategy and in the total.
    const auto groupsOf = [&](const std::string& strategy) {
        const auto [it, added] = index.emplace(strategy, f.strategies.size());
        if (added) {
            f.strategies.push_back({.name = strategy});
            sums.emplace_back();
        }
        return std::array{std::pair{&f.strategies[it->second], &sums[it->second]},
                          std::pair{&f.total, &totalSums}};
    };

    for (const PlayerRow& p : run.players) {
        for (auto [g, s] : groupsOf(p.strategy)) {
            ++g->players;
            if (p.failed) {
                ++g->failed;
                continue;
            }
            s->ranks.push_back(p.rank);
            s->values.push_back(static_cast<double>(p.value));
            s->unlocked += p.unlocked;
        }
        if (p.failed) f.failedPlayers.push_back(p);
    }

    std::map<int, Outcomes> byLevel;
    std::map<int, std::vector<double>> rankByTrade, valueByTrade;
    std::vector<int64_t> earned;
    int64_t vipEarned = 0, normalEarned = 0;
    for (const TradeRow& t : run.trades) {
        for (auto [g, s] : groupsOf(t.strategy)) {
            ++g->trades;
            g->vipTrades += t.vip ? 1 : 0;
            g->doubledTrades += t.doubled ? 1 : 0;
            g->outcomes.Add(t.outcome);
            s->earned += t.earned;
            s->stars += t.paid;
        }
        byLevel[t.level].Add(t.outcome);
        earned.push_back(t.earned);
        const auto stars = static_cast<size_t>(std::max(0, t.paid));
        if (f.starsPerTrade.size() <= stars) f.starsPerTrade.resize(stars + 1, 0);
        ++f.starsPerTrade[stars];
        rankByTrade[t.trade].push_back(t.rank);
        valueByTrade[t.trade].push_back(static_cast<double>(t.value));
        TradeKind& kind = t.vip ? f.vip : f.normal;
        kind.outcomes.Add(t.outcome);
        ++kind.trades;
        (t.vip ? vipEarned : normalEarned) += t.earned;
    }

    for (size_t i = 0; i < f.strategies.size(); ++i) Finish(f.strategies[i], sums[i]);
    // A listed strategy no player of this run played (a slice of few seeds) has no row.
    std::erase_if(f.strategies, [](const GroupFigures& g) { return g.players == 0 && !g.trades; });
    Finish(f.total, totalSums);
    f.byLevel.assign(byLevel.begin(), byLevel.end());
    f.earned = BinsOf(earned);
    f.rank = BandsOf(rankByTrade);
    f.value = BandsOf(valueByTrade);
    for (auto [kind, money] : {std::pair{&f.vip, vipEarned}, std::pair{&f.normal, normalEarned}})
        if (kind->trades)
            kind->meanEarned = static_cast<double>(money) / static_cast<double>(kind->trades);
    return f;
}

}  // namespace sim
