// Allan, modified Allan and time deviation of time offsets: the published
// results of the standard test data sets, the known slopes of two noise types,
// and what gaps and an uneven sampling do to the grid and the term counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "stats/stability.h"

using stability::Analysis;
using stability::GridStatus;
using stability::PhaseGrid;
using stability::Point;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fractional frequency values at tau0 = 1 s integrated to phase (time offset):
// x[0] = 0, x[i+1] = x[i] + y[i] * tau0.
std::vector<double> PhaseOf(const std::vector<double>& y) {
    std::vector<double> x{0.0};
    for (double v : y)
        x.push_back(x.back() + v);
    return x;
}

PhaseGrid GridOf(const std::vector<double>& x, double tau0 = 1.0) {
    PhaseGrid g;
    g.tau0 = tau0;
    g.x = x;
    for (double v : x)
        g.placed += std::isnan(v) ? 0 : 1;
    return g;
}

// The 10-point set: nine frequency values.
const std::vector<double> kTenPointFrequency{892, 809, 823, 798, 671, 644, 883, 903, 677};
// The same set as published in phase form (mean frequency removed, rounded).
const std::vector<double> kTenPointPhase{0.00000,  103.11111, 123.22222, 157.33333, 166.44444,
                                         48.55555, -96.33333, -2.22222,  111.88889, 0.00000};

// The 1000-point set: n(0) = 1234567890, n(i+1) = 16807 n(i) mod 2^31 - 1, the
// data are n(i) / (2^31 - 1) for i = 0 ... 999.
std::vector<double> ThousandPointFrequency() {
    std::vector<double> y;
    std::uint64_t n = 1234567890;
    for (int i = 0; i < 1000; ++i) {
        y.push_back(static_cast<double>(n) / 2147483647.0);
        n = 16807 * n % 2147483647;
    }
    return y;
}

struct Published {
    std::size_t m;
    double adev, mdev, tdev;  // overlapping Allan, modified Allan, time deviation
};

struct RelativeErrors {
    double adev = 0, mdev = 0, tdev = 0;
};

RelativeErrors CheckPublished(const char* name, const std::vector<double>& phase,
                              const std::vector<Published>& table) {
    SCOPED_TRACE(name);
    const Analysis a(GridOf(phase));
    RelativeErrors worst;
    for (const Published& row : table) {
        const Point p = a.At(row.m);
        const double ea = std::fabs(p.adev / row.adev - 1);
        const double em = std::fabs(p.mdev / row.mdev - 1);
        const double et = std::fabs(p.tdev / row.tdev - 1);
        EXPECT_LT(ea, 1e-4) << "ADEV tau=" << row.m << " got " << p.adev;
        EXPECT_LT(em, 1e-4) << "MDEV tau=" << row.m << " got " << p.mdev;
        EXPECT_LT(et, 1e-4) << "TDEV tau=" << row.m << " got " << p.tdev;
        // Without gaps every possible term counts.
        EXPECT_EQ(p.adevTerms, phase.size() - 2 * row.m);
        EXPECT_EQ(p.mdevTerms, phase.size() - 3 * row.m + 1);
        worst.adev = std::max(worst.adev, ea);
        worst.mdev = std::max(worst.mdev, em);
        worst.tdev = std::max(worst.tdev, et);
    }
    std::printf("[ %-28s ] max relative error ADEV %.2e MDEV %.2e TDEV %.2e\n", name, worst.adev,
                worst.mdev, worst.tdev);
    return worst;
}

}  // namespace

TEST(StabilityReference, PublishedResultsOfTheTestDataSets) {
    const std::vector<Published> ten{{1, 91.22945, 91.22945, 52.67135},
                                     {2, 85.95287, 74.78849, 86.35831}};
    CheckPublished("10-point, from frequency", PhaseOf(kTenPointFrequency), ten);
    CheckPublished("10-point, published phase", kTenPointPhase, ten);

    const std::vector<Published> thousand{{1, 2.922319e-01, 2.922319e-01, 1.687202e-01},
                                          {10, 9.159953e-02, 6.172376e-02, 3.563623e-01},
                                          {100, 3.241343e-02, 2.170921e-02, 1.253382e+00}};
    CheckPublished("1000-point, from frequency", PhaseOf(ThousandPointFrequency()), thousand);
}

TEST(StabilityReference, TheSameDataThroughTheSampleGridWithAnotherTau0) {
    // Times 10 s apart, offsets as read from a file: tau0 comes out as 10 s and
    // the deviations scale as the frequency data (phase / tau0) demands.
    const std::vector<double> x = PhaseOf(ThousandPointFrequency());
    std::vector<double> times, offsets;
    for (std::size_t i = 0; i < x.size(); ++i) {
        times.push_back(1.7e9 + 10.0 * static_cast<double>(i));
        offsets.push_back(x[i] * 10.0);
    }
    PhaseGrid grid;
    ASSERT_EQ(stability::PlaceOnGrid(times, offsets, grid), GridStatus::kOk);
    EXPECT_EQ(grid.tau0, 10.0);
    EXPECT_EQ(grid.x.size(), x.size());
    const Point p = Analysis(std::move(grid)).At(10);
    EXPECT_EQ(p.tau, 100.0);
    EXPECT_NEAR(p.adev / 9.159953e-02, 1.0, 1e-4);
    EXPECT_NEAR(p.mdev / 6.172376e-02, 1.0, 1e-4);
    EXPECT_NEAR(p.tdev / (3.563623e-01 * 10.0), 1.0, 1e-4);
}

namespace {

// Normal deviates from a fixed seed, the same on every standard library.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : engine_(seed) {}
    double Normal() {
        if (haveSpare_) {
            haveSpare_ = false;
            return spare_;
        }
        const double u1 = (static_cast<double>(engine_() >> 11) + 0.5) * 0x1.0p-53;
        const double u2 = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
        const double r = std::sqrt(-2.0 * std::log(u1));
        spare_ = r * std::sin(2 * M_PI * u2);
        haveSpare_ = true;
        return r * std::cos(2 * M_PI * u2);
    }

  private:
    std::mt19937_64 engine_;
    double spare_ = 0;
    bool haveSpare_ = false;
};

// Least-squares slope of log10(dev) against log10(tau) over the octaves with
// m in [mMin, mMax].
double Slope(const std::vector<Point>& points, double Point::*dev, std::size_t mMin,
             std::size_t mMax) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (const Point& p : points) {
        if (p.m < mMin || p.m > mMax)
            continue;
        const double lx = std::log10(p.tau), ly = std::log10(p.*dev);
        sx += lx;
        sy += ly;
        sxx += lx * lx;
        sxy += lx * ly;
        ++n;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

}  // namespace

TEST(StabilitySlopes, WhitePhaseAndWhiteFrequencyNoise) {
    constexpr std::size_t kN = 1 << 17;
    Noise noise(20261213);
    std::vector<double> whitePhase(kN), whiteFrequency(kN);
    double phase = 0;
    for (std::size_t i = 0; i < kN; ++i) {
        whitePhase[i] = 1e-6 * noise.Normal();
        phase += 1e-9 * noise.Normal();  // y ~ 1e-9 per 1 s step
        whiteFrequency[i] = phase;
    }
    const struct {
        const char* name;
        const std::vector<double>& x;
        double adevSlope, mdevSlope;
        std::size_t mMin;
    } cases[] = {
        {"white phase", whitePhase, -1.0, -1.5, 1},
        // The modified deviation of white frequency noise reaches its slope
        // from a few samples of averaging on.
        {"white frequency", whiteFrequency, -0.5, -0.5, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Point> points = Analysis(GridOf(c.x)).Octaves();
        ASSERT_GE(points.size(), 16u);
        EXPECT_NEAR(Slope(points, &Point::adev, c.mMin, 1024), c.adevSlope, 0.05);
        EXPECT_NEAR(Slope(points, &Point::mdev, c.mMin, 1024), c.mdevSlope, 0.05);
        // TDEV = tau / sqrt(3) MDEV: one more power of tau.
        EXPECT_NEAR(Slope(points, &Point::tdev, c.mMin, 1024), c.mdevSlope + 1, 0.05);
    }
    // White phase noise of sigma has ADEV^2 = 3 sigma^2 / tau^2 exactly in
    // expectation; at m = 1 there are ~1.3e5 terms, so a few per cent.
    const Point first = Analysis(GridOf(whitePhase)).At(1);
    EXPECT_NEAR(first.adev, std::sqrt(3.0) * 1e-6, 0.03 * std::sqrt(3.0) * 1e-6);
}

TEST(StabilitySlopes, APhaseLevelAndAFrequencyOffsetChangeNothing) {
    // A clock 0.5 s off and 2 ppm fast shows the same stability as its noise
    // alone; a naive running sum of the offsets would lose the noise in the
    // level over 1e5 points.
    constexpr std::size_t kN = 100000;
    Noise noise(7);
    std::vector<double> bare(kN), offset(kN);
    for (std::size_t i = 0; i < kN; ++i) {
        bare[i] = 1e-9 * noise.Normal();
        offset[i] = 0.5 + 2e-6 * static_cast<double>(i) + bare[i];
    }
    const Analysis a(GridOf(bare)), b(GridOf(offset));
    for (std::size_t m : {1u, 4u, 64u, 4096u}) {
        const Point p = a.At(m), q = b.At(m);
        EXPECT_NEAR(q.adev / p.adev, 1.0, 1e-5) << m;
        EXPECT_NEAR(q.mdev / p.mdev, 1.0, 1e-5) << m;
    }
}

TEST(StabilityGaps, AGapInTheMiddleRemovesExactlyTheTermsThatTouchIt) {
    // Ten grid points, point 4 missing.
    std::vector<double> x{0.0, 1.0, 4.0, 2.0, kNaN, 7.0, 3.0, 5.0, 9.0, 6.0};
    const Analysis a(GridOf(x));
    const struct {
        std::size_t m, adevTerms, mdevTerms;
    } counted[] = {
        // m = 1: triples (i, i+1, i+2), i = 0..7; i = 2, 3, 4 touch point 4.
        //        blocks [j, j+3), j = 0..7; j = 2, 3, 4 hold point 4.
        {1, 5, 5},
        // m = 2: (i, i+2, i+4), i = 0..5; i = 0, 2, 4 touch it.
        //        blocks [j, j+6), j = 0..4: all hold point 4.
        {2, 3, 0},
        // m = 3: (i, i+3, i+6), i = 0..3; only i = 1 touches it.
        //        blocks [0, 9) and [1, 10): both hold it.
        {3, 3, 0},
        // m = 4: (0, 4, 8) touches it, (1, 5, 9) does not.
        {4, 1, 0},
    };
    for (const auto& c : counted) {
        const Point p = a.At(c.m);
        EXPECT_EQ(p.adevTerms, c.adevTerms) << "m=" << c.m;
        EXPECT_EQ(p.mdevTerms, c.mdevTerms) << "m=" << c.m;
        EXPECT_EQ(std::isnan(p.mdev), c.mdevTerms == 0) << "m=" << c.m;
    }
    // The value at m = 1 rests on the five second differences i = 0, 1, 5, 6, 7.
    double sum = 0;
    for (int i : {0, 1, 5, 6, 7}) {
        const double d = x[i + 2] - 2 * x[i + 1] + x[i];
        sum += d * d;
    }
    EXPECT_DOUBLE_EQ(a.At(1).adev, std::sqrt(sum / (2 * 5)));
    // MDEV at m = 1 is ADEV at m = 1, gaps or not.
    EXPECT_DOUBLE_EQ(a.At(1).mdev, a.At(1).adev);

    // The octave list: m = 1, 2, 4 (2m < 10); every one has an ADEV term.
    const std::vector<Point> octaves = a.Octaves();
    ASSERT_EQ(octaves.size(), 3u);
    EXPECT_EQ(octaves[2].m, 4u);
    EXPECT_EQ(octaves[2].mdevTerms, 0u);
}

TEST(StabilityGaps, OctavesWhoseTermsAllSpanGapsAreLeftOut) {
    // Every other point missing: no triple at odd m, all present at even m.
    std::vector<double> x(64);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = (i % 2) ? kNaN : std::sin(static_cast<double>(i));
    const std::vector<Point> octaves = Analysis(GridOf(x)).Octaves();
    ASSERT_FALSE(octaves.empty());
    EXPECT_EQ(octaves.front().m, 2u);  // m = 1 had no term at all
    EXPECT_EQ(octaves.back().m, 16u);  // 2m < 64
    for (const Point& p : octaves) {
        EXPECT_GT(p.adevTerms, 0u) << p.m;
        EXPECT_EQ(p.mdevTerms, 0u) << p.m;  // every block holds a gap
    }
}

TEST(StabilityGrid, SamplesGoToTheNearestPointOfTheTypicalInterval) {
    // 64 s polling with jitter, one missing record (t = 320), one record moved
    // by a stepped clock out of order, and one extra record 20 s after t = 640.
    const std::vector<double> times{0,   63,  129, 192, 256, /*320 missing*/ 383,
                                    449, 512, 576, 660, 640, 700};
    const std::vector<double> offsets{0.0,  1e-3, 2e-3, 3e-3,    4e-3,  6e-3,
                                      7e-3, 8e-3, 9e-3, 10.5e-3, 10e-3, 11e-3};
    PhaseGrid grid;
    ASSERT_EQ(stability::PlaceOnGrid(times, offsets, grid), GridStatus::kOk);
    // Positive steps in time order: 63 66 63 64 127 66 63 64 64 20 40: median 64.
    EXPECT_EQ(grid.tau0, 64.0);
    EXPECT_EQ(grid.origin, 0.0);
    ASSERT_EQ(grid.x.size(), 12u);  // 700 / 64 = 10.9 -> last point 11
    const std::vector<double> expected{0.0,  1e-3, 2e-3, 3e-3, 4e-3,  kNaN,
                                       6e-3, 7e-3, 8e-3, 9e-3, 10e-3, 11e-3};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(grid.x[i])) << i;
        else
            EXPECT_EQ(grid.x[i], expected[i]) << i;
    }
    // 640 and 660 both belong to point 10; 640 lies on it and stays.
    EXPECT_EQ(grid.placed, 11u);
    EXPECT_EQ(grid.merged, 1u);
}

TEST(StabilityGrid, WhatCannotBeAnalysed) {
    PhaseGrid grid;
    EXPECT_EQ(stability::PlaceOnGrid({0, 1}, {0, 0}, grid), GridStatus::kTooFewSamples);
    EXPECT_EQ(stability::PlaceOnGrid({5, 5, 5, 5}, {0, 1, 2, 3}, grid), GridStatus::kNoInterval);
    // Four samples, two of them on one grid point: three remain.
    EXPECT_EQ(stability::PlaceOnGrid({0, 10, 20, 20.2}, {0, 1, 2, 3}, grid), GridStatus::kOk);
    EXPECT_EQ(grid.placed, 3u);
    // Four times, but only two numbers among the offsets.
    EXPECT_EQ(stability::PlaceOnGrid({0, 10, 20, 30}, {0, kNaN, kNaN, 3}, grid),
              GridStatus::kTooFewSamples);
    // One stray time stamp decades away would make a grid of nothing but gaps.
    std::vector<double> times, offsets;
    for (int i = 0; i < 100; ++i) {
        times.push_back(1.7e9 + i);
        offsets.push_back(0);
    }
    times.push_back(0);
    offsets.push_back(0);
    EXPECT_EQ(stability::PlaceOnGrid(times, offsets, grid), GridStatus::kTooSparse);
    EXPECT_TRUE(grid.x.empty());
    // Offsets that are not numbers are gaps, not poison.
    offsets = {0, 1, kNaN, 3, 4};
    ASSERT_EQ(stability::PlaceOnGrid({0, 1, 2, 3, 4}, offsets, grid), GridStatus::kOk);
    EXPECT_EQ(grid.placed, 4u);
    EXPECT_EQ(Analysis(grid).At(1).adevTerms, 0u);
}

TEST(StabilityExport, CsvHasAHeaderTenDigitsAndEmptyFieldsWithoutTerms) {
    Point a;
    a.tau = 64;
    a.m = 1;
    a.adev = 1.234567890123e-9;
    a.adevTerms = 598;
    a.mdev = 1.234567890123e-9;
    a.mdevTerms = 598;
    a.tdev = 64 / std::sqrt(3.0) * a.mdev;
    Point b;
    b.tau = 16384;
    b.m = 256;
    b.adev = 3.5e-12;
    b.adevTerms = 1;
    b.mdev = b.tdev = kNaN;
    b.mdevTerms = 0;
    EXPECT_EQ(stability::PointsCsv({a, b}),
              "tau_s,adev,mdev,tdev,adev_terms,mdev_terms\n"
              "64,1.23456789e-09,1.23456789e-09,4.561779864e-08,598,598\n"
              "16384,3.5e-12,,,1,0\n");
    EXPECT_EQ(stability::PointsCsv({}), "tau_s,adev,mdev,tdev,adev_terms,mdev_terms\n");
}
