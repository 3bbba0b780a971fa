/*
 * Turns clock-offset samples into frequency-stability figures in three stages. PlaceOnGrid puts
 * the samples in time order when needed and takes the median positive step as tau0. It then drops
 * each finite offset onto the nearest point of an even grid, so points without a sample stay NaN
 * gaps. Analysis takes the end-to-end line off once and builds compensated prefix sums and a
 * running gap count. From these, At gets ADEV by direct second differences and MDEV by window sums
 * for any m. Octaves walks m through powers of two, and PointsCsv formats the points it returns.
 */
#include "stats/stability.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace stability {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Non-positive steps from repeated or backward times are dropped before the median is taken.
// Example: times 0, 1, 2, 4 give steps 1, 1, 2, and index (3 - 1) / 2 = 1 picks 1; steps 1, 2, 3,
// 4 give index (4 - 1) / 2 = 1 and so 2.
double TypicalInterval(const std::vector<double>& sortedTimes) {
    std::vector<double> steps;
    steps.reserve(sortedTimes.size());
    for (std::size_t i = 1; i < sortedTimes.size(); ++i) {
        const double d = sortedTimes[i] - sortedTimes[i - 1];
        if (d > 0)
            steps.push_back(d);
    }
    if (steps.empty())
        return 0.0;
    const auto mid = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) / 2);
    // nth_element only partly orders the local copy, which is enough to put the median at mid.
    std::nth_element(steps.begin(), mid, steps.end());
    return *mid;
}

std::size_t MaxGridPoints(std::size_t samples) {
    // Example: 1000 samples allow 2^21 = 2097152 points, while 5000000 samples allow 10000000.
    return std::max<std::size_t>(2 * samples, std::size_t{1} << 21);
}

GridStatus PlaceOnGrid(const std::vector<double>& times, const std::vector<double>& offsets,
                       PhaseGrid& grid) {
    // The output is reset first, so every failure return leaves an empty grid.
    grid = PhaseGrid();
    // Entries beyond the shorter of the two vectors are ignored.
    const std::size_t n = std::min(times.size(), offsets.size());
    if (n < 3)
        return GridStatus::kTooFewSamples;

    // Statistics files come in time order; only a stepped clock breaks it.
    std::vector<std::size_t> order;
    const bool sorted =
        std::is_sorted(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(n));
    if (!sorted) {
        order.resize(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&times](std::size_t a, std::size_t b) { return times[a] < times[b]; });
    }
    // at(k) gives the index of the k-th earliest sample either way, so the loops below need not
    // know whether sorting took place.
    auto at = [&](std::size_t k) { return sorted ? k : order[k]; };

    double tau0 = 0.0;
    if (sorted) {
        tau0 = TypicalInterval(
            std::vector<double>(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(n)));
    } else {
        std::vector<double> t(n);
        for (std::size_t k = 0; k < n; ++k)
            t[k] = times[order[k]];
        tau0 = TypicalInterval(t);
    }
    if (!(tau0 > 0))
        return GridStatus::kNoInterval;

    const double origin = times[at(0)];
    const double span = times[at(n - 1)] - origin;
    // Example: times 0, 10, 21, 30 give steps 10, 11, 9 and tau0 = 10; span 30 gives floor(3.5) +
    // 1 = 4 points, indices 0 to 3, and the last sample rounds to the last index.
    const double points = std::floor(span / tau0 + 0.5) + 1;
    // The negated comparison also rejects a NaN or infinite point count.
    if (!(points <= static_cast<double>(MaxGridPoints(n))))
        return GridStatus::kTooSparse;

    grid.tau0 = tau0;
    grid.origin = origin;
    grid.x.assign(static_cast<std::size_t>(points), kNaN);
    // Sorted times reach a grid point one after the other, so a meeting is
    // always with the sample placed just before.
    std::size_t lastIndex = std::numeric_limits<std::size_t>::max();
    double lastDistance = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = at(k);
        const double offset = offsets[i];
        // A non-finite offset neither takes a point nor counts as placed or merged.
        if (!std::isfinite(offset))
            continue;
        const double steps = (times[i] - origin) / tau0;
        // In the example above, time 21 gives steps 2.1, index 2 and distance 0.1.
        const auto index = static_cast<std::size_t>(std::floor(steps + 0.5));
        const double distance = std::fabs(steps - static_cast<double>(index));
        if (index == lastIndex) {
            ++grid.merged;
            // Strict less-than keeps the earlier sample on a tie.
            if (distance < lastDistance) {
                grid.x[index] = offset;
                lastDistance = distance;
            }
            continue;
        }
        grid.x[index] = offset;
        lastIndex = index;
        lastDistance = distance;
        ++grid.placed;
    }
    // Merged samples don't count, so samples sharing fewer than three distinct points fail here.
    if (grid.placed < 3) {
        grid = PhaseGrid();
        return GridStatus::kTooFewSamples;
    }
    return GridStatus::kOk;
}

Analysis::Analysis(PhaseGrid grid) : grid_(std::move(grid)) {
    const std::vector<double>& x = grid_.x;
    const std::size_t n = x.size();
    std::size_t first = n, last = n;
    // first and last stay n when every point is a gap; slope and level then fall back to 0.
    for (std::size_t i = 0; i < n && first == n; ++i) {
        if (!std::isnan(x[i]))
            first = i;
    }
    for (std::size_t i = n; i > 0 && last == n; --i) {
        if (!std::isnan(x[i - 1]))
            last = i - 1;
    }
    // Example: x[0] = 1e-6 and x[9] = 4e-6 give slope 3e-7 per grid step, so detrended_[0] and
    // detrended_[9] become 0.
    const double slope =
        (first < last) ? (x[last] - x[first]) / static_cast<double>(last - first) : 0.0;
    const double level = first < n ? x[first] : 0.0;

    detrended_.resize(n);
    sumHi_.assign(n + 1, 0.0);
    sumLo_.assign(n + 1, 0.0);
    gapsBefore_.assign(n + 1, 0);
    // A gap adds v = 0 to the sums, so window sums count gaps as zero; At only uses window sums
    // over blocks without a gap.
    double hi = 0.0, lo = 0.0;
    std::uint32_t gaps = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double v = 0.0;
        if (std::isnan(x[i])) {
            detrended_[i] = kNaN;
            ++gaps;
        } else {
            v = x[i] - (level + slope * (static_cast<double>(i) - static_cast<double>(first)));
            detrended_[i] = v;
        }
        // Compensated (double-double) running sum: a window sum taken as the
        // difference of two prefix sums is then as exact as the window itself,
        // however long the run before it.
        const double s = hi + v;
        const double bv = s - hi;
        const double err = (hi - (s - bv)) + (v - bv);
        // err is the exact rounding error of hi + v; the next two lines fold lo into hi and keep
        // in lo what that addition rounded off.
        lo += err;
        hi = s + lo;
        lo -= hi - s;
        sumHi_[i + 1] = hi;
        sumLo_[i + 1] = lo;
        gapsBefore_[i + 1] = gaps;
    }
}

double Analysis::WindowSum(std::size_t a, std::size_t b) const {
    // The high and low parts are differenced separately, so the large common prefix cancels before
    // the small parts are added back; requires a <= b <= n.
    return (sumHi_[b] - sumHi_[a]) + (sumLo_[b] - sumLo_[a]);
}

Point Analysis::At(std::size_t m) const {
    Point p;
    p.m = m;
    p.tau = static_cast<double>(m) * grid_.tau0;
    p.adev = p.mdev = p.tdev = kNaN;
    const std::size_t n = detrended_.size();
    if (m == 0)
        return p;

    // Index i + 2m must stay below n, hence 2m < n and n - 2m overlapping differences; sum d^2 /
    // (2 N) is the Allan variance in square seconds, divided by tau after the root.
    if (2 * m < n) {
        const double* x = detrended_.data();
        double sum = 0.0;
        std::size_t terms = 0;
        for (std::size_t i = 0, end = n - 2 * m; i < end; ++i) {
            const double d = x[i + 2 * m] - 2.0 * x[i + m] + x[i];
            // NaN at any of the three points makes d NaN.
            if (d == d) {
                sum += d * d;
                ++terms;
            }
        }
        p.adevTerms = terms;
        if (terms > 0)
            p.adev = std::sqrt(sum / (2.0 * static_cast<double>(terms))) / p.tau;
    }

    // A block spans 3m points with j + 3m <= n, hence 3m <= n and n - 3m + 1 blocks.
    if (3 * m <= n) {
        const std::uint32_t* gaps = gapsBefore_.data();
        double sum = 0.0;
        std::size_t terms = 0;
        for (std::size_t j = 0, end = n - 3 * m + 1; j < end; ++j) {
            // The gap counts differ across [j, j + 3m) exactly when the block holds a gap; such a
            // block is skipped because window sums would read the gap as 0.
            if (gaps[j + 3 * m] != gaps[j])
                continue;
            // Sum over i in [j, j+m) of x[i+2m] - 2 x[i+m] + x[i].
            const double inner = WindowSum(j + 2 * m, j + 3 * m) -
                                 2.0 * WindowSum(j + m, j + 2 * m) + WindowSum(j, j + m);
            sum += inner * inner;
            ++terms;
        }
        p.mdevTerms = terms;
        if (terms > 0) {
            const double md = static_cast<double>(m);
            // The inner sum has m terms, so the divisor m^2 tau0 equals m tau; at m = 1 both loops
            // use the same three-point differences, so mdev matches adev up to rounding.
            p.mdev = std::sqrt(sum / (2.0 * static_cast<double>(terms))) / (md * md * grid_.tau0);
            p.tdev = p.tau / std::sqrt(3.0) * p.mdev;
        }
    }
    return p;
}

std::vector<Point> Analysis::Octaves(const std::function<bool()>& cancelled) const {
    std::vector<Point> points;
    const std::size_t n = detrended_.size();
    // Example: a grid of 10 points yields m = 1, 2 and 4; m = 8 would need 16 < 10.
    for (std::size_t m = 1; 2 * m < n; m *= 2) {
        if (cancelled && cancelled())
            break;
        Point p = At(m);
        if (p.adevTerms > 0 || p.mdevTerms > 0)
            points.push_back(p);
    }
    return points;
}

namespace {

void AppendNumber(std::string& out, double v) {
    // A NaN appends nothing, which leaves its CSV field empty.
    if (std::isnan(v))
        return;
    char buffer[32];
    // Ten significant digits in general format, sign and exponent included, fit the 32-byte
    // buffer.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10);
    out.append(buffer, r.ptr);
}

}  // namespace

std::string PointsCsv(const std::vector<Point>& points) {
    std::string out = "tau_s,adev,mdev,tdev,adev_terms,mdev_terms\n";
    for (const Point& p : points) {
        AppendNumber(out, p.tau);
        out += ',';
        // The term count, not the value, decides emptiness, so a field is empty exactly when its
        // count column reads 0.
        AppendNumber(out, p.adevTerms > 0 ? p.adev : kNaN);
        out += ',';
        AppendNumber(out, p.mdevTerms > 0 ? p.mdev : kNaN);
        out += ',';
        AppendNumber(out, p.mdevTerms > 0 ? p.tdev : kNaN);
        out += ',';
        out += std::to_string(p.adevTerms);
        out += ',';
        out += std::to_string(p.mdevTerms);
        out += '\n';
    }
    return out;
}

}  // namespace stability
