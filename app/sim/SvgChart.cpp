/*
 * Builds a chart as SVG text. The axes come first: drawing calls turn values into pixels with the
 * scale set at that moment and append the markup to the marks, so changing an axis later would
 * leave earlier marks in the wrong place. Document then joins frame, legend, grid, marks, axes and
 * labels in painting order, where later elements cover earlier ones. It changes no state, so it
 * can be asked for both the standalone and the embedded form. Titles, names and tips pass through
 * Escape on their way into the markup.
 */
#include "app/sim/SvgChart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Assert.h"

namespace {

// The plot's corners; the title, legend row and axis labels live around it.
constexpr double kLeft = 76, kRight = 624, kTop = 72, kBottom = 300, kLegendTop = 38;
constexpr const char* kInk = "#333333";
constexpr const char* kGrid = "#e3e3e3";
// About how wide one character of the 12 px labels is, to keep labels apart.
constexpr double kCharWidth = 7;

// Pixel positions are written to a tenth, which is finer than the eye sees and keeps the document
// short.
std::string Num(double v) {
    return SvgChart::Fixed(v, 1);
}

// The smallest of 1, 2, 5 times a power of ten that is at least `atLeast`.
double RoundStep(double atLeast) {
    // Catches zero, negative and NaN, for which the logarithm below has no usable result.
    if (!(atLeast > 0)) return 1;
    // For 30 the power is 10: 10 and 20 are too small, so 50 is returned. For 0.07 the power is
    // 0.01, none of 0.01, 0.02 and 0.05 is enough, and the next power gives 0.1. The tiny
    // tolerance keeps a rounding error from skipping to the next step.
    double power = std::pow(10.0, std::floor(std::log10(atLeast)));
    for (;; power *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (m * power >= atLeast * (1 - 1e-9)) return m * power;
}

// Leaves the svg element open; the caller adds the closing tag. A file of its own needs the xmlns
// attribute, while inside an HTML page the parser supplies the namespace.
std::string Open(const std::string& id, const std::string& title, bool standalone) {
    std::string s = "<svg";
    if (standalone) s += " xmlns=\"http://www.w3.org/2000/svg\"";
    s += " id=\"" + SvgChart::Escape(id) + "\" viewBox=\"0 0 " + std::to_string(SvgChart::kWidth) +
         " " + std::to_string(SvgChart::kHeight) + "\" width=\"" +
         std::to_string(SvgChart::kWidth) + "\" height=\"" + std::to_string(SvgChart::kHeight) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"12\" fill=\"" + kInk +
         "\" role=\"img\">\n<title>" + SvgChart::Escape(title) + "</title>\n";
    s += "<rect width=\"" + std::to_string(SvgChart::kWidth) + "\" height=\"" +
         std::to_string(SvgChart::kHeight) + "\" fill=\"#ffffff\"/>\n";
    s += "<text x=\"" + Num(SvgChart::kWidth / 2.0) +
         "\" y=\"26\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" +
         SvgChart::Escape(title) + "</text>\n";
    return s;
}

std::string Text(double x, double y, const std::string& anchor, const std::string& text) {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\">" +
           SvgChart::Escape(text) + "</text>\n";
}

// `colour` goes in unescaped, so pass constants such as kInk and not text from a caller.
std::string Line(double x1, double y1, double x2, double y2, const char* colour) {
    return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" +
           Num(y2) + "\" stroke=\"" + colour + "\"/>\n";
}

// A value for a tooltip: whole numbers without decimals.
std::string Value(double v) {
    return SvgChart::Fixed(v, v == std::round(v) ? 0 : 1);
}

}  // namespace

// The legend position is kept in the object because a later Legend call carries on from it.
SvgChart::SvgChart(std::string id, std::string title)
    : id_(std::move(id)), title_(std::move(title)), legendX_(kLeft), legendY_(kLegendTop) {}

void SvgChart::CategoryX(std::string label, std::vector<std::string> names) {
    xLabel_ = std::move(label);
    categories_ = std::move(names);
    xLo_ = 0;
    // At least 1, so that X does not divide by zero when there are no names.
    xHi_ = std::max<double>(1, static_cast<double>(categories_.size()));
    xSet_ = true;
}

void SvgChart::NumberX(std::string label, double lo, double hi) {
    xLabel_ = std::move(label);
    categories_.clear();
    // A single value 5 becomes the range 4.5 to 5.5, which puts it in the middle and keeps X from
    // dividing by zero.
    if (!(hi > lo)) {  // one value: give it room on both sides
        lo -= 0.5;
        hi = lo + 1;
    }
    xLo_ = lo;
    xHi_ = hi;
    xSet_ = true;
}

void SvgChart::NumberY(std::string label, double lo, double hi, std::string unit) {
    yLabel_ = std::move(label);
    yUnit_ = std::move(unit);
    if (!(hi > lo)) hi = lo + 1;
    // The range is widened to whole steps so that the axis ends on grid lines: 0 to 87 gives step
    // 20 and the range 0 to 100. The 1e-9 keeps an end already on a step from being pushed one
    // further by rounding.
    const double step = TicksOf(lo, hi, 5).step;
    yLo_ = std::floor(lo / step + 1e-9) * step;
    yHi_ = std::ceil(hi / step - 1e-9) * step;
    ySet_ = true;
}

// `about` sets the step's lower bound, so the number of ticks is usually smaller. For 3 to 47 and
// 8, the step is at least 5.5 and becomes 10, which gives the four ticks 10, 20, 30 and 40. A step
// of 0.05 needs two decimals, one of 0.2 needs one.
SvgChart::Ticks SvgChart::TicksOf(double lo, double hi, int about) {
    Ticks t;
    t.step = RoundStep((hi - lo) / about);
    t.lo = std::ceil(lo / t.step - 1e-9) * t.step;
    t.count = static_cast<int>(std::floor((hi - t.lo) / t.step + 1e-9)) + 1;
    t.decimals = t.step < 1 ? static_cast<int>(std::ceil(-std::log10(t.step) - 1e-9)) : 0;
    return t;
}

// The low end maps to 76 and the high end to 624. Values outside the range are not clamped and
// land outside the plot.
double SvgChart::X(double v) const {
    return kLeft + (v - xLo_) / (xHi_ - xLo_) * (kRight - kLeft);
}

// SVG's y grows downwards, so larger values are subtracted from the bottom edge.
double SvgChart::Y(double v) const {
    return kBottom - (v - yLo_) / (yHi_ - yLo_) * (kBottom - kTop);
}

void SvgChart::Legend(const std::vector<Series>& series) {
    // One row under the title; an entry that would run past the plot starts a second row. A
    // second legend (two bands on one chart) goes on where the first ended.
    double& x = legendX_;
    double& y = legendY_;
    for (const Series& s : series) {
        // An estimate from the number of bytes: 16 px for the swatch and its gap, then 7 px a
        // byte.
        const double width = 16 + kCharWidth * static_cast<double>(s.name.size());
        // The first test lets an entry wider than the plot stay at the start of its row instead of
        // leaving an empty row above it.
        if (x > kLeft && x + width > kRight) {
            x = kLeft;
            y += 16;
        }
        legend_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) +
                   "\" width=\"12\" height=\"12\" fill=\"" + Escape(s.colour) + "\"/>\n";
        legend_ += Text(x + 16, y + 10.5, "start", s.name);
        x += width + 18;
    }
}

// Mixed units: x and w are pixels, y0 and y1 are values on the y axis.
void SvgChart::Bar(double x, double y0, double w, double y1, const std::string& colour,
                   const std::string& tip, bool faint) {
    // Either end may be the upper one, as for a bar below zero; SVG does not draw a rect with
    // negative height.
    const double top = std::min(Y(y0), Y(y1)), height = std::abs(Y(y1) - Y(y0));
    marks_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(top) + "\" width=\"" + Num(w) +
              "\" height=\"" + Num(height) + "\" fill=\"" + Escape(colour) + "\"" +
              (faint ? " fill-opacity=\"0.25\"" : "") + "><title>" + Escape(tip) +
              "</title></rect>\n";
}

// Shows every n-th label so that neighbours do not touch. With 6 categories a band is about 91 px:
// 10 bytes need 78 px, so every label fits; 14 need 106, so every second is shown. There must be
// at least one category.
size_t SvgChart::LabelEvery(size_t longest) const {
    const double band = (kRight - kLeft) / static_cast<double>(categories_.size());
    return std::max<size_t>(
        1, static_cast<size_t>(std::ceil((kCharWidth * static_cast<double>(longest) + 8) / band)));
}

void SvgChart::CategoryNotes(const std::vector<std::string>& notes) {
    DW_ASSERT(xSet_ && !categories_.empty(), "set CategoryX before notes");
    size_t longest = 1;
    for (const std::string& n : notes) longest = std::max(longest, n.size());
    const double band = (kRight - kLeft) / static_cast<double>(categories_.size());
    const size_t every = LabelEvery(longest * 10 / 12);  // the notes are 10 px, the labels 12
    for (size_t c = 0; c < notes.size() && c < categories_.size(); c += every)
        marks_ += "<text x=\"" + Num(kLeft + (static_cast<double>(c) + 0.5) * band) + "\" y=\"" +
                  Num(kTop - 4) + "\" text-anchor=\"middle\" font-size=\"10\">" + Escape(notes[c]) +
                  "</text>\n";
}

void SvgChart::StackedBars(const std::vector<Series>& series,
                           const std::vector<std::vector<double>>& values,
                           const std::vector<bool>& faint) {
    DW_ASSERT(xSet_ && ySet_ && !categories_.empty(), "set CategoryX and NumberY before bars");
    DW_ASSERT(values.size() == series.size(), "give one row of values per series");
    const double band = (kRight - kLeft) / static_cast<double>(categories_.size());
    for (size_t c = 0; c < categories_.size(); ++c) {
        // Where the next series starts: values 3 and 5 draw bars from 0 to 3 and from 3 to 8. The
        // y range must therefore cover the sum of the series and not just the largest value.
        double base = 0;
        for (size_t s = 0; s < series.size() && s < values.size(); ++s) {
            // A row shorter than the categories counts as zero for the rest.
            const double v = c < values[s].size() ? values[s][c] : 0;
            if (v <= 0) continue;
            // The bar takes 0.7 of the band, which leaves 0.15 free on both sides.
            Bar(kLeft + (static_cast<double>(c) + 0.15) * band, base, band * 0.7, base + v,
                series[s].colour,
                categories_[c] + " · " + series[s].name + ": " + Value(v) + yUnit_,
                c < faint.size() && faint[c]);
            base += v;
        }
    }
    // A lone series has nothing to be told apart from, so it gets no legend.
    if (series.size() > 1) Legend(series);
}

// The left edge in pixels; `width` receives the bar's width. With 4 categories and 2 series the
// band is 137 and the width 54.8, so category 1, series 1 starts at 76 + 150.7 + 54.8 = 281.5.
// Bars and whiskers share this so that they line up.
double SvgChart::GroupedX(size_t category, size_t series, size_t count, double& width) const {
    const double band = (kRight - kLeft) / static_cast<double>(categories_.size());
    width = band * 0.8 / static_cast<double>(std::max<size_t>(1, count));
    return kLeft + (static_cast<double>(category) + 0.1) * band +
           static_cast<double>(series) * width;
}

void SvgChart::GroupedBars(const std::vector<Series>& series,
                           const std::vector<std::vector<double>>& values) {
    DW_ASSERT(xSet_ && ySet_ && !categories_.empty(), "set CategoryX and NumberY before bars");
    DW_ASSERT(values.size() == series.size(), "give one row of values per series");
    for (size_t c = 0; c < categories_.size(); ++c)
        for (size_t s = 0; s < series.size() && s < values.size(); ++s) {
            const double v = c < values[s].size() ? values[s][c] : 0;
            // NaN stands for no figure here and leaves its place in the group empty; a negative
            // value hangs below zero.
            if (v == 0 || std::isnan(v)) continue;
            double width = 0;
            const double x = GroupedX(c, s, series.size(), width);
            Bar(x, 0, width, v, series[s].colour,
                categories_[c] + " · " + series[s].name + ": " + Value(v) + yUnit_);
        }
    if (series.size() > 1) Legend(series);
}

void SvgChart::GroupedWhiskers(const std::vector<std::vector<double>>& lo,
                               const std::vector<std::vector<double>>& hi) {
    DW_ASSERT(xSet_ && ySet_ && !categories_.empty(), "set CategoryX and NumberY before whiskers");
    DW_ASSERT(lo.size() == hi.size(), "give as many rows of lows as of highs");
    // The rows are series in the order given to GroupedBars. Their number sets the width, so pass
    // a row for each series, with NaN where there is no interval, or the whiskers miss their bars.
    for (size_t s = 0; s < lo.size(); ++s)
        for (size_t c = 0; c < categories_.size() && c < lo[s].size() && c < hi[s].size(); ++c) {
            if (std::isnan(lo[s][c]) || std::isnan(hi[s][c])) continue;
            double width = 0;
            const double mid = GroupedX(c, s, lo.size(), width) + width / 2;
            // The caps reach 6 px to both sides, less on narrow bars: 3 px when the bar is 12 px
            // wide.
            const double y0 = Y(lo[s][c]), y1 = Y(hi[s][c]), cap = std::min(6.0, width / 4);
            marks_ += "<path d=\"M" + Num(mid) + "," + Num(y0) + " L" + Num(mid) + "," + Num(y1) +
                      " M" + Num(mid - cap) + "," + Num(y0) + " L" + Num(mid + cap) + "," +
                      Num(y0) + " M" + Num(mid - cap) + "," + Num(y1) + " L" + Num(mid + cap) +
                      "," + Num(y1) + "\" stroke=\"" + kInk +
                      "\" stroke-width=\"1.5\" fill=\"none\"><title>95 % interval: " +
                      Escape(Value(lo[s][c]) + " to " + Value(hi[s][c]) + yUnit_) +
                      "</title></path>\n";
        }
}

void SvgChart::Histogram(double lo, double width, const std::vector<double>& counts,
                         const std::string& colour) {
    DW_ASSERT(xSet_ && ySet_ && categories_.empty(), "set NumberX and NumberY before a histogram");
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] <= 0) continue;
        // Bin i starts at lo + i * width: with lo 10 and width 5, bin 2 covers 20 to 25.
        const double a = lo + static_cast<double>(i) * width, b = a + width;
        const double x0 = X(a), x1 = X(b);
        // Half a pixel is left free on both sides to part neighbouring bins, and a very narrow bin
        // still gets a bar of 0.5 px.
        Bar(x0 + 0.5, 0, std::max(0.5, x1 - x0 - 1), counts[i], colour,
            Value(a) + " to " + Value(b) + ": " + Value(counts[i]) + yUnit_);
    }
}

void SvgChart::Band(const Series& line, const Series& band, const std::vector<double>& x,
                    const std::vector<double>& low, const std::vector<double>& mid,
                    const std::vector<double>& high) {
    DW_ASSERT(xSet_ && ySet_ && categories_.empty(), "set NumberX and NumberY before a band");
    DW_ASSERT(low.size() == x.size() && mid.size() == x.size() && high.size() == x.size(),
              "give low, mid and high for every x");
    if (x.empty()) return;
    // One point still shows: as a short level stretch either side of it.
    std::vector<double> xs = x, lows = low, mids = mid, highs = high;
    if (xs.size() == 1) {
        // The offsets are in units of the x axis. The three value lists grow as well, because the
        // loops below index them by the size of `xs`.
        xs = {x[0] - 0.3, x[0] + 0.3};
        lows.push_back(low[0]);
        mids.push_back(mid[0]);
        highs.push_back(high[0]);
    }
    std::string area, path;
    // The area's outline runs along the highs from left to right and then back along the lows, so
    // that closing it encloses the band.
    for (size_t i = 0; i < xs.size(); ++i) {
        area += (i ? " L" : "M") + Num(X(xs[i])) + "," + Num(Y(highs[i]));
        path += (i ? " L" : "M") + Num(X(xs[i])) + "," + Num(Y(mids[i]));
    }
    for (size_t i = xs.size(); i-- > 0;) area += " L" + Num(X(xs[i])) + "," + Num(Y(lows[i]));
    // The area comes before the line, otherwise it would tint the line.
    marks_ += "<path d=\"" + area + " Z\" fill=\"" + Escape(band.colour) +
              "\" fill-opacity=\"0.35\" stroke=\"none\"><title>" + Escape(band.name) +
              "</title></path>\n";
    marks_ += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + Escape(line.colour) +
              "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"><title>" + Escape(line.name) +
              "</title></path>\n";
    Legend({line, band});
}

std::string SvgChart::Document(bool standalone) const {
    DW_ASSERT(xSet_ && ySet_, "set both axes before asking for the chart");
    std::string s = Open(id_, title_, standalone);
    s += legend_;

    // NumberY has already widened the range to whole steps, so for 0 to 100 this gives six lines
    // from 0 to 100, the outer two on the plot's edges.
    const Ticks y = TicksOf(yLo_, yHi_, 5);
    for (int i = 0; i < y.count; ++i) {
        // Computed from the index instead of adding up steps, so rounding errors do not build up.
        const double v = y.lo + i * y.step;
        s += Line(kLeft, Y(v), kRight, Y(v), kGrid);
        s += Text(kLeft - 6, Y(v) + 4, "end", Fixed(v, y.decimals) + yUnit_);
    }
    // The marks cover the grid, and the axis lines cover the feet of the bars.
    s += marks_;
    s += Line(kLeft, kBottom, kRight, kBottom, kInk);
    s += Line(kLeft, kTop, kLeft, kBottom, kInk);

    if (!categories_.empty()) {
        size_t longest = 1;
        for (const std::string& c : categories_) longest = std::max(longest, c.size());
        const double band = (kRight - kLeft) / static_cast<double>(categories_.size());
        for (size_t c = 0; c < categories_.size(); c += LabelEvery(longest))
            s += Text(kLeft + (static_cast<double>(c) + 0.5) * band, kBottom + 17, "middle",
                      categories_[c]);
    } else {
        // The range of NumberX is not widened, so the first tick may lie to the right of the axis
        // corner.
        const Ticks x = TicksOf(xLo_, xHi_, 8);
        for (int i = 0; i < x.count; ++i) {
            const double v = x.lo + i * x.step;
            s += Line(X(v), kBottom, X(v), kBottom + 5, kInk);
            s += Text(X(v), kBottom + 18, "middle", Fixed(v, x.decimals));
        }
    }
    s += Text((kLeft + kRight) / 2, kBottom + 40, "middle", xLabel_);
    s += "<text transform=\"translate(18," + Num((kTop + kBottom) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + Escape(yLabel_) + "</text>\n";
    if (!footnote_.empty())
        s += "<text x=\"6\" y=\"" + Num(kHeight - 5) + "\" font-size=\"10\" fill=\"#666666\">" +
             Escape(footnote_) + "</text>\n";
    return s + "</svg>\n";
}

// Uses no axes, so it works where there are no values to set a range from.
std::string SvgChart::NoData(const std::string& id, const std::string& title,
                             const std::string& message, bool standalone) {
    std::string s = Open(id, title, standalone);
    s += Line(kLeft, kBottom, kRight, kBottom, kGrid);
    s += "<text x=\"" + Num(kWidth / 2.0) + "\" y=\"" + Num(kHeight / 2.0) +
         "\" text-anchor=\"middle\" font-size=\"14\">" + Escape(message) + "</text>\n";
    return s + "</svg>\n";
}

std::string SvgChart::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            // Control characters are not allowed in XML at all, escaped or not.
            default:
                // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would
                // count as negative and turn into '?', breaking signs such as the "·" in the tips.
                out += (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                           ? '?'
                           : c;
        }
    }
    return out;
}

// to_chars ignores the locale, so the decimal sign is a point, as SVG needs.
std::string SvgChart::Fixed(double v, int decimals) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    // Drops the sign of a value rounded to zero: -0.04 with one decimal comes out as "-0.0" and
    // becomes "0.0", while "-0.1" keeps its sign.
    if (s.starts_with('-') && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}
