/*
 * Turns runs into per-group figures with 95 % bootstrap intervals and sets two runs side by side
 * as CSV, text or an HTML page. StatsOf condenses a run to one entry per player, Groups picks
 * entries by strategy, FiguresOf computes the figures, and Resample repeats that on randomly drawn
 * players. Compare collects the results in a Comparison, which the three output functions only
 * read. Figures are matched by position throughout, so FiguresOf and FigureKinds must keep the
 * same order, and the "all" group comes last.
 */
#include "app/sim/SimCompare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "app/sim/SimCheck.h"
#include "app/sim/SimFigures.h"
#include "app/sim/SimReport.h"
#include "app/sim/SvgChart.h"

namespace sim {

namespace {

// The HTML page's note states 1000 draws in its text, so a new number has to be changed there too.
constexpr int kResamples = 1000;
// Marks a figure that cannot be computed. NaN is not equal to itself, so test for it with
// std::isnan, not with ==.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// What one player adds to the figures.
struct PlayerStats {
    std::string strategy;
    // Only finished players count in the final rank, final value and unlocked toys; the trades of
    // failed ones still count in the rates.
    bool finished = false;
    // Sums over the player's rows in trades.csv; `trades` is the number of those rows, not the one
    // players.csv gives.
    int64_t trades = 0, vip = 0, doubled = 0, earned = 0, stars = 0;
    // In the order of Outcomes::kNames.
    std::array<int64_t, 4> outcomes{};
    double rank = 0, value = 0, unlocked = 0;
};

// Entry i belongs to run.players[i], and the groups refer to players by that index, not by player
// number.
std::vector<PlayerStats> StatsOf(const Run& run) {
    std::vector<PlayerStats> out;
    std::map<int, size_t> at;
    for (const PlayerRow& p : run.players) {
        at[p.player] = out.size();
        PlayerStats s;
        s.strategy = p.strategy;
        s.finished = !p.failed;
        s.rank = p.rank;
        s.value = static_cast<double>(p.value);
        s.unlocked = p.unlocked;
        out.push_back(s);
    }
    for (const TradeRow& t : run.trades) {
        const auto it = at.find(t.player);
        // Trades of an unlisted player are left out, as there is no strategy to put them under.
        if (it == at.end()) continue;
        PlayerStats& s = out[it->second];
        ++s.trades;
        s.vip += t.vip;
        s.doubled += t.doubled;
        s.earned += t.earned;
        s.stars += t.paid;
        for (size_t k = 0; k < Outcomes::kNames.size(); ++k)
            s.outcomes[k] += t.outcome == Outcomes::kNames[k];
    }
    return out;
}

// Sorts the caller's vector in place, because Quantile is given sorted values here.
double Median(std::vector<double>& v) {
    if (v.empty()) return kNone;
    std::sort(v.begin(), v.end());
    return Quantile(v, 0.5);
}

// Every figure of FigureKinds() for the players picked (indices into `all`, repeats allowed).
std::vector<double> FiguresOf(const std::vector<PlayerStats>& all,
                              const std::vector<size_t>& pick) {
    // Rates pool the trades instead of averaging the players: 1 win in 2 trades and 9 in 10 give
    // 10 * 100 / 12 = 83.3 %, not the 70 % between 50 % and 90 %. A player picked twice counts
    // twice.
    int64_t trades = 0, vip = 0, doubled = 0, earned = 0, stars = 0;
    std::array<int64_t, 4> outcomes{};
    std::vector<double> ranks, values;
    double unlocked = 0;
    for (size_t i : pick) {
        const PlayerStats& s = all[i];
        trades += s.trades;
        vip += s.vip;
        doubled += s.doubled;
        earned += s.earned;
        stars += s.stars;
        for (size_t k = 0; k < 4; ++k) outcomes[k] += s.outcomes[k];
        if (s.finished) {
            ranks.push_back(s.rank);
            values.push_back(s.value);
            unlocked += s.unlocked;
        }
    }
    // Without trades there is no rate, so NaN instead of a division by zero.
    const auto per = [trades](double x, double scale) {
        return trades ? x * scale / static_cast<double>(trades) : kNone;
    };
    std::vector<double> f;
    f.reserve(FigureKinds().size());
    // From here on the pushes must follow FigureKinds() entry by entry; names, units and decimals
    // are looked up by the same index.
    for (int64_t o : outcomes) f.push_back(per(static_cast<double>(o), 100));
    f.push_back(per(static_cast<double>(earned), 1));
    f.push_back(per(static_cast<double>(stars), 1));
    f.push_back(per(static_cast<double>(vip), 100));
    f.push_back(per(static_cast<double>(doubled), 100));
    f.push_back(Median(ranks));
    f.push_back(Median(values));
    // `ranks` has one entry per finished player picked, so its size is the right divisor.
    f.push_back(ranks.empty() ? kNone : unlocked / static_cast<double>(ranks.size()));
    return f;
}

// A small generator with the same draws everywhere (splitmix64).
class Draws {
public:
    explicit Draws(uint64_t seed) : m_state(seed) {}
    // An index from 0 to n - 1; n must not be 0. The state and the products are meant to wrap
    // around at 64 bits.
    size_t Below(size_t n) {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<size_t>((z ^ (z >> 31)) % n);
    }

private:
    uint64_t m_state;
};

// kResamples draws of the group's figures: [figure][draw], NaN where a draw has none.
std::vector<std::vector<double>> Resample(const std::vector<PlayerStats>& all,
                                          const std::vector<size_t>& group, uint64_t seed) {
    std::vector<std::vector<double>> out(FigureKinds().size());
    // An empty group has nothing to draw from; its figures keep empty lists of draws.
    if (group.empty()) return out;
    Draws draws(seed);
    // Each draw has as many players as the group, so its spread matches a group of that size.
    std::vector<size_t> pick(group.size());
    for (int r = 0; r < kResamples; ++r) {
        // Draws with replacement: a group {4, 7, 9} may give {7, 7, 4}. Whole players are drawn,
        // not single trades, because the trades of one player belong together. A group of one
        // gives the same figures in each draw, so its interval has no width.
        for (size_t& p : pick) p = group[draws.Below(group.size())];
        const std::vector<double> f = FiguresOf(all, pick);
        for (size_t k = 0; k < f.size(); ++k) out[k].push_back(f[k]);
    }
    return out;
}

// The 2.5th and 97.5th percentiles of the known values.
bool Interval(std::vector<double> v, double& lo, double& hi) {
    // NaN has no place in an ordering, so it must go before the sort.
    std::erase_if(v, [](double x) { return std::isnan(x); });
    if (v.empty()) return false;
    std::sort(v.begin(), v.end());
    // Leaves out 2.5 % of the draws at each end, about 25 of 1000.
    lo = Quantile(v, 0.025);
    hi = Quantile(v, 0.975);
    return true;
}

// The players of each group: the strategies in `order`, then every player.
std::vector<std::vector<size_t>> Groups(const std::vector<PlayerStats>& all,
                                        const std::vector<std::string>& order) {
    std::vector<std::vector<size_t>> out(order.size() + 1);
    for (size_t i = 0; i < all.size(); ++i) {
        const auto it = std::find(order.begin(), order.end(), all[i].strategy);
        // A strategy that `order` lacks puts the player only in the last group.
        if (it != order.end()) out[static_cast<size_t>(it - order.begin())].push_back(i);
        out.back().push_back(i);
    }
    return out;
}

std::vector<std::string> StrategyOrder(const Run& run) {
    std::vector<std::string> order;
    const std::string list = Setting(run, "strategies");
    for (size_t start = 0; start < list.size();) {
        // Without a further comma the end of the list serves as one: "a,b" gives "a" with start 2,
        // then "b" with start 4, which ends the loop.
        const size_t comma = std::min(list.find(',', start), list.size());
        order.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    // Players of a strategy the list lacks (files written by hand) still count.
    for (const PlayerRow& p : run.players)
        if (std::find(order.begin(), order.end(), p.strategy) == order.end())
            order.push_back(p.strategy);
    return order;
}

// The seed of a group's draws: fixed, other for each group and run.
uint64_t SeedOf(size_t group, uint64_t run) {
    // The same input gives the same intervals each time. Estimates uses run 0 and Compare uses 1
    // and 2, so an interval of the same run can differ slightly between the two.
    return 0x5EEDull * 1000003ull + group * 7919ull + run * 104729ull;
}

// An estimate is known only if the figure itself exists and at least one draw has it; both are
// needed for a value with an interval.
Estimate EstimateOf(double value, const std::vector<double>& draws) {
    Estimate e;
    if (std::isnan(value)) return e;
    e.value = value;
    e.known = Interval(draws, e.lo, e.hi);
    return e;
}

std::string Shown(const Estimate& e, const FigureKind& k, bool sign = false) {
    if (!e.known) return "-";
    std::string s = SvgChart::Fixed(e.value, k.decimals);
    // The plus sign goes by the rounded text: a difference of 0.04 shown as "0.0" gets none.
    if (sign && e.value > 0 && s.find_first_not_of("0.") != std::string::npos) s = "+" + s;
    return s + k.unit;
}

std::string Range(const Estimate& e, const FigureKind& k) {
    if (!e.known) return "-";
    return SvgChart::Fixed(e.lo, k.decimals) + " to " + SvgChart::Fixed(e.hi, k.decimals);
}

// Run A and run B on every chart of the comparison: colour-blind-safe blue and orange.
constexpr const char* kColourA = "#0072b2";
constexpr const char* kColourB = "#e69f00";

// A figure of every group in both runs as bars with their intervals, on one axis.
std::string FigureChart(const Comparison& c, size_t kind, bool standalone) {
    const FigureKind& f = FigureKinds()[kind];
    const std::string id = std::string("compare-") + f.name;
    std::vector<std::vector<double>> values(2), lo(2), hi(2);
    // Starting at 0 keeps the zero line within the axis, even when the intervals all lie on one
    // side of it.
    double least = 0, most = 0;
    for (size_t g = 0; g < c.groups.size(); ++g) {
        const Difference& d = c.rows[g][kind];
        for (size_t r = 0; r < 2; ++r) {
            const Estimate& e = r == 0 ? d.a : d.b;
            // An unknown estimate still takes a place, so the bars stay lined up with c.groups.
            values[r].push_back(e.known ? e.value : kNone);
            lo[r].push_back(e.known ? e.lo : kNone);
            hi[r].push_back(e.known ? e.hi : kNone);
            if (e.known) {
                least = std::min(least, e.lo);
                most = std::max(most, e.hi);
            }
        }
    }
    SvgChart chart(id, std::string(f.name) + ", A against B");
    chart.CategoryX("strategy", c.groups);
    chart.NumberY(std::string(f.name) + (*f.unit ? std::string(" (") + f.unit + ")" : ""), least,
                  most, f.unit == std::string("%") ? " %" : "");
    chart.GroupedBars({{"A: " + c.nameA, kColourA}, {"B: " + c.nameB, kColourB}}, values);
    chart.GroupedWhiskers(lo, hi);
    chart.Footnote("A: " + c.nameA + ", B: " + c.nameB);
    return chart.Document(standalone);
}

// The collection's value over the trades in both runs, on one axis.
std::string ValueChart(const Comparison& c, bool standalone) {
    const std::string id = "compare-value-over-trades", title = "Collection value over the trades";
    const SimFigures fa = SimFigures::Of(c.a), fb = SimFigures::Of(c.b);
    if (fa.value.empty() || fb.value.empty())
        return SvgChart::NoData(id, title, "no data: a run has no trades", standalone);
    // Start values that any real number replaces; both runs have at least one band by now.
    double xLo = 1e300, xHi = -1e300, yLo = 1e300, yHi = -1e300;
    for (const auto* bands : {&fa.value, &fb.value})
        for (const TradeBand& b : *bands) {
            xLo = std::min(xLo, static_cast<double>(b.trade));
            xHi = std::max(xHi, static_cast<double>(b.trade));
            // The band is drawn between the quartiles, so these bound the axis rather than the
            // extreme values.
            yLo = std::min(yLo, b.q.q1);
            yHi = std::max(yHi, b.q.q3);
        }
    SvgChart chart(id, title);
    chart.NumberX("trade number", xLo, xHi);
    chart.NumberY("collection value ($)", yLo, yHi);
    const char* names[] = {"A", "B"};
    const char* colours[] = {kColourA, kColourB};
    // Counts along with the loop to pick the name and colour: 0 is A, 1 is B.
    size_t r = 0;
    for (const auto* bands : {&fa.value, &fb.value}) {
        std::vector<double> x, q1, mid, q3;
        for (const TradeBand& b : *bands) {
            x.push_back(b.trade);
            q1.push_back(b.q.q1);
            mid.push_back(b.q.median);
            q3.push_back(b.q.q3);
        }
        chart.Band({std::string(names[r]) + " median", colours[r]},
                   {std::string(names[r]) + " middle half", colours[r]}, x, q1, mid, q3);
        ++r;
    }
    chart.Footnote("A: " + c.nameA + ", B: " + c.nameB);
    return chart.Document(standalone);
}

std::vector<std::string> ComparisonCharts(const Comparison& c, bool standalone) {
    std::vector<std::string> out;
    for (size_t k = 0; k < FigureKinds().size(); ++k)
        if (FigureKinds()[k].charted) out.push_back(FigureChart(c, k, standalone));
    out.push_back(ValueChart(c, standalone));
    return out;
}

}  // namespace

const std::vector<FigureKind>& FigureKinds() {
    // Each entry is name, unit, decimals and whether it gets a chart: a win rate of 52.34 is shown
    // as "52.3%". FiguresOf fills the values in this order, so a new figure needs a push at the
    // same position there.
    static const std::vector<FigureKind> kinds = {{"win", "%", 1, true},
                                                  {"draw", "%", 1, false},
                                                  {"loss", "%", 1, false},
                                                  {"cancel", "%", 1, true},
                                                  {"earned per trade", "", 1, true},
                                                  {"stars per trade", "", 2, false},
                                                  {"vip", "%", 1, false},
                                                  {"doubled", "%", 1, false},
                                                  {"median final rank", "", 1, false},
                                                  {"median final value", "", 0, true},
                                                  {"mean toys unlocked", "", 1, false}};
    return kinds;
}

std::vector<GroupEstimates> Estimates(const Run& run) {
    const std::vector<PlayerStats> all = StatsOf(run);
    std::vector<std::string> names = StrategyOrder(run);
    const std::vector<std::vector<size_t>> groups = Groups(all, names);
    // Added after the grouping, since Groups makes the last group of all players by itself;
    // earlier, "all" would be taken for a strategy.
    names.push_back("all");
    std::vector<GroupEstimates> out;
    for (size_t g = 0; g < groups.size(); ++g) {
        // A strategy in the list that no player has still gets its line, with 0 players and
        // default estimates.
        GroupEstimates ge{names[g], static_cast<int>(groups[g].size()), {}};
        const std::vector<double> f = FiguresOf(all, groups[g]);
        const auto draws = Resample(all, groups[g], SeedOf(g, 0));
        for (size_t k = 0; k < f.size(); ++k)
            ge.figures.push_back(groups[g].empty() ? Estimate{} : EstimateOf(f[k], draws[k]));
        out.push_back(std::move(ge));
    }
    return out;
}

Comparison Compare(const Run& a, const std::string& nameA, const Run& b, const std::string& nameB) {
    Comparison c;
    c.nameA = nameA;
    c.nameB = nameB;
    c.settingsA = a.settings;
    c.settingsB = b.settings;
    // Both runs are copied whole, because the value chart and the page heading need their rows and
    // names later.
    c.a = a;
    c.b = b;
    c.groups = StrategyOrder(a);
    // Strategies only B has follow those of A, so one group index means the same strategy in both
    // runs.
    for (const std::string& s : StrategyOrder(b))
        if (std::find(c.groups.begin(), c.groups.end(), s) == c.groups.end()) c.groups.push_back(s);
    const std::vector<PlayerStats> statsA = StatsOf(a), statsB = StatsOf(b);
    // As in Estimates, the grouping has to come before "all" joins the names.
    const auto groupsA = Groups(statsA, c.groups), groupsB = Groups(statsB, c.groups);
    c.groups.push_back("all");
    for (size_t g = 0; g < c.groups.size(); ++g) {
        c.playersA.push_back(static_cast<int>(groupsA[g].size()));
        c.playersB.push_back(static_cast<int>(groupsB[g].size()));
        const std::vector<double> fa = groupsA[g].empty()
                                           ? std::vector<double>(FigureKinds().size(), kNone)
                                           : FiguresOf(statsA, groupsA[g]);
        const std::vector<double> fb = groupsB[g].empty()
                                           ? std::vector<double>(FigureKinds().size(), kNone)
                                           : FiguresOf(statsB, groupsB[g]);
        const auto da = Resample(statsA, groupsA[g], SeedOf(g, 1));
        // Another seed than A's, so that the two runs are drawn independently of each other.
        const auto db = Resample(statsB, groupsB[g], SeedOf(g, 2));
        std::vector<Difference> row;
        for (size_t k = 0; k < FigureKinds().size(); ++k) {
            Difference d;
            d.a = EstimateOf(fa[k], da[k]);
            d.b = EstimateOf(fb[k], db[k]);
            // A difference needs the figure in both runs; a strategy played in only one shows its
            // own side and no difference.
            if (d.a.known && d.b.known) {
                std::vector<double> diffs;
                // Pairs draw r of B with draw r of A. If either lacks the figure, the result is
                // NaN and Interval drops it.
                for (size_t r = 0; r < da[k].size() && r < db[k].size(); ++r)
                    diffs.push_back(db[k][r] - da[k][r]);
                d.diff = EstimateOf(fb[k] - fa[k], diffs);
                // Beyond the noise means that the interval leaves out 0: 0.4 to 3.1 does, -0.2 to
                // 2.9 does not.
                d.beyond = d.diff.known && (d.diff.lo > 0 || d.diff.hi < 0);
            }
            row.push_back(d);
        }
        c.rows.push_back(std::move(row));
    }
    return c;
}

std::string ComparisonCsv(const Comparison& c) {
    std::string out = "group,figure,a,a_lo,a_hi,b,b_lo,b_hi,diff,diff_lo,diff_hi,beyond_noise\n";
    // Unknown estimates become empty cells, so each row keeps its twelve columns and no "nan" gets
    // into the file.
    const auto num = [](const Estimate& e, double v) {
        return e.known ? SvgChart::Fixed(v, 4) : std::string();
    };
    for (size_t g = 0; g < c.groups.size(); ++g)
        for (size_t k = 0; k < FigureKinds().size(); ++k) {
            const Difference& d = c.rows[g][k];
            // The names are written without quotes, so the name of a new figure must not contain a
            // comma.
            out += c.groups[g] + "," + FigureKinds()[k].name;
            for (const Estimate* e : {&d.a, &d.b, &d.diff})
                out += "," + num(*e, e->value) + "," + num(*e, e->lo) + "," + num(*e, e->hi);
            out += std::string(",") + (d.beyond ? "1" : "0") + "\n";
        }
    return out;
}

std::string ComparisonTable(const Comparison& c) {
    std::string out = "B = " + c.nameB + " against A = " + c.nameA +
                      " (95 % intervals, bootstrap over players)\n";
    int within = 0;
    for (size_t g = 0; g < c.groups.size(); ++g)
        for (size_t k = 0; k < FigureKinds().size(); ++k) {
            const Difference& d = c.rows[g][k];
            const FigureKind& f = FigureKinds()[k];
            if (!d.beyond) {
                // Adds 1 only for a known difference; one that could not be computed is neither
                // listed nor counted.
                within += d.diff.known;
                continue;
            }
            out += c.groups[g] + " " + f.name + ": " + Shown(d.a, f) + " -> " + Shown(d.b, f) +
                   ", " + Shown(d.diff, f, true) + " (" + Range(d.diff, f) +
                   "): beyond the noise\n";
        }
    out += std::to_string(within) +
           " other differences are within the noise (each line is tested on its own: about one "
           "in twenty shows beyond the noise by chance)\n";
    return out;
}

std::string RenderComparison(const Comparison& c) {
    std::string s =
        "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Dealwick balancing runs compared</title>\n<style>\n";
    s += ReportStyle();
    s += "\n</style>\n</head>\n<body>\n<h1>Two balancing runs compared</h1>\n<p>A: " +
         SvgChart::Escape(c.nameA) + " (" + SvgChart::Escape(RunName(c.a)) +
         ")<br>B: " + SvgChart::Escape(c.nameB) + " (" + SvgChart::Escape(RunName(c.b)) + ")</p>\n";
    // Settings side by side, every key of either run once.
    s += "<h2>Settings</h2>\n<div class=\"wide\"><table class=\"settings\">\n"
         "<tr><th>setting</th><th>A</th><th>B</th></tr>\n";
    // A's settings in their order, then those only B has. The lists are short enough for a linear
    // search.
    std::vector<std::string> keys;
    for (const auto* list : {&c.settingsA, &c.settingsB})
        for (const auto& [k, v] : *list)
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    // A key the run lacks reads as "-", so a setting present in only one run is marked as
    // differing unless its value is "-" too.
    const auto value = [](const auto& list, const std::string& key) {
        for (const auto& [k, v] : list)
            if (k == key) return v;
        return std::string("-");
    };
    for (const std::string& k : keys) {
        const std::string va = value(c.settingsA, k), vb = value(c.settingsB, k);
        s += std::string(va == vb ? "<tr>" : "<tr class=\"differs\">") + "<td>" +
             SvgChart::Escape(k) + "</td><td>" + SvgChart::Escape(va) + "</td><td>" +
             SvgChart::Escape(vb) + "</td></tr>\n";
    }
    s += "</table></div>\n";

    s += "<h2>Figures</h2>\n<p class=\"note\">Each figure of A and B with its 95 % interval "
         "(bootstrap over players, 1000 draws), the difference B − A with its interval, and "
         "whether the difference is beyond the noise (its interval leaves out 0). Each line is "
         "tested on its own: of many figures of two runs that do not differ, about one in "
         "twenty still shows beyond the noise by chance, so trust a change that several "
         "figures or the whole run (\"all\") agree on.</p>\n"
         "<div class=\"wide\"><table class=\"compare\">\n<tr><th>group</th><th>figure</th>"
         "<th>A</th><th>A 95 %</th><th>B</th><th>B 95 %</th><th>B − A</th><th>95 %</th>"
         "<th>verdict</th></tr>\n";
    for (size_t g = 0; g < c.groups.size(); ++g)
        for (size_t k = 0; k < FigureKinds().size(); ++k) {
            const Difference& d = c.rows[g][k];
            const FigureKind& f = FigureKinds()[k];
            // An unknown difference gets no verdict, so that missing data does not pass for "no
            // change".
            const std::string verdict = !d.diff.known ? "-"
                                        : d.beyond    ? "beyond the noise"
                                                      : "within the noise";
            s += std::string(d.beyond ? "<tr class=\"beyond\">" : "<tr>") + "<td>" +
                 SvgChart::Escape(c.groups[g] + " (" + std::to_string(c.playersA[g]) + " / " +
                                  std::to_string(c.playersB[g]) + " players)") +
                 "</td><td>" + SvgChart::Escape(f.name) + "</td>";
            // The seven cells follow the column headings after group and figure; a new column has
            // to be added in both places.
            for (const std::string& cell :
                 {Shown(d.a, f), Range(d.a, f), Shown(d.b, f), Range(d.b, f),
                  Shown(d.diff, f, true), Range(d.diff, f), verdict})
                s += "<td>" + SvgChart::Escape(cell) + "</td>";
            s += "</tr>\n";
        }
    s += "</table></div>\n<h2>Charts</h2>\n<p class=\"note\">Both runs on the same axes; the "
         "whiskers are the 95 % intervals.</p>\n";
    // The charts go in as they are, since escaping would show their markup as text; `false` asks
    // for the form that sits inside a page.
    for (const std::string& svg : ComparisonCharts(c, false))
        s += "<figure>\n" + svg + "</figure>\n";
    return s + "</body>\n</html>\n";
}

}  // namespace sim
