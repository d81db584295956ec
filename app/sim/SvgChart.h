#pragma once
#include <string>
#include <string_view>
#include <vector>

/// One small chart drawn as SVG, 640 × 360: a title, a legend row under it when there are
/// several series, and a plot with its axes, ticks, labels and grid. Set the axes first (one x
/// axis: categories or numbers; one numeric y axis), then add marks; Document() gives the SVG.
/// Marks are aggregated shapes (a bar per category and series, one path per line), never one
/// element per row, so a chart stays small however many trades it sums up. Every text is
/// XML-escaped, and numbers are written the same way on every machine.
class SvgChart {
public:
    static constexpr int kWidth = 640, kHeight = 360;

    /// A named series and its fill or stroke colour ("#2e7d32").
    struct Series {
        std::string name;
        std::string colour;
    };

    /// `id` names the chart's <svg> element (the page holds several).
    SvgChart(std::string id, std::string title);

    /// An x axis of equal bands, one per name, labelled under each (every k-th when crowded).
    void CategoryX(std::string label, std::vector<std::string> names);
    /// A numeric x axis from lo to hi.
    void NumberX(std::string label, double lo, double hi);
    /// A numeric y axis from lo up to hi, hi rounded up to the next tick; `unit` follows each
    /// tick label and value (" %").
    void NumberY(std::string label, double lo, double hi, std::string unit = "");

    /// Bars stacked in each category: values[s][c] is series s in category c. Categories marked
    /// in `faint` (when given) are drawn pale: too few rows to read much into.
    void StackedBars(const std::vector<Series>& series,
                     const std::vector<std::vector<double>>& values,
                     const std::vector<bool>& faint = {});
    /// A short note over each category's column ("n=12"), every k-th when crowded.
    void CategoryNotes(const std::vector<std::string>& notes);
    /// A line of small text at the foot of the chart (which run it shows).
    void Footnote(std::string text) { footnote_ = std::move(text); }
    /// Bars side by side in each category: values[s][c] as above.
    void GroupedBars(const std::vector<Series>& series,
                     const std::vector<std::vector<double>>& values);
    /// Interval whiskers over grouped bars of lo.size() series: from lo[s][c] to hi[s][c]
    /// (NaN: none).
    void GroupedWhiskers(const std::vector<std::vector<double>>& lo,
                         const std::vector<std::vector<double>>& hi);
    /// Adjacent bars on the numeric x axis: bin i spans [lo + i·width, lo + (i+1)·width).
    void Histogram(double lo, double width, const std::vector<double>& counts,
                   const std::string& colour);
    /// A line through (x[i], mid[i]) over a band filled from low[i] to high[i].
    void Band(const Series& line, const Series& band, const std::vector<double>& x,
              const std::vector<double>& low, const std::vector<double>& mid,
              const std::vector<double>& high);

    /// The SVG. A standalone file carries the XML namespace; inline in an HTML page it needs none.
    std::string Document(bool standalone) const;
    /// A chart with only its title and a line saying why there is nothing to draw ("no data").
    static std::string NoData(const std::string& id, const std::string& title,
                              const std::string& message, bool standalone);

    /// Text made safe inside XML or HTML text and quoted attributes.
    static std::string Escape(std::string_view text);
    /// v with `decimals` digits after the point, whatever the locale; "-0" is written "0".
    static std::string Fixed(double v, int decimals);

private:
    struct Ticks {
        double lo = 0, step = 1;
        int count = 0, decimals = 0;
    };
    static Ticks TicksOf(double lo, double hi, int about);
    double X(double v) const;
    double Y(double v) const;
    void Legend(const std::vector<Series>& series);
    // The left edge and width of bar `series` of `count` in a category.
    double GroupedX(size_t category, size_t series, size_t count, double& width) const;
    void Bar(double x, double y0, double w, double y1, const std::string& colour,
             const std::string& tip, bool faint = false);
    // Every how many categories a label of `longest` characters fits.
    size_t LabelEvery(size_t longest) const;

    std::string id_, title_;
    std::string xLabel_, yLabel_, yUnit_;
    std::vector<std::string> categories_;
    double xLo_ = 0, xHi_ = 1, yLo_ = 0, yHi_ = 1;
    bool xSet_ = false, ySet_ = false;
    std::string legend_, marks_, footnote_;
    double legendX_, legendY_;  // where the next legend entry goes
};
