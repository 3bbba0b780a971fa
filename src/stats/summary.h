// Summary statistics of the samples in view: count, time span, mean, RMS,
// standard deviation, extremes and percentiles of each value column, and the
// percentile range the outlier clip scales a graph to. Plain C++ on the sample
// store; the window that shows the numbers lives elsewhere.
//
// Percentile rule: linear interpolation between the closest ranks (the rule of
// most spreadsheets and numeric libraries). For n sorted values x[0..n-1] the
// p-th percentile is x[k] + f * (x[k+1] - x[k]) with h = (n - 1) * p / 100,
// k = floor(h), f = h - k; the 50th percentile is the usual median. The order
// statistics are found by selection (nth_element) on a copy, not by sorting,
// so a summary costs linear time in the samples.
//
// The standard deviation is the population one (divided by n), so that
// RMS^2 = mean^2 + deviation^2 holds for the numbers shown together.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/units.h"
#include "stats/view_samples.h"

namespace summary {

constexpr std::array<double, 5> kPercentiles = {1.0, 5.0, 50.0, 95.0, 99.0};

// The percentiles `ps` (each 0..100) of `values`, which are reordered. NaNs
// must have been removed. An empty input gives NaNs.
std::vector<double> Percentiles(std::vector<double>& values, const std::vector<double>& ps);

struct ValueSummary {
    std::size_t count = 0;  // finite values; NaN and infinite ones are left out
    double mean = 0.0;
    double rms = 0.0;
    double deviation = 0.0;  // population standard deviation
    double min = 0.0;
    double max = 0.0;
    std::array<double, kPercentiles.size()> percentiles{};
};

// Everything of one column; `values` is reordered (it is the caller's copy).
ValueSummary SummarizeValues(std::vector<double>& values);

// The finite values of one column of the samples in view, in file order.
std::vector<double> ValuesInView(const ViewSamples& view, int column);

struct ViewSummary {
    std::size_t samples = 0;  // samples in view
    std::int32_t earliest = 0;
    std::int32_t latest = 0;
    int columns = 0;
    std::array<ValueSummary, SampleStore::kMaxColumns> values{};
    std::int64_t Span() const { return static_cast<std::int64_t>(latest) - earliest; }
};

// What a summary needs, copied out of the store on the calling thread, so that
// the computation can run on another thread while the store is replaced.
struct SummaryInput {
    std::size_t samples = 0;
    std::int32_t earliest = 0;
    std::int32_t latest = 0;
    int columns = 0;
    std::array<std::vector<double>, SampleStore::kMaxColumns> values;
};
SummaryInput CollectInput(const ViewSamples& view);

// Computes the summary; gives up (returns nothing) as soon as `cancel` is set.
std::optional<ViewSummary> Summarize(SummaryInput input, const std::atomic<bool>* cancel = nullptr);

// Both steps on one thread.
ViewSummary SummarizeView(const ViewSamples& view);

// The [lo, hi] percentile range of a column's values in view (the outlier
// clip uses 1 and 99); nothing when no finite value is in view.
struct Range {
    double lo = 0.0;
    double hi = 0.0;
};
std::optional<Range> PercentileRange(const ViewSamples& view, int column, double lo, double hi);

// ---------------------------------------------------------------- text

// How one column is named and shown: the graph's axis title and display unit.
struct ColumnFormat {
    std::string title;  // UTF-8
    UnitSet units;
};

// A number in the column's display unit with three more decimals than the
// axis labels show (the summary's values are exact, the labels rounded).
std::string FormatSummaryValue(const ColumnFormat& format, double raw);

// Time span as "3600 s (1:00:00)" or, from a day on, "90061 s (1 d 1:01:01)".
std::string FormatSpan(std::int64_t seconds);

// One row of the table: a label and one cell per column (first cell only for
// the rows that concern the times).
struct SummaryRow {
    std::string label;
    std::vector<std::string> cells;
};
// The table in the current language. `localTime(t)` gives "YYYY-MM-DD HH:MM:SS"
// as the graphs show times.
std::vector<SummaryRow> SummaryTable(const ViewSummary& s, const std::vector<ColumnFormat>& columns,
                                     std::string (*localTime)(std::int64_t));
// The column heads: "" for the label column, then "title [unit]" per column.
std::vector<std::string> SummaryHeads(const std::vector<ColumnFormat>& columns);
// The table as aligned plain text (what Copy puts on the clipboard), one line
// per row with a heading line, columns separated by blanks and a tab-free
// layout that lines up in a fixed-width font.
std::string SummaryText(const std::vector<std::string>& heads, const std::vector<SummaryRow>& rows);

// "YYYY-MM-DD HH:MM:SS" of a UTC time in the local time zone.
std::string LocalDateTimeText(std::int64_t utcSeconds);

}  // namespace summary
