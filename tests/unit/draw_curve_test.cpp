// The curve walk: breaks, reversals, markers, edge handling, and that reducing
// each pixel column to its deciding points leaves the picture unchanged.
#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "stats/graph_draw_curve.h"

using graphcurve::CurveBlockIndex;
using graphcurve::CurveData;
using graphcurve::CurveGeometry;
using graphcurve::Pt;

namespace {

struct Samples {
    std::vector<std::int32_t> times;
    std::vector<double> values;
    std::vector<std::uint8_t> gaps;
    void Add(std::int32_t t, double v, bool gap = false) {
        times.push_back(t);
        values.push_back(v);
        gaps.push_back(gap ? 1 : 0);
    }
    CurveData Data() const {
        return CurveData{times.data(), values.data(), gaps.data(), times.size()};
    }
};

struct Recorder : graphcurve::CurveSink {
    std::vector<std::vector<Pt>> polylines;
    struct Connector {
        Pt from, to;
        bool reversal;
    };
    std::vector<Connector> connectors;
    std::vector<Pt> markers;
    void Polyline(const Pt* p, std::size_t n) override { polylines.emplace_back(p, p + n); }
    void Connector(Pt a, Pt b, bool reversal) override { connectors.push_back({a, b, reversal}); }
    void Marker(Pt p) override { markers.push_back(p); }
};

// 1 px per second and per unit on a 300 x 200 plot: sample (t, v) is point (t, v).
CurveGeometry UnitGeometry(int breakMode = 2) {
    CurveGeometry g;
    g.viewMinTime = 0;
    g.pixelsPerSecond = 1.0;
    g.viewMinValue = 0.0;
    g.pixelsPerUnit = 1.0;
    g.plotWidth = 300;
    g.breakMode = breakMode;
    return g;
}

Recorder Walk(const Samples& s, const CurveGeometry& g, bool reduce = false,
              const CurveBlockIndex* index = nullptr) {
    Recorder r;
    graphcurve::WalkCurve(s.Data(), 0, s.times.size(), g, r, reduce, index);
    return r;
}

// The pixels a picture of the primitives covers inside the plot, by pen.
using PixelSet = std::set<std::tuple<int, int, int>>;  // pen, x, y

void Rasterise(PixelSet& out, int pen, Pt a, Pt b, int width, int height) {
    // Bresenham; enough to compare two pictures made of the same kind of strokes.
    int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (Pt p = a;;) {
        if (p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height)
            out.insert({pen, p.x, p.y});
        if (p == b)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

PixelSet Picture(const Recorder& r, int width, int height) {
    PixelSet pixels;
    for (const auto& line : r.polylines) {
        for (std::size_t i = 1; i < line.size(); ++i)
            Rasterise(pixels, 0, line[i - 1], line[i], width, height);
        if (line.size() == 1)
            Rasterise(pixels, 0, line[0], line[0], width, height);
    }
    for (const auto& c : r.connectors)
        Rasterise(pixels, c.reversal ? 2 : 1, c.from, c.to, width, height);
    for (const Pt& m : r.markers) {
        if (m.x >= -1 && m.x <= width + 1)
            pixels.insert({3, m.x, m.y});
    }
    return pixels;
}

}  // namespace

TEST(DrawCurve, DistantNeighboursBreakTheLineAndGetMarkers) {
    Samples s;
    s.Add(100, 50);
    s.Add(130, 60);
    const Recorder r = Walk(s, UnitGeometry());
    EXPECT_TRUE(r.polylines.empty());  // single points are no line
    ASSERT_EQ(r.connectors.size(), 1u);
    EXPECT_FALSE(r.connectors[0].reversal);
    EXPECT_EQ(r.connectors[0].from, (Pt{100, 50}));
    EXPECT_EQ(r.connectors[0].to, (Pt{130, 60}));
    EXPECT_EQ(r.markers, (std::vector<Pt>{{100, 50}, {130, 60}}));
}

TEST(DrawCurve, CloseSamplesFormOnePolylineWithoutMarkers) {
    Samples s;
    for (int t = 0; t <= 100; t += 5)
        s.Add(t, t / 5);
    const Recorder r = Walk(s, UnitGeometry());
    ASSERT_EQ(r.polylines.size(), 1u);
    EXPECT_EQ(r.polylines[0].size(), s.times.size());
    EXPECT_TRUE(r.connectors.empty());
    EXPECT_TRUE(r.markers.empty());
}

TEST(DrawCurve, BreakModesDecideWhereTheLineIsInterrupted) {
    Samples s;
    s.Add(10, 1);
    s.Add(40, 2);        // 30 px on: a break by distance
    s.Add(45, 3, true);  // gap flag
    s.Add(50, 4);
    struct Case {
        int mode;
        std::size_t connectors;
    } cases[] = {{2, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        const Recorder r = Walk(s, UnitGeometry(c.mode));
        EXPECT_EQ(r.connectors.size(), c.connectors) << "mode " << c.mode;
    }
    // Mode 1 breaks before the flagged sample, not at the distance.
    const Recorder byFlag = Walk(s, UnitGeometry(1));
    ASSERT_EQ(byFlag.connectors.size(), 1u);
    EXPECT_EQ(byFlag.connectors[0].to, (Pt{45, 3}));
}

TEST(DrawCurve, TimeRunningBackwardsIsDrawnAsAReversal) {
    Samples s;
    for (int t : {10, 15, 20, 12, 17})
        s.Add(t, t);
    const Recorder r = Walk(s, UnitGeometry());
    ASSERT_EQ(r.connectors.size(), 1u);
    EXPECT_TRUE(r.connectors[0].reversal);
    EXPECT_EQ(r.connectors[0].from, (Pt{20, 20}));
    EXPECT_EQ(r.connectors[0].to, (Pt{12, 12}));
    ASSERT_EQ(r.polylines.size(), 2u);
    EXPECT_EQ(r.polylines[0].size(), 3u);
    EXPECT_EQ(r.polylines[1].size(), 2u);

    CurveGeometry off = UnitGeometry();
    off.detectReversals = false;
    EXPECT_TRUE(Walk(s, off).connectors.empty());
}

TEST(DrawCurve, PointsFarOutsideEnterThePlotWithTheirSlope) {
    // A line y = x + 500 starting 500 px left of the plot, one sample every 10 px,
    // and ending 500 px right of it.
    Samples s;
    for (int t = -500; t <= 800; t += 10)
        s.Add(t, t + 500);
    const Recorder r = Walk(s, UnitGeometry());
    ASSERT_EQ(r.polylines.size(), 1u);
    for (const Pt& p : r.polylines[0]) {
        EXPECT_GE(p.x, -graphcurve::kEdgeGuard);
        EXPECT_LE(p.x, 300 + graphcurve::kEdgeGuard);
    }
    // Where the line crosses the plot's sides it has its true height.
    const PixelSet pixels = Picture(r, 300, 2000);
    EXPECT_TRUE(pixels.count({0, 0, 500}));
    EXPECT_TRUE(pixels.count({0, 300, 800}));
    // The points beyond the guard lie on the line too.
    const auto& line = r.polylines[0];
    const auto entry = std::find_if(line.begin(), line.end(), [](Pt p) { return p.x > -25; });
    ASSERT_NE(entry, line.begin());
    EXPECT_EQ(*(entry - 1), (Pt{-25, 475}));
    EXPECT_EQ(line.back(), (Pt{325, 825}));
}

TEST(DrawCurve, ConnectorsFollowTheTrueSegmentIntoThePlot) {
    // A jump back from inside to far left of the plot: the reversal segment keeps
    // its slope where it is visible.
    Samples s;
    s.Add(100, 100);
    s.Add(110, 110);
    s.Add(-890, 10);  // 1000 px back, 100 units down
    s.Add(-880, 20);
    const Recorder r = Walk(s, UnitGeometry());
    ASSERT_EQ(r.connectors.size(), 1u);
    const auto& c = r.connectors[0];
    EXPECT_TRUE(c.reversal);
    EXPECT_EQ(c.from, (Pt{110, 110}));
    EXPECT_EQ(c.to, (Pt{-25, 96}));  // 110 - 135 * 0.1, truncated
}

namespace {

struct RandomCase {
    const char* name;
    int samples;
    double pixelsPerSecond;
    std::int32_t viewMin;
    int breakMode;
    int reversals;  // jumps back in time
    int gaps;       // flagged samples
    int holes;      // time jumps forward wider than the break distance
};

Samples RandomSamples(const RandomCase& c, std::mt19937& rng) {
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::uniform_int_distribution<int> step(1, 40);
    std::uniform_int_distribution<int> where(1, c.samples - 2);
    std::set<int> reversalAt, gapAt, holeAt;
    for (int i = 0; i < c.reversals; ++i)
        reversalAt.insert(where(rng));
    for (int i = 0; i < c.gaps; ++i)
        gapAt.insert(where(rng));
    for (int i = 0; i < c.holes; ++i)
        holeAt.insert(where(rng));
    Samples s;
    std::int32_t t = 0;
    double v = 0;
    for (int i = 0; i < c.samples; ++i) {
        t += step(rng);
        if (reversalAt.count(i))
            t -= 20000;
        if (holeAt.count(i))
            t += 5000;
        v += noise(rng) * 3;
        if (i % 97 == 0)
            v += noise(rng) * 80;  // spikes
        s.Add(t, v, gapAt.count(i) > 0);
    }
    return s;
}

}  // namespace

TEST(DrawCurve, ReducedWalkGivesTheSamePictureAsEveryPoint) {
    const RandomCase cases[] = {
        {"dense, whole range", 20000, 0.003, 0, 2, 0, 0, 3},
        {"dense with reversals", 20000, 0.003, 0, 2, 3, 0, 2},
        {"zoomed in, points beyond both sides", 20000, 0.05, 150000, 2, 0, 0, 2},
        {"zoomed with reversals", 20000, 0.05, 150000, 2, 4, 0, 1},
        {"gap flags decide breaks", 20000, 0.004, 0, 1, 1, 40, 0},
        {"never break", 5000, 0.01, 0, 0, 2, 10, 2},
        {"sparse", 300, 2.0, 0, 2, 1, 0, 1},
        // Thousands of samples per column: whole blocks of blocks are taken.
        {"years on few columns", 200000, 0.00003, 0, 2, 2, 0, 3},
    };
    std::mt19937 rng(20240101);
    for (const RandomCase& c : cases) {
        const Samples s = RandomSamples(c, rng);
        CurveGeometry g = UnitGeometry(c.breakMode);
        g.pixelsPerSecond = c.pixelsPerSecond;
        g.viewMinTime = c.viewMin;
        g.plotWidth = 1000;
        g.viewMinValue = -300;
        g.pixelsPerUnit = 1.0;
        const Recorder full = Walk(s, g, false);
        const Recorder reduced = Walk(s, g, true);
        CurveBlockIndex index;
        index.Build(s.Data());
        const Recorder indexed = Walk(s, g, true, &index);

        const PixelSet expected = Picture(full, 1000, 4000);
        EXPECT_FALSE(expected.empty()) << c.name;
        EXPECT_EQ(Picture(reduced, 1000, 4000), expected) << c.name;
        EXPECT_EQ(Picture(indexed, 1000, 4000), expected) << c.name;
        std::size_t fullPoints = 0, indexedPoints = 0;
        for (const auto& l : full.polylines)
            fullPoints += l.size();
        for (const auto& l : indexed.polylines)
            indexedPoints += l.size();
        if (c.samples >= 20000 && c.pixelsPerSecond < 0.01 && c.breakMode == 2 &&
            c.reversals == 0) {
            // Years on a plot: a handful of points per column, not thousands.
            EXPECT_LT(indexedPoints, fullPoints / 4) << c.name;
        }
    }
}

TEST(DrawCurve, BlockIndexIsTiedToItsArrays) {
    Samples a, b;
    for (int i = 0; i < 200; ++i)
        a.Add(i, i);
    b = a;
    CurveBlockIndex index;
    index.Build(a.Data());
    EXPECT_TRUE(index.Matches(a.Data()));
    EXPECT_FALSE(index.Matches(b.Data()));  // same content, other arrays
    EXPECT_EQ(index.Blocks().size(), 200u / CurveBlockIndex::kBlockSize);
    index.Clear();
    EXPECT_FALSE(index.Matches(a.Data()));
}
