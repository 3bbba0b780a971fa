// The curve's geometry for a picture at the screen's physical resolution: the
// walk then runs on physical pixel columns while breaks and markers keep the
// distance the user sees.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "stats/graph_draw_parts.h"
#include "stats/graph_model.h"

using graphcurve::CurveData;
using graphcurve::CurveGeometry;
using graphcurve::Pt;

namespace {

struct Counter : graphcurve::CurveSink {
    std::set<int> columns;
    std::size_t points = 0;
    int polylines = 0, connectors = 0, markers = 0;
    void Polyline(const Pt* p, std::size_t n) override {
        ++polylines;
        points += n;
        for (std::size_t i = 0; i < n; ++i)
            columns.insert(p[i].x);
    }
    void Connector(Pt, Pt, bool) override { ++connectors; }
    void Marker(Pt) override { ++markers; }
};

// A 400 px wide plot showing [0, 800] s (half a pixel per second) and values
// [-10, 10] on 200 px.
void LayOut(vlksgpGraph& graph) {
    graph.plotWidth = 400;
    graph.plotHeight = 200;
    graph.breakMode = 2;
    graph.breakDistance = 20;
    graph.TimeScale().viewRange = TimeRange::Of(0, 800);
    graph.TimeScale().pixelsPerUnit = 0.5;
    graph.ValueScale().viewRange = ValueRange::Of(-10.0, 10.0);
    graph.ValueScale().pixelsPerUnit = 10.0;
}

Counter Walk(const std::vector<std::int32_t>& times, const std::vector<double>& values,
             const CurveGeometry& g) {
    Counter c;
    const CurveData data{times.data(), values.data(), nullptr, times.size()};
    graphcurve::WalkCurve(data, 0, times.size(), g, c, true);
    return c;
}

}  // namespace

TEST(DrawCurveScale, GeometryScalesPixelsAndKeepsTheRest) {
    vlksgpGraph graph;
    LayOut(graph);
    graph.detectReversals = false;
    const CurveGeometry one = graphdraw::GeometryOf(graph);
    EXPECT_EQ(one.plotWidth, 400);
    EXPECT_EQ(one.pixelsPerSecond, 0.5);
    EXPECT_EQ(one.pixelsPerUnit, 10.0);
    EXPECT_EQ(one.breakDistance, 20);

    const CurveGeometry two = graphdraw::GeometryOf(graph, 2.0);
    EXPECT_EQ(two.plotWidth, 800);
    EXPECT_EQ(two.pixelsPerSecond, 1.0);
    EXPECT_EQ(two.pixelsPerUnit, 20.0);
    EXPECT_EQ(two.breakDistance, 40);
    EXPECT_EQ(two.viewMinTime, 0);
    EXPECT_EQ(two.viewMinValue, -10.0);
    EXPECT_EQ(two.breakMode, 2);
    EXPECT_FALSE(two.detectReversals);
}

// Dense samples (four per second): reduced to the deciding points of each
// column, the walk at scale 2 keeps twice as many columns, one per physical
// pixel, still at most four points each.
TEST(DrawCurveScale, ReductionRunsOnPhysicalColumns) {
    vlksgpGraph graph;
    LayOut(graph);
    std::vector<std::int32_t> times;
    std::vector<double> values;
    for (int i = 0; i < 3200; ++i) {
        times.push_back(i / 4);
        values.push_back((i * 7919 % 200) / 10.0 - 10.0);
    }
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const Counter c = Walk(times, values, graphdraw::GeometryOf(graph, scale));
        const std::size_t columns = static_cast<std::size_t>(400 * scale);
        EXPECT_EQ(c.columns.size(), columns);
        EXPECT_LE(c.points, 4 * columns);
        EXPECT_GE(c.points, 3 * columns);
    }
}

// Samples 30 s apart (15 logical pixels) with one hole of 60 s (30 pixels): one
// break with its two markers at both scales. Measured in physical pixels with
// the logical break distance, every step would break at scale 2.
TEST(DrawCurveScale, BreaksAndMarkersKeepTheirDistanceOnTheScreen) {
    vlksgpGraph graph;
    LayOut(graph);
    std::vector<std::int32_t> times;
    std::vector<double> values;
    for (std::int32_t t = 0; t <= 780; t += 30) {
        if (t == 390)
            continue;
        times.push_back(t);
        values.push_back(t % 60 == 0 ? 1.0 : -1.0);
    }
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const Counter c = Walk(times, values, graphdraw::GeometryOf(graph, scale));
        EXPECT_EQ(c.polylines, 2);
        EXPECT_EQ(c.connectors, 1);
        EXPECT_EQ(c.markers, 2);
    }
}
