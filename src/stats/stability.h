// Frequency stability of a clock from its time offsets (phase data): the
// overlapping Allan deviation, the modified Allan deviation and the time
// deviation at averaging times tau = m * tau0.
//
// The samples are first put on an even time grid whose spacing tau0 is the
// typical sampling interval. Grid points without a sample are gaps, and gaps
// stay gaps: a second difference (ADEV) or a block of them (MDEV) that needs a
// missing point is left out and not counted, so every result carries the
// number of terms it really rests on.
//
// Plain C++ without the GUI toolkit, so that it can be checked against the
// published test data and run off the GUI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stability {

enum class GridStatus {
    kOk,
    kTooFewSamples,  // fewer than three samples: not even one second difference
    kNoInterval,     // all samples at the same time
    kTooSparse,      // the span holds far more grid points than samples (see PlaceOnGrid)
};

struct PhaseGrid {
    double tau0 = 0.0;       // grid spacing, seconds
    double origin = 0.0;     // time of grid point 0 (the earliest sample)
    std::vector<double> x;   // time offset in seconds per grid point; NaN: gap
    std::size_t placed = 0;  // samples on the grid
    std::size_t merged = 0;  // samples left out because a closer one held their point
};

// The typical sampling interval of sorted times: the median of the positive
// differences of consecutive times (the lower of the two middle ones for an
// even count). 0 when no two times differ.
double TypicalInterval(const std::vector<double>& sortedTimes);

// The largest grid PlaceOnGrid accepts for `samples` samples. A grid much
// longer than the data (one stray time stamp years away) would cost memory and
// time for nothing but gaps.
std::size_t MaxGridPoints(std::size_t samples);

// Puts the samples (times in seconds, any order; offsets in seconds) on the
// grid of their typical interval, starting at the earliest time. Each sample
// goes to the nearest grid point; when two meet there, the one closer to the
// point stays (the earlier one on a tie) and the other counts as merged.
GridStatus PlaceOnGrid(const std::vector<double>& times, const std::vector<double>& offsets,
                       PhaseGrid& grid);

struct Point {
    double tau = 0.0;   // seconds
    std::size_t m = 0;  // averaging factor: tau = m * tau0
    double adev = 0.0;  // NaN when adevTerms is 0
    std::size_t adevTerms = 0;
    double mdev = 0.0;  // NaN when mdevTerms is 0
    std::size_t mdevTerms = 0;
    double tdev = 0.0;  // tau / sqrt(3) * mdev, from the same terms as mdev
};

class Analysis {
  public:
    explicit Analysis(PhaseGrid grid);

    const PhaseGrid& Grid() const { return grid_; }

    // The statistics at tau = m * tau0 (m >= 1). O(grid size).
    Point At(std::size_t m) const;

    // The points at m = 1, 2, 4, ... as long as the grid can hold one second
    // difference (2m < grid size); points without a term in either statistic
    // (all of them spanning gaps) are left out. `cancelled` is asked between
    // two points; when it says yes the points so far are returned.
    std::vector<Point> Octaves(const std::function<bool()>& cancelled = {}) const;

  private:
    // Sum of the detrended offsets over grid points [a, b), gaps as 0, from
    // the double-double prefix sums.
    double WindowSum(std::size_t a, std::size_t b) const;

    PhaseGrid grid_;
    // The offsets with the straight line through the first and last sample
    // taken off (second differences don't see it; the prefix sums then stay
    // near the noise instead of growing with the phase level); NaN at gaps.
    std::vector<double> detrended_;
    std::vector<double> sumHi_, sumLo_;      // prefix sums, size n + 1
    std::vector<std::uint32_t> gapsBefore_;  // gaps among points [0, k), size n + 1
};

// The points as comma-separated values: the header line
// "tau_s,adev,mdev,tdev,adev_terms,mdev_terms", then one line per point, with
// '.' as the decimal point whatever the locale, ten significant digits, and an
// empty field where a statistic has no term.
std::string PointsCsv(const std::vector<Point>& points);

}  // namespace stability
