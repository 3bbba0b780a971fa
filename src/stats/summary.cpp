/*
 * Computes per-column statistics of the samples in a view: count, mean, RMS, standard deviation,
 * extremes and a fixed set of percentiles. These are then formatted as labelled rows and as
 * aligned plain text. CollectInput copies the view's finite values on the calling thread, and
 * Summarize works only on that copy and can be cancelled between columns. PercentileRange answers
 * two percentiles straight from the store, with a sampled pre-selection for large views. All
 * readers go through ContiguousView to read one index range in place when the view's samples lie
 * together.
 */
#include "stats/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <random>
#include <utility>

#include "lang/language.h"

namespace summary {

namespace {

// Chooses the English or German text by the current language index, through PickText.
const char* Pick(const char* en, const char* de) {
    return PickText(Lang().languageIndex, {en, de});
}

// Puts the values of the given ranks (sorted, unique, absolute) at their
// sorted positions inside [lo, hi): the middle rank is selected first, then
// the ranks below it in the part before it and those above in the part after,
// so five percentiles cost about two passes over the data, not five.
void SelectRanks(double* data, std::size_t lo, std::size_t hi, const std::size_t* rb,
                 const std::size_t* re) {
    // The upper part is handled by the loop and the lower part by recursion, each with only the
    // ranks that fall inside it. Example: ranks {10, 50, 90} in [0, 100) select 50 first, recurse
    // on [0, 50) with {10}, then loop on [51, 100) with {90}.
    while (rb != re && lo < hi) {
        const std::size_t* mid = rb + (re - rb) / 2;
        const std::size_t r = *mid;
        // After this, everything before r is no greater and everything after is no smaller, so the
        // two sides can be selected independently.
        std::nth_element(data + lo, data + r, data + hi);
        SelectRanks(data, lo, r, rb, mid);
        lo = r + 1;
        rb = mid + 1;
    }
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx), so "ä" (two bytes) counts as
// one column for padding.
std::size_t Utf8Width(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

std::string Format(const char* format, double v) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

}  // namespace

// Interpolates linearly between ranks floor(h) and floor(h)+1, with h = (n-1)·p/100 and p clamped
// to [0, 100]. `values` is reordered in place. With no values, every result is NaN.
std::vector<double> Percentiles(std::vector<double>& values, const std::vector<double>& ps) {
    const std::size_t n = values.size();
    std::vector<double> result(ps.size(), std::numeric_limits<double>::quiet_NaN());
    if (n == 0)
        return result;
    std::vector<std::size_t> ranks;
    for (double p : ps) {
        const double h = static_cast<double>(n - 1) * std::clamp(p, 0.0, 100.0) / 100.0;
        const auto k = static_cast<std::size_t>(std::floor(h));
        ranks.push_back(k);
        // For p = 100, k is n-1 and has no upper neighbour, so only k is requested.
        if (k + 1 < n)
            ranks.push_back(k + 1);
    }
    std::sort(ranks.begin(), ranks.end());
    // SelectRanks needs sorted, unique ranks, and neighbouring percentiles often share a rank.
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    SelectRanks(values.data(), 0, n, ranks.data(), ranks.data() + ranks.size());
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const double h = static_cast<double>(n - 1) * std::clamp(ps[i], 0.0, 100.0) / 100.0;
        const auto k = static_cast<std::size_t>(std::floor(h));
        const double f = h - static_cast<double>(k);
        double v = values[k];
        if (f > 0.0 && k + 1 < n)
            v += f * (values[k + 1] - values[k]);
        result[i] = v;
    }
    return result;
}

// On an empty input every statistic is NaN and the count is 0. Otherwise `values` is left
// reordered by the percentile selection.
ValueSummary SummarizeValues(std::vector<double>& values) {
    ValueSummary s;
    s.count = values.size();
    if (values.empty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        s.mean = s.rms = s.deviation = s.min = s.max = nan;
        s.percentiles.fill(nan);
        return s;
    }
    // Two passes in long double: the mean first, then the squares of the
    // deviations from it, which keeps the deviation of a large constant
    // offset with a small scatter exact where sum(x^2) - n*mean^2 would cancel.
    long double sum = 0.0L, squares = 0.0L;
    double lo = values.front(), hi = values.front();
    for (double v : values) {
        sum += v;
        // Squares are summed about zero for the RMS, which is therefore not centred on the mean.
        squares += static_cast<long double>(v) * v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const long double n = static_cast<long double>(values.size());
    const long double mean = sum / n;
    long double deviations = 0.0L;
    for (double v : values) {
        const long double d = v - mean;
        deviations += d * d;
    }
    s.mean = static_cast<double>(mean);
    s.rms = static_cast<double>(std::sqrt(squares / n));
    // Divides by n (population deviation), so a single value gives 0.
    s.deviation = static_cast<double>(std::sqrt(deviations / n));
    s.min = lo;
    s.max = hi;
    const std::vector<double> ps(kPercentiles.begin(), kPercentiles.end());
    const std::vector<double> p = Percentiles(values, ps);
    std::copy(p.begin(), p.end(), s.percentiles.begin());
    return s;
}

namespace {

// The samples in view as one index range [begin, end) when they are
// contiguous (times in order, the usual case): the candidates lose their
// edges outside the view and the rest is checked in one tight pass. False when
// samples outside the view lie in between (a clock that stepped back).
bool ContiguousView(const ViewSamples& view, std::size_t& begin, std::size_t& end) {
    // Trims candidates that Contains rejects from both ends. Every time between the trimmed ends
    // must then lie in [tmin, tmax]; a single one outside sends the caller to the per-sample
    // ForEach path.
    begin = view.first;
    end = view.first + view.count;
    while (begin < end && !view.Contains(begin))
        ++begin;
    while (end > begin && !view.Contains(end - 1))
        --end;
    const std::int32_t* t = view.store->Times();
    const std::int32_t lo = view.tmin, hi = view.tmax;
    bool inside = true;
    for (std::size_t i = begin; i < end; ++i)
        inside &= t[i] >= lo && t[i] <= hi;
    return inside;
}

}  // namespace

// Returns only the finite values of one column, so NaN or infinite entries never reach the
// statistics. A missing store or an out-of-range column gives an empty vector.
std::vector<double> ValuesInView(const ViewSamples& view, int column) {
    std::vector<double> values;
    if (!view.store || column < 0 || column >= view.store->ValueColumns())
        return values;
    const double* v = view.store->Values(column);
    std::size_t begin = 0, end = 0;
    if (ContiguousView(view, begin, end)) {
        values.assign(v + begin, v + end);
        values.erase(std::remove_if(values.begin(), values.end(),
                                    [](double x) { return !std::isfinite(x); }),
                     values.end());
        return values;
    }
    // The view's sample count is an upper bound on how many values the per-sample path can keep.
    values.reserve(view.count);
    view.ForEach([&](std::size_t i) {
        if (std::isfinite(v[i]))
            values.push_back(v[i]);
    });
    return values;
}

// `samples` counts every sample in view, while each column's count later counts only its finite
// values. Times are scanned for their minimum and maximum rather than taken from the ends, so the
// span stays right even if times within the range are unordered. With no samples, earliest and
// latest keep their defaults.
SummaryInput CollectInput(const ViewSamples& view) {
    SummaryInput in;
    if (!view.store)
        return in;
    in.columns = view.store->ValueColumns();
    std::int32_t lo = std::numeric_limits<std::int32_t>::max();
    std::int32_t hi = std::numeric_limits<std::int32_t>::min();
    const std::int32_t* times = view.store->Times();
    std::size_t begin = 0, end = 0;
    if (ContiguousView(view, begin, end)) {
        in.samples = end - begin;
        for (std::size_t i = begin; i < end; ++i) {
            lo = std::min(lo, times[i]);
            hi = std::max(hi, times[i]);
        }
    } else {
        view.ForEach([&](std::size_t i) {
            ++in.samples;
            lo = std::min(lo, times[i]);
            hi = std::max(hi, times[i]);
        });
    }
    if (in.samples > 0) {
        in.earliest = lo;
        in.latest = hi;
    }
    for (int c = 0; c < in.columns; ++c)
        in.values[c] = ValuesInView(view, c);
    return in;
}

// Takes the input by value so it owns the copied columns. Cancellation is checked before each
// column and once at the end, and yields nullopt.
std::optional<ViewSummary> Summarize(SummaryInput input, const std::atomic<bool>* cancel) {
    ViewSummary s;
    s.samples = input.samples;
    s.earliest = input.earliest;
    s.latest = input.latest;
    s.columns = input.columns;
    for (int c = 0; c < input.columns; ++c) {
        if (cancel && cancel->load())
            return std::nullopt;
        s.values[c] = SummarizeValues(input.values[c]);
        // The copy is not needed any more; a second column need not wait for it.
        std::vector<double>().swap(input.values[c]);
    }
    if (cancel && cancel->load())
        return std::nullopt;
    return s;
}

// Passes no cancel flag, so Summarize cannot return nullopt here and the dereference holds.
ViewSummary SummarizeView(const ViewSamples& view) {
    return *Summarize(CollectInput(view));
}

namespace {

// The values of ranks k and k + 1 (k + 1 clamped to n - 1) among the n finite
// values of v[0 .. size), found without copying or selecting over all of them:
// a sorted random sample gives two bounds that hold both ranks with near
// certainty, one pass counts the values below the lower bound and keeps those
// between, and only those few are selected from. Exact; when the bounds miss
// (rare, or adversarial data), a plain selection on a copy answers.
std::pair<double, double> RankPair(const double* v, std::size_t size, std::size_t n,
                                   std::size_t k) {
    // Rank k + 1 collapses onto k at the top rank, where no higher value exists.
    const std::size_t k1 = std::min(k + 1, n - 1);
    constexpr std::size_t kSample = 16384;
    // The sampled path runs only above 131072 values and only when all of them are finite (n ==
    // size), since every entry must be a ranked value. Seeding with n makes the result repeatable
    // for a given size.
    if (n > 8 * kSample && n == size) {
        std::mt19937_64 random(n);
        std::uniform_int_distribution<std::size_t> pick(0, size - 1);
        std::vector<double> sample(kSample);
        for (double& x : sample)
            x = v[pick(random)];
        std::sort(sample.begin(), sample.end());
        // Eight standard deviations of a sample rank on each side.
        const double q = static_cast<double>(k) / static_cast<double>(n - 1);
        const double centre = q * static_cast<double>(kSample - 1);
        const double margin = 8.0 * std::sqrt(static_cast<double>(kSample) * q * (1.0 - q)) + 8.0;
        const double lowIndex = centre - margin, highIndex = centre + margin;
        const double lower = lowIndex < 0 ? -std::numeric_limits<double>::infinity()
                                          : sample[static_cast<std::size_t>(lowIndex)];
        const double upper = highIndex >= static_cast<double>(kSample - 1)
                                 ? std::numeric_limits<double>::infinity()
                                 : sample[static_cast<std::size_t>(highIndex) + 1];
        std::size_t below = 0;
        std::vector<double> between;
        between.reserve(static_cast<std::size_t>(4.0 * margin / kSample * n) + 16);
        for (std::size_t i = 0; i < size; ++i) {
            const double x = v[i];
            if (x < lower)
                ++below;
            else if (x <= upper)
                between.push_back(x);
        }
        // The bounds hold only if rank k lies at or above the values counted below, and rank k1
        // lies inside `between`. Otherwise the exact path below answers.
        if (below <= k && below + between.size() > k1) {
            double* b = between.data();
            const std::size_t r = k - below, r1 = k1 - below;
            std::nth_element(b, b + r, b + between.size());
            const double xk = b[r];
            // After nth_element the elements past r are no smaller than b[r], so their minimum is
            // rank r+1.
            const double xk1 = r1 == r ? xk : *std::min_element(b + r + 1, b + between.size());
            return {xk, xk1};
        }
    }
    // `n` must equal the number of finite values in v, so k indexes into the copy.
    std::vector<double> copy;
    copy.reserve(n);
    for (std::size_t i = 0; i < size; ++i) {
        if (std::isfinite(v[i]))
            copy.push_back(v[i]);
    }
    std::nth_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(k), copy.end());
    const double xk = copy[k];
    const double xk1 =
        k1 == k ? xk
                : *std::min_element(copy.begin() + static_cast<std::ptrdiff_t>(k) + 1, copy.end());
    return {xk, xk1};
}

// Uses the same interpolation as Percentiles, so both agree for the same data.
double FastPercentile(const double* v, std::size_t size, std::size_t n, double p) {
    const double h = static_cast<double>(n - 1) * std::clamp(p, 0.0, 100.0) / 100.0;
    const auto k = static_cast<std::size_t>(std::floor(h));
    const auto [xk, xk1] = RankPair(v, size, n, k);
    const double f = h - static_cast<double>(k);
    return f > 0.0 ? xk + f * (xk1 - xk) : xk;
}

}  // namespace

// Returns nullopt for a missing store, a bad column or a view without finite values.
std::optional<Range> PercentileRange(const ViewSamples& view, int column, double lo, double hi) {
    if (!view.store || column < 0 || column >= view.store->ValueColumns())
        return std::nullopt;
    // Called on the GUI thread at each view change with the clip on: the
    // usual contiguous view is read in place, without a copy of millions of
    // values.
    std::size_t begin = 0, end = 0;
    if (ContiguousView(view, begin, end)) {
        const double* v = view.store->Values(column) + begin;
        const std::size_t size = end - begin;
        // Finite values are counted first because FastPercentile ranks among them; any non-finite
        // entry makes size differ from n and forces RankPair onto its copying path.
        std::size_t finite = 0;
        for (std::size_t i = 0; i < size; ++i)
            finite += std::isfinite(v[i]) ? 1 : 0;
        if (finite == 0)
            return std::nullopt;
        return Range{FastPercentile(v, size, finite, lo), FastPercentile(v, size, finite, hi)};
    }
    const std::vector<double> values = ValuesInView(view, column);
    if (values.empty())
        return std::nullopt;
    return Range{FastPercentile(values.data(), values.size(), values.size(), lo),
                 FastPercentile(values.data(), values.size(), values.size(), hi)};
}

// ---------------------------------------------------------------- text

std::string FormatSummaryValue(const ColumnFormat& format, double raw) {
    // A non-finite statistic, such as that of an empty column, shows as "-".
    if (!std::isfinite(raw))
        return "-";
    const UnitEntry& unit = format.units.Current();
    char buffer[128];
    // Converts to the current display unit and prints three decimals more than that unit's
    // setting.
    std::snprintf(buffer, sizeof buffer, "%.*f", unit.decimals + 3, format.units.ToDisplay(raw));
    // "-0.000000" says nothing a plain zero doesn't.
    std::string text = buffer;
    // Example: "-0.000" becomes "0.000", while "-0.001" keeps its sign because '1' is outside the
    // set.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// Example: 90061 gives "90061 s (1 d 1:01:01)"; below one day the day part is left out.
std::string FormatSpan(std::int64_t seconds) {
    const std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    char buffer[96];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%lld s (%lld d %lld:%02lld:%02lld)",
                      static_cast<long long>(seconds), static_cast<long long>(days),
                      static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                      static_cast<long long>(rest % 60));
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld s (%lld:%02lld:%02lld)",
                      static_cast<long long>(seconds), static_cast<long long>(rest / 3600),
                      static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    }
    return buffer;
}

// Gives "-" when the time cannot be converted to local time.
std::string LocalDateTimeText(std::int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return "-";
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

// The empty first head sits above the row labels.
std::vector<std::string> SummaryHeads(const std::vector<ColumnFormat>& columns) {
    std::vector<std::string> heads{""};
    for (const ColumnFormat& c : columns)
        heads.push_back(c.title + c.units.UnitLabel(true));
    return heads;
}

// Only columns that have both a format and a summary are shown. The time formatter is passed in,
// for example LocalDateTimeText. Time rows fill just their first cell and leave the others empty.
std::vector<SummaryRow> SummaryTable(const ViewSummary& s, const std::vector<ColumnFormat>& columns,
                                     std::string (*localTime)(std::int64_t)) {
    const std::size_t n =
        std::min<std::size_t>(columns.size(), static_cast<std::size_t>(s.columns));
    std::vector<SummaryRow> rows;
    auto timeRow = [&](const char* en, const char* de, const std::string& text) {
        SummaryRow row{Pick(en, de), std::vector<std::string>(n)};
        if (n > 0)
            row.cells[0] = text;
        rows.push_back(row);
    };
    const bool any = s.samples > 0;
    timeRow("From", "Von", any ? localTime(s.earliest) : "-");
    timeRow("To", "Bis", any ? localTime(s.latest) : "-");
    timeRow("Time span", "Zeitspanne", any ? FormatSpan(s.Span()) : "-");
    {
        SummaryRow row{Pick("Values", "Werte"), {}};
        for (std::size_t c = 0; c < n; ++c)
            row.cells.push_back(std::to_string(s.values[c].count));
        rows.push_back(row);
    }
    // The member pointer lets one lambda build the row of any single statistic.
    auto valueRow = [&](const std::string& label, double ValueSummary::*member) {
        SummaryRow row{label, {}};
        for (std::size_t c = 0; c < n; ++c)
            row.cells.push_back(FormatSummaryValue(columns[c], s.values[c].*member));
        rows.push_back(row);
    };
    valueRow(Pick("Mean", "Mittelwert"), &ValueSummary::mean);
    valueRow("RMS", &ValueSummary::rms);
    valueRow(Pick("Standard deviation", "Standardabweichung"), &ValueSummary::deviation);
    valueRow(Pick("Minimum", "Minimum"), &ValueSummary::min);
    valueRow(Pick("Maximum", "Maximum"), &ValueSummary::max);
    for (std::size_t p = 0; p < kPercentiles.size(); ++p) {
        // "%%" prints a literal percent sign, and %g prints 50 as "50" and 99.9 as "99.9".
        const std::string label =
            Format(Pick("Percentile %g %%", "Perzentil %g %%"), kPercentiles[p]);
        SummaryRow row{label, {}};
        for (std::size_t c = 0; c < n; ++c)
            row.cells.push_back(FormatSummaryValue(columns[c], s.values[c].percentiles[p]));
        rows.push_back(row);
    }
    return rows;
}

// Each column is as wide as its widest head or cell in code points. Rows with more cells than
// heads widen the width list as needed.
std::string SummaryText(const std::vector<std::string>& heads,
                        const std::vector<SummaryRow>& rows) {
    std::vector<std::size_t> widths(heads.size(), 0);
    auto widen = [&widths](std::size_t i, const std::string& s) {
        if (i >= widths.size())
            widths.resize(i + 1, 0);
        widths[i] = std::max(widths[i], Utf8Width(s));
    };
    for (std::size_t i = 0; i < heads.size(); ++i)
        widen(i, heads[i]);
    for (const SummaryRow& r : rows) {
        widen(0, r.label);
        for (std::size_t i = 0; i < r.cells.size(); ++i)
            widen(i + 1, r.cells[i]);
    }
    auto line = [&widths](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string& c = cells[i];
            // The widths were taken over every cell, so the padding width cannot go negative.
            const std::string pad(widths[i] - Utf8Width(c), ' ');
            if (i > 0)
                out += "  ";
            // Labels to the left, numbers to the right (decimal points line up).
            out += i == 0 ? c + pad : pad + c;
        }
        // Trims padding that an empty last cell or a left-aligned label leaves at the line end.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out + "\n";
    };
    std::string text = line(heads);
    for (const SummaryRow& r : rows) {
        std::vector<std::string> cells{r.label};
        cells.insert(cells.end(), r.cells.begin(), r.cells.end());
        text += line(cells);
    }
    return text;
}

}  // namespace summary
