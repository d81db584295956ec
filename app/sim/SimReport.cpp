/*
 * Turns a finished run into what people read: the HTML report, the chart files and the terminal
 * summary. RenderReport, RenderCharts and SummaryTable each compute SimFigures from the run and
 * hand them to shared builders, so page, files and terminal show the same numbers. The chart
 * functions each return a Drawn, and Draw puts them in page order; `standalone` tells a chart that
 * is a file of its own from one set inside the page. FigureTable does the same job for the table,
 * as plain cells that the page wraps in markup and the terminal pads. Nothing is kept between
 * calls.
 */
#include "app/sim/SimReport.h"

#include <algorithm>
#include <array>

#include "app/sim/Overrides.h"
#include "app/sim/SimCheck.h"
#include "app/sim/SimCompare.h"
#include "app/sim/SimFigures.h"
#include "app/sim/SvgChart.h"

namespace sim {
namespace {

using Series = SvgChart::Series;

// Colours from Okabe and Ito's palette, told apart with every common kind of colour blindness:
// the outcomes in the order of Outcomes::kNames, then the other charts'.
const std::array<const char*, 4> kOutcomeColours = {"#0072b2", "#f0e442", "#d55e00", "#cc79a7"};
// Two charts may share a colour, as stars, the rank band and VIP do, but the two colours that meet
// within one chart must differ.
constexpr const char* kEarnedColour = "#009e73";
constexpr const char* kStarsColour = "#e69f00";
constexpr const char* kRankLine = "#d55e00";
constexpr const char* kRankBand = "#e69f00";
constexpr const char* kValueLine = "#009e73";
constexpr const char* kValueBand = "#56b4e9";
constexpr const char* kVipColour = "#e69f00";
constexpr const char* kNormalColour = "#56b4e9";

// A level with fewer trades than this is drawn pale: its shares say little.
constexpr int64_t kFewTrades = 20;

// Shown under the table both on the page and on the terminal, so it is plain text without markup.
// It explains the columns of FigureTable and has to change along with them.
const char* const kTableNote =
    "win to cancel, vip and doubled: shares of the trades (doubled: the doubling video was "
    "granted); earned and stars: means per trade, stars as credited, a doubled reward's extra "
    "included and an undone trade's none; rank and value: medians at the end over the players "
    "who finished; unlocked: toys unlocked at the end, mean over the players who finished.";

constexpr const char* kNoTrades = "no data: no trades in this run";

// One chart on its way out: RenderCharts uses the file name and the drawing, RenderReport the
// caption and the drawing.
struct Drawn {
    std::string file, caption, svg;
};

std::string Fixed(double v, int decimals) {
    return SvgChart::Fixed(v, decimals);
}

// Takes tenths of a percent, as Outcomes::Permille gives them: 333 becomes "33.3%".
std::string Percent(int permille) {
    return Fixed(permille / 10.0, 1) + "%";
}

// Names and colours are paired by index, so kOutcomeColours needs an entry for each of
// Outcomes::kNames.
std::vector<Series> OutcomeSeries() {
    std::vector<Series> s;
    for (size_t i = 0; i < Outcomes::kNames.size(); ++i)
        s.push_back({Outcomes::kNames[i], kOutcomeColours[i]});
    return s;
}

// values[outcome][category] in percent, from each category's outcomes.
std::vector<std::vector<double>> OutcomeShares(const std::vector<Outcomes>& categories) {
    // Turns the data on its side, because the chart wants one list per outcome. Categories of
    // {500, 200, 200, 100} and {250, 250, 250, 250} permille give {50, 25} as the first list. The
    // lists keep the order of the categories, which the caller's names must follow.
    std::vector<std::vector<double>> values(Outcomes::kNames.size());
    for (const Outcomes& o : categories) {
        const std::array<int, 4> permille = o.Permille();
        for (size_t i = 0; i < values.size(); ++i) values[i].push_back(permille[i] / 10.0);
    }
    return values;
}

// Shares of the outcomes in each category, with the number of trades over each bar; a
// category of few trades is drawn pale.
std::string OutcomeStack(const std::string& id, const std::string& title, const std::string& axis,
                         const std::vector<std::string>& names,
                         const std::vector<Outcomes>& outcomes, const std::string& run,
                         bool standalone) {
    // With no category there is nothing to stack, so a chart that says so takes the place of an
    // empty one.
    if (names.empty()) return SvgChart::NoData(id, title, kNoTrades, standalone);
    SvgChart chart(id, title);
    chart.CategoryX(axis, names);
    chart.NumberY("share of trades", 0, 100, " %");
    std::vector<bool> faint;
    std::vector<std::string> notes;
    for (const Outcomes& o : outcomes) {
        // A category of 19 trades is pale and one of 20 is not. `faint` and `notes` gain one entry
        // per category, in the order of `names`.
        faint.push_back(o.Total() < kFewTrades);
        notes.push_back("n=" + std::to_string(o.Total()));
    }
    chart.StackedBars(OutcomeSeries(), OutcomeShares(outcomes), faint);
    chart.CategoryNotes(notes);
    chart.Footnote(run);
    return chart.Document(standalone);
}

std::string BandChart(const std::string& id, const std::string& title, const std::string& axis,
                      const std::vector<TradeBand>& bands, const char* line, const char* band,
                      const std::string& empty, const std::string& run, bool standalone) {
    // Beyond giving the reader a message, this return protects the code below: front(), back() and
    // the dereferenced minimum and maximum all need at least one band.
    if (bands.empty()) return SvgChart::NoData(id, title, empty, standalone);
    std::vector<double> x, q1, median, q3;
    for (const TradeBand& b : bands) {
        x.push_back(b.trade);
        q1.push_back(b.q.q1);
        median.push_back(b.q.median);
        q3.push_back(b.q.q3);
    }
    SvgChart chart(id, title);
    // The first and last band set the ends of the axis, so `bands` must come in rising order of
    // trade number.
    chart.NumberX("trade number", x.front(), x.back());
    // The axis runs from the lowest first quartile to the highest third quartile. The median lies
    // between the two, so line and band both fit, and the scale need not start at zero.
    chart.NumberY(axis, *std::min_element(q1.begin(), q1.end()),
                  *std::max_element(q3.begin(), q3.end()));
    chart.Band({"median across the players", line}, {"middle half (quartile to quartile)", band}, x,
               q1, median, q3);
    chart.Footnote(run);
    return chart.Document(standalone);
}

Drawn OutcomesByLevel(const SimFigures& f, const std::string& run, bool standalone) {
    std::vector<std::string> levels;
    std::vector<Outcomes> outcomes;
    // Names and outcomes are filled in the same step, so a bar cannot end up under another level's
    // name. A level absent from byLevel gets no bar and no gap.
    for (const auto& [level, o] : f.byLevel) {
        levels.push_back(std::to_string(level));
        outcomes.push_back(o);
    }
    return {"outcomes-by-level.svg",
            "How the trades ended at each level (the level once the trade was over), with the "
            "number of trades over each bar; levels of fewer than " +
                std::to_string(kFewTrades) + " trades are drawn pale.",
            OutcomeStack("outcomes-by-level", "Outcomes by level", "level after the trade", levels,
                         outcomes, run, standalone)};
}

Drawn OutcomesByStrategy(const SimFigures& f, const std::string& run, bool standalone) {
    std::vector<std::string> strategies;
    std::vector<Outcomes> outcomes;
    // A strategy without trades has no shares to draw and is left out here, though FigureTable
    // still lists it. If none has trades, OutcomeStack gets empty lists and draws the no-data
    // chart.
    for (const GroupFigures& g : f.strategies)
        if (g.outcomes.Total()) {
            strategies.push_back(g.name);
            outcomes.push_back(g.outcomes);
        }
    return {"outcomes-by-strategy.svg", "How the trades ended for each kind of player.",
            OutcomeStack("outcomes-by-strategy", "Outcomes by strategy", "strategy", strategies,
                         outcomes, run, standalone)};
}

Drawn EarnedPerTrade(const SimFigures& f, const std::string& run, bool standalone) {
    const std::string id = "earned-per-trade", title = "Money earned per trade";
    std::string caption = "How much money single trades earned, in bins of $" +
                          std::to_string(f.earned.width) + " chosen from the data";
    // The end bins are mentioned only when trades were in fact folded into them; otherwise the
    // caption is just the bin width.
    if (f.earned.below + f.earned.above > 0)
        caption += "; the " + std::to_string(f.earned.below) + " lowest and " +
                   std::to_string(f.earned.above) +
                   " highest trades (beyond the 1st and 99th percentiles) are counted in the end "
                   "bins";
    Drawn d{id + ".svg", caption + ".", ""};
    // Must come before the drawing, since the maximum of an empty list cannot be read. The caption
    // is kept, so the page still says what the chart would show.
    if (f.earned.counts.empty()) {
        d.svg = SvgChart::NoData(id, title, kNoTrades, standalone);
        return d;
    }
    const std::vector<double> counts(f.earned.counts.begin(), f.earned.counts.end());
    const auto lo = static_cast<double>(f.earned.lo);
    const auto width = static_cast<double>(f.earned.width);
    SvgChart chart(id, title);
    // The axis ends where the last bin does: from 0 with 8 bins of 50 it runs to 400.
    chart.NumberX("money earned in the trade ($)", lo,
                  lo + width * static_cast<double>(counts.size()));
    chart.NumberY("trades", 0, *std::max_element(counts.begin(), counts.end()));
    chart.Histogram(lo, width, counts, kEarnedColour);
    chart.Footnote(run);
    d.svg = chart.Document(standalone);
    return d;
}

Drawn StarsPerTrade(const SimFigures& f, const std::string& run, bool standalone) {
    const std::string id = "stars-per-trade", title = "Stars per trade";
    Drawn d{id + ".svg",
            "How many trades credited no star, one star, two stars and so on (a doubled "
            "reward's extra included).",
            ""};
    if (f.starsPerTrade.empty()) {
        d.svg = SvgChart::NoData(id, title, kNoTrades, standalone);
        return d;
    }
    std::vector<std::string> names;
    // The index is the number of stars: counts of {40, 10, 5} mean 40 trades with no star, 10 with
    // one and 5 with two. A star count that no trade reached still gets its place on the axis.
    for (size_t i = 0; i < f.starsPerTrade.size(); ++i) names.push_back(std::to_string(i));
    const std::vector<double> counts(f.starsPerTrade.begin(), f.starsPerTrade.end());
    SvgChart chart(id, title);
    chart.CategoryX("stars the trade credited", names);
    chart.NumberY("trades", 0, *std::max_element(counts.begin(), counts.end()));
    chart.GroupedBars({{"trades", kStarsColour}}, {counts});
    chart.Footnote(run);
    d.svg = chart.Document(standalone);
    return d;
}

// The rank is drawn as it stands, with small numbers low on the scale, which is why the axis title
// has to say that lower is better.
Drawn RankOverTrades(const SimFigures& f, const std::string& run, bool standalone) {
    return {
        "rank-over-trades.svg",
        "The players' leaderboard rank after each trade: the median and the middle half of "
        "the players.",
        BandChart("rank-over-trades", "Rank over the trades", "rank (1 is best: lower is better)",
                  f.rank, kRankLine, kRankBand, kNoTrades, run, standalone)};
}

Drawn ValueOverTrades(const SimFigures& f, const std::string& run, bool standalone) {
    return {
        "value-over-trades.svg",
        "The collection's value after each trade: the median and the middle half of the "
        "players.",
        BandChart("value-over-trades", "Collection value over the trades", "collection value ($)",
                  f.value, kValueLine, kValueBand, kNoTrades, run, standalone)};
}

Drawn VipVsNormal(const SimFigures& f, const std::string& run, bool standalone) {
    const std::string id = "vip-vs-normal", title = "VIP against normal trades";
    Drawn d{id + ".svg",
            "How VIP trades ended against normal ones, with the money each earned on average.", ""};
    // A comparison needs trades of both kinds. If there are VIP trades here, the normal ones must
    // be missing; otherwise the message is that there were no VIP trades, which also covers a run
    // without trades.
    if (!f.vip.trades || !f.normal.trades) {
        d.svg = SvgChart::NoData(
            id, title, f.vip.trades ? "no data: every trade was VIP" : "no data: no VIP trades",
            standalone);
        return d;
    }
    // The bars show only shares, so the number of trades and the mean earned go into the legend
    // text.
    const auto label = [](const char* kind, const TradeKind& k) {
        return std::string(kind) + ": " + std::to_string(k.trades) + " trades, mean earned $" +
               Fixed(k.meanEarned, 1);
    };
    const std::vector<std::vector<double>> shares =
        OutcomeShares({f.vip.outcomes, f.normal.outcomes});
    // shares[outcome][kind] -> values[kind][outcome]
    std::vector<std::vector<double>> values(2);
    // OutcomeShares groups by outcome, while here each kind of trade is a series. Shares of {60,
    // 50}, {10, 20}, {20, 20} and {10, 10} become {60, 10, 20, 10} for VIP and {50, 20, 20, 10}
    // for normal.
    for (const std::vector<double>& outcome : shares)
        for (size_t kind = 0; kind < values.size(); ++kind) values[kind].push_back(outcome[kind]);
    SvgChart chart(id, title);
    chart.CategoryX("outcome", {Outcomes::kNames.begin(), Outcomes::kNames.end()});
    chart.NumberY("share of trades", 0, 100, " %");
    chart.GroupedBars(
        {{label("VIP", f.vip), kVipColour}, {label("normal", f.normal), kNormalColour}}, values);
    chart.Footnote(run);
    d.svg = chart.Document(standalone);
    return d;
}

// Every chart, in the order the page shows them.
std::vector<Drawn> Draw(const SimFigures& f, const std::string& run, bool standalone) {
    // The page and the chart files both draw from this list, so a chart added here reaches both.
    return {OutcomesByLevel(f, run, standalone), OutcomesByStrategy(f, run, standalone),
            EarnedPerTrade(f, run, standalone),  StarsPerTrade(f, run, standalone),
            RankOverTrades(f, run, standalone),  ValueOverTrades(f, run, standalone),
            VipVsNormal(f, run, standalone)};
}

// The table of figures, header first, one row per strategy and the total last: the page and
// the terminal show exactly these cells.
std::vector<std::vector<std::string>> FigureTable(const SimFigures& f) {
    // Each row below must have as many cells as this header, now 15: SummaryTable takes its number
    // of columns from the header and indexes by it.
    std::vector<std::vector<std::string>> rows = {{"strategy", "players", "failed", "trades", "win",
                                                   "draw", "loss", "cancel", "earned", "stars",
                                                   "rank", "value", "unlocked", "vip", "doubled"}};
    // A dash marks a figure that does not exist, for instance a final rank when no player
    // finished, so that it is not mistaken for a zero.
    const auto optional = [](const std::optional<double>& v, int decimals) {
        return v ? Fixed(*v, decimals) : std::string("-");
    };
    // The pointers reach into `f` and avoid copying the groups; they are used only while `f` is
    // alive. The total goes last, where RenderReport expects it.
    std::vector<const GroupFigures*> groups;
    for (const GroupFigures& g : f.strategies) groups.push_back(&g);
    groups.push_back(&f.total);
    for (const GroupFigures* g : groups) {
        std::vector<std::string> row = {g->name, std::to_string(g->players),
                                        std::to_string(g->failed), std::to_string(g->trades)};
        const std::array<int, 4> permille = g->outcomes.Permille();
        for (int p : permille) row.push_back(g->outcomes.Total() ? Percent(p) : "-");
        // Means and shares per trade mean nothing without trades, so they become dashes. VipShare
        // and DoubledShare are fractions: 0.125 is shown as "12.5%".
        const bool traded = g->trades > 0;
        row.push_back(traded ? Fixed(g->meanEarned, 1) : "-");
        row.push_back(traded ? Fixed(g->meanStars, 2) : "-");
        row.push_back(optional(g->finalMedianRank, 1));
        row.push_back(optional(g->finalMedianValue, 0));
        row.push_back(optional(g->meanUnlocked, 1));
        row.push_back(traded ? Fixed(g->VipShare() * 100, 1) + "%" : "-");
        row.push_back(traded ? Fixed(g->DoubledShare() * 100, 1) + "%" : "-");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Escapes every cell itself, so callers pass plain text; text escaped beforehand would show its
// entities.
std::string Cells(const std::vector<std::string>& row, const char* tag, bool total = false) {
    std::string s = total ? "<tr class=\"total\">" : "<tr>";
    for (const std::string& cell : row)
        s += std::string("<") + tag + ">" + SvgChart::Escape(cell) + "</" + tag + ">";
    return s + "</tr>\n";
}

// Charts shrink to a phone's width and stop at their own on a wide screen; wide tables scroll
// inside their box instead of widening the page.
const char* const kStyle =
    R"(body{font-family:"DejaVu Sans",Arial,sans-serif;color:#222;margin:16px;background:#fff}
h1{font-size:24px;margin:0 0 4px}h2{font-size:18px;margin:24px 0 8px}
table{border-collapse:collapse;font-size:13px}th,td{border:1px solid #ccc;padding:3px 8px}
th{background:#f2f2f2;text-align:left}td{text-align:right}td:first-child{text-align:left}
tr.total td,tr.beyond td{font-weight:bold}tr.differs td{background:#fff3cd}
p.note{font-size:12px;color:#555;max-width:900px}div.wide{max-width:100%;overflow-x:auto}
div.wide table{white-space:nowrap}table.known td,table.settings td{text-align:left}
figure{margin:0 0 20px;max-width:640px}figcaption{font-size:13px;color:#444;margin-top:4px}
svg{display:block;border:1px solid #ddd;width:100%;height:auto})";

// The figures of each group with their 95 % intervals, as the page shows them.
std::string IntervalTable(const Run& run) {
    std::string s = "<div class=\"wide\"><table class=\"intervals\">\n<tr><th>strategy</th>";
    for (const FigureKind& k : FigureKinds()) s += "<th>" + SvgChart::Escape(k.name) + "</th>";
    s += "</tr>\n";
    // The group named "all" is the total and gets the bold row. Its figures are matched with
    // FigureKinds by index, so both must keep the same order for values to land under their
    // headings.
    for (const GroupEstimates& g : Estimates(run)) {
        s += std::string(g.name == "all" ? "<tr class=\"total\">" : "<tr>") + "<td>" +
             SvgChart::Escape(g.name) + "</td>";
        for (size_t i = 0; i < g.figures.size(); ++i) {
            const Estimate& e = g.figures[i];
            const FigureKind& k = FigureKinds()[i];
            // The unit follows the value only: 41.2 with bounds 38 and 44.5, one decimal and the
            // unit % reads "41.2% (38.0 to 44.5)". A figure that is not known is a dash.
            s += "<td>" +
                 (e.known ? Fixed(e.value, k.decimals) + k.unit + " (" + Fixed(e.lo, k.decimals) +
                                " to " + Fixed(e.hi, k.decimals) + ")"
                          : std::string("-")) +
                 "</td>";
        }
        s += "</tr>\n";
    }
    return s + "</table></div>\n";
}

}  // namespace

// Gives the bare rules without a style element around them; whoever builds a page supplies that,
// as RenderReport does.
std::string ReportStyle() {
    return kStyle;
}

// Describes the run in one line, used as the footnote of the charts, for example "10 players × 100
// trades from seed 1", then the strategies, "videos" and the overrides where there are any.
std::string RunName(const Run& run) {
    std::string s = Setting(run, "players") + " players × " + Setting(run, "trades") +
                    " trades from seed " + Setting(run, "seed");
    const std::string strategies = Setting(run, "strategies");
    if (!strategies.empty()) s += ", " + strategies;
    if (Setting(run, "videos") == "1") s += ", videos";
    // Each pair brings its own leading space, so the list can directly follow "--set": two
    // overrides read "--set a=1 b=2". Keys that IsRunShape accepts are left out.
    std::string sets;
    for (const auto& [k, v] : run.settings)
        if (!IsRunShape(k)) sets.append(" ").append(k).append("=").append(v);
    if (!sets.empty()) s += ", --set" + sets;
    return s;
}

std::vector<Chart> RenderCharts(const Run& run) {
    std::vector<Chart> charts;
    // The figures and the name are temporaries that are gone once Draw returns; each Drawn owns
    // its strings, so moving them out is fine.
    for (Drawn& d : Draw(SimFigures::Of(run), RunName(run), true))
        charts.push_back({std::move(d.file), std::move(d.svg)});
    return charts;
}

std::string RenderReport(const Run& run) {
    const SimFigures f = SimFigures::Of(run);
    // The page is built front to back in one string, with the style and the drawings inside it, so
    // it needs none of the files in charts/ to display.
    std::string s =
        "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Dealwick balancing run</title>\n<style>\n";
    s += kStyle;
    s += "\n</style>\n</head>\n<body>\n<h1>Balancing run</h1>\n<p>" +
         std::to_string(f.total.players) + " players (" + std::to_string(f.total.failed) +
         " failed), " + std::to_string(f.total.trades) + " trades.</p>\n";

    s += "<h2>Settings</h2>\n<div class=\"wide\"><table class=\"settings\">\n";
    s += Cells({"setting", "value"}, "th");
    for (const auto& [key, value] : run.settings) s += Cells({key, value}, "td");
    s += "</table></div>\n";
    // What --set could change, and what this run had: the list of `sim --list-settings`.
    s += "<h2>Settings a run may change</h2>\n<div class=\"wide\"><table class=\"known\">\n";
    s += Cells({"--set key", "default", "this run", "what it changes"}, "th");
    for (const KnownSetting& k : KnownSettings()) {
        // When the run has no value for the key, the "this run" column repeats the default,
        // because that is what the run played with.
        const std::string used = Setting(run, k.key);
        s += Cells({k.key, k.fallback, used.empty() ? k.fallback : used, k.meaning}, "td");
    }
    s += "</table></div>\n";

    s += "<h2>Figures</h2>\n<div class=\"wide\"><table class=\"figures\">\n";
    const auto table = FigureTable(f);
    // Row 0 is the header and the last row the total. FigureTable returns at least those two, so
    // one row is never both.
    for (size_t i = 0; i < table.size(); ++i)
        s += Cells(table[i], i == 0 ? "th" : "td", i + 1 == table.size());
    s += "</table></div>\n<p class=\"note\">" + SvgChart::Escape(kTableNote) + "</p>\n";
    s += "<h2>Intervals</h2>\n<p class=\"note\">Each figure with its 95 % interval: the "
         "players of the group drawn again with replacement 1000 times (bootstrap over "
         "players). Two runs whose intervals overlap may still differ; `dealwick sim compare` "
         "says whether they do.</p>\n";
    s += IntervalTable(run);

    // The whole section, heading included, is left out when no player failed.
    if (!f.failedPlayers.empty()) {
        s += "<h2>Failed players</h2>\n<table class=\"failed\">\n";
        s += Cells({"seed", "strategy", "trades finished", "failure"}, "th");
        for (const PlayerRow& p : f.failedPlayers)
            s += Cells({std::to_string(p.seed), p.strategy, std::to_string(p.trades), p.failure},
                       "td");
        s += "</table>\n";
    }

    s += "<h2>Charts</h2>\n";
    // The drawings are markup and go in as they are, while the captions are text and must be
    // escaped.
    for (const Drawn& d : Draw(f, RunName(run), false))
        s += "<figure>\n" + d.svg + "<figcaption>" + SvgChart::Escape(d.caption) +
             "</figcaption>\n</figure>\n";
    return s + "</body>\n</html>\n";
}

std::string SummaryTable(const Run& run) {
    const auto table = FigureTable(SimFigures::Of(run));
    // Each column is as wide as its longest cell, header included. Widths count bytes, which
    // equals characters only for plain ASCII cells.
    std::vector<size_t> width(table.front().size(), 0);
    for (const auto& row : table)
        for (size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    std::string s;
    for (const auto& row : table) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            // In a column 6 wide, "42" gets the two spaces between columns and then four of
            // padding.
            const std::string pad(width[c] - row[c].size(), ' ');
            // The strategy reads left to right; numbers line up on their last digit.
            line += c == 0 ? row[c] + pad : "  " + pad + row[c];
        }
        s += line + "\n";
    }
    return s + kTableNote + "\n";
}

}  // namespace sim
