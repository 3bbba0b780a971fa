// Graph model and scales: binary search, visible index range, time reversals,
// both scales' ranges and tick steps, display units and value texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/graph_model.h"
#include "stats/samples.h"
#include "stats/units.h"
#include "stats/view_samples.h"

namespace {

// A store with one sample per given time; value i for sample i.
SampleStore StoreOf(const std::vector<std::int32_t>& times) {
    SampleStore store(1);
    for (std::size_t i = 0; i < times.size(); ++i)
        store.Append(times[i], false, static_cast<double>(i));
    return store;
}

// Samples are 60 s apart from time 0, so only the values matter to the value-scale tests.
SampleStore StoreOfValues(const std::vector<double>& values) {
    SampleStore store(1);
    for (std::size_t i = 0; i < values.size(); ++i)
        store.Append(static_cast<std::int32_t>(i * 60), false, values[i]);
    return store;
}

// from, from + step, up to from + step * (n - 1).
std::vector<std::int32_t> Times(std::int32_t from, std::int32_t step, int n) {
    std::vector<std::int32_t> t;
    for (int i = 0; i < n; ++i)
        t.push_back(from + step * i);
    return t;
}

// ------------------------------------------------------------------ searching

TEST(StatsFindIndex, LastSampleAtOrBeforeOrTheNearest) {
    // The second argument asks for an index into the whole store rather than the visible range;
    // the third asks for the nearest sample instead of the last one at or before. A tie such as 55
    // goes to the earlier sample, and a time past the end gives the last index.
    const SampleStore store = StoreOf(Times(0, 10, 11));  // 0, 10, ..., 100
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    struct Case {
        std::int32_t t;
        std::size_t atOrBefore;
        std::size_t nearest;
    };
    const Case cases[] = {
        {50, 5, 5}, {55, 5, 5}, {56, 5, 6}, {54, 5, 5},    {21, 2, 2},
        {29, 2, 3}, {71, 7, 7}, {79, 7, 8}, {100, 10, 10}, {500, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(graph.FindIndex(c.t, true, false), c.atOrBefore);
        EXPECT_EQ(graph.FindIndex(c.t, true, true), c.nearest);
    }
}

// With first = 40, time 455 is store index 45 but visible index 5; the nearest to 457 is 460,
// store index 46, so visible index 6.
TEST(StatsFindIndex, ResultIsRelativeToTheVisibleRange) {
    const SampleStore store = StoreOf(Times(0, 10, 101));
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    graph.first = 40;
    graph.count = 21;  // 400 .. 600
    EXPECT_EQ(graph.FindIndex(455, false, false), 5u);
    EXPECT_EQ(graph.FindIndex(455, true, false), 45u);
    EXPECT_EQ(graph.FindIndex(457, false, true), 6u);
}

// An empty graph returns 0; with one sample, every time resolves to index 0.
TEST(StatsFindIndex, EmptyAndTinyArrays) {
    vlksgpGraph graph;
    EXPECT_EQ(graph.FindIndex(5, true, false), 0u);
    const SampleStore one = StoreOf({100});
    graph.SetSamples(SampleSeries(&one, 0));
    EXPECT_EQ(graph.FindIndex(5, true, true), 0u);
    EXPECT_EQ(graph.FindIndex(500, true, true), 0u);
}

// The range keeps one sample before the requested minimum and one after the maximum where they
// exist: 25 to 55 becomes samples 20 to 60, first 2 and count 5.
TEST(StatsVisibleRange, OneSampleBeforeAndAfterTheRequest) {
    const SampleStore store = StoreOf(Times(0, 10, 11));  // 0 .. 100
    struct Case {
        const char* name;
        std::int32_t rmin, rmax;
        std::size_t first, count;
    };
    const Case cases[] = {
        {"inside, between samples", 25, 55, 2, 5},  // 20 .. 60
        {"inside, on samples", 30, 50, 2, 5},       // 20 .. 60
        {"whole data", 0, 100, 0, 11},
        {"reaching before the data", -50, 35, 0, 5},  // 0 .. 40
        {"reaching after the data", 65, 400, 6, 5},   // 60 .. 100
        {"around all data", -100, 1000, 0, 11},
        {"entirely after the data", 500, 600, 10, 1},    // the last one
        {"entirely before the data", -600, -500, 0, 2},  // the first two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlksgpGraph graph;
        graph.SetSamples(SampleSeries(&store, 0));
        // The data range is set here to the store's span, 0 to 100.
        graph.TimeScale().dataRange = TimeRange::Of(0, 100);
        const auto range = graph.VisibleIndexRange(c.rmin, c.rmax);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.count, c.count);
    }
}

// The zoom request is stored before the samples come in and is applied by SetSamples. It starts at
// 7030 and ends at 13000, so index 100 (7000) is the sample before it and 201 (13060) the one
// after, giving count 102.
TEST(StatsVisibleRange, ZoomedRequestAppliedWithNewSamples) {
    const SampleStore store = StoreOf(Times(1000, 60, 1000));
    vlksgpGraph graph;
    graph.zoomedAxes = kTimeAxis;
    graph.TimeScale().requestedRange = TimeRange::Of(1000 + 60 * 100 + 30, 1000 + 60 * 200);
    graph.SetSamples(SampleSeries(&store, 0));
    EXPECT_EQ(graph.first, 100u);
    EXPECT_EQ(graph.count, 102u);  // 100 .. 201
    EXPECT_TRUE(graph.dirty);

    // A re-read that left nothing: empty visible range, no search.
    const SampleStore empty(1);
    graph.SetSamples(SampleSeries(&empty, 0));
    EXPECT_EQ(graph.first, 0u);
    EXPECT_EQ(graph.count, 0u);
}

// Times that fall below the previous time are reversals: 15 after 20 at index 2, and 5 after 30 at
// index 4.
TEST(StatsVisibleRange, UnzoomedSamplesAreAllVisible) {
    const SampleStore store = StoreOf({10, 20, 15, 30, 5, 40});
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    EXPECT_EQ(graph.first, 0u);
    EXPECT_EQ(graph.count, 6u);
    EXPECT_EQ(graph.reversals, (std::vector<int>{2, 4}));
    // With detection off, FindTimeReversals still returns the same list when called directly.
    graph.detectReversals = false;
    graph.SetSamples(SampleSeries(&store, 0));
    EXPECT_EQ(graph.FindTimeReversals(), (std::vector<int>{2, 4}));
    // The walk starts from time 0: a negative first time is a reversal.
    const SampleStore negative = StoreOf({-5, 1});
    graph.SetSamples(SampleSeries(&negative, 0));
    EXPECT_EQ(graph.FindTimeReversals(), (std::vector<int>{0}));
}

// ------------------------------------------------------------------ time scale

TEST(StatsTimeScale, TickStepRule) {
    // 3600 s on 600 px with 50 px labels: 30 < 300 * (1/6) = 50 -> 5 minutes.
    EXPECT_EQ(vlksgpGraphScaleX::ChooseTickStep(50, 2, 600.0 / 3600.0), 300);
    // Three years on 300 px: no step up to 7 days fits, so 14 days.
    EXPECT_EQ(vlksgpGraphScaleX::ChooseTickStep(50, 2, 300.0 / (3 * 365 * 86400.0)), 1209600);
    // Plenty of room: the smallest step.
    EXPECT_EQ(vlksgpGraphScaleX::ChooseTickStep(50, 2, 100.0), 2);
}

// Sixty-one samples a minute apart span exactly 0 to 3600; on 600 px with 50 px labels, the tick
// step comes out at 5 minutes.
TEST(StatsTimeScale, RangesAndCompute) {
    const SampleStore store = StoreOf(Times(0, 60, 61));  // one hour
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    graph.plotWidth = 600;
    auto& scale = graph.TimeScale();
    scale.UpdateRanges(graph);
    ASSERT_TRUE(scale.viewRange);
    EXPECT_EQ(scale.viewRange->min, 0);
    EXPECT_EQ(scale.viewRange->max, 3600);
    ASSERT_TRUE(scale.Compute(graph, 50));
    EXPECT_EQ(scale.tickStep, 300);
    EXPECT_DOUBLE_EQ(scale.pixelsPerUnit, 600.0 / 3600.0);
    EXPECT_FALSE(scale.dirty);

    // A zero plot width makes Compute fail.
    graph.plotWidth = 0;
    EXPECT_FALSE(scale.Compute(graph, 50));
}

// Samples a second apart, zoomed on the time axis: a 1 s request is widened by one second on each
// side, to 49 to 52.
TEST(StatsTimeScale, NarrowRequestIsWidenedToTheMinimumSpan) {
    const SampleStore store = StoreOf(Times(0, 1, 100));
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    graph.zoomedAxes = graph.pendingAxes = kTimeAxis;
    auto& scale = graph.TimeScale();
    scale.requestedRange = TimeRange::Of(50, 51);  // 1 s wide
    graph.UpdateVisibleRange();
    scale.UpdateRanges(graph);
    EXPECT_EQ(scale.viewRange->min, 49);
    EXPECT_EQ(scale.viewRange->max, 52);  // shown 3 s wide
    // The widened view stays while the axis is zoomed.
    graph.Invalidate();
    scale.UpdateRanges(graph);
    EXPECT_EQ(scale.viewRange->span, 3);

    // A request wider than the minimum span is shown as it is.
    scale.requestedRange = TimeRange::Of(10, 30);
    scale.UpdateRanges(graph);
    EXPECT_EQ(scale.viewRange->min, 10);
    EXPECT_EQ(scale.viewRange->max, 30);
}

// ------------------------------------------------------------------ value scale

struct ValueCase {
    const char* name;
    std::vector<double> values;
    int plotHeight;
    double step, bottom, top;
};

// The bottom and top are multiples of the step, padded past the data in most rows. Pixels per unit
// must equal the height over the shown span, for example 200 / (105 + 5).
TEST(StatsValueScale, StepsAndViewsRoundedToTicks) {
    const ValueCase cases[] = {
        {"0 .. 100 on 200 px", {0, 37, 100}, 200, 5, -5, 105},
        {"-9.6 .. 3.3 on 130 px", {-9.6, 3.3, 0}, 130, 1, -10, 4},
        {"1.5 .. 2.5 on 100 px", {1.5, 2.5}, 100, 0.1, 1.5, 2.6},
        {"-7.3 .. -3.3 on 200 px (top below zero)", {-7.3, -3.3}, 200, 0.2, -7.4, -3.2},
        {"-3 .. -1 on 200 px (multiples)", {-3, -1}, 200, 0.1, -3.1, -0.9},
        {"2 .. 3 on 100 px (bottom a multiple above the step)", {2, 3}, 100, 0.1, 2, 3.1},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SampleStore store = StoreOfValues(c.values);
        vlksgpGraph graph;
        graph.SetSamples(SampleSeries(&store, 0));
        graph.plotHeight = c.plotHeight;
        auto& scale = graph.ValueScale();
        scale.UpdateRanges(graph);
        ASSERT_TRUE(scale.Compute(graph, 0));
        EXPECT_NEAR(scale.tickStep, c.step, 1e-12);
        EXPECT_NEAR(scale.viewRange->min, c.bottom, 1e-9);
        EXPECT_NEAR(scale.viewRange->max, c.top, 1e-9);
        EXPECT_NEAR(scale.pixelsPerUnit, c.plotHeight / (c.top - c.bottom), 1e-9);
    }
}

// A curve whose values are all 2.5 has no span of its own, so the view is widened to 0.001 on each
// side.
TEST(StatsValueScale, FlatCurveAndZoomedAxis) {
    const SampleStore store = StoreOfValues({2.5, 2.5, 2.5});
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    graph.plotHeight = 200;
    auto& scale = graph.ValueScale();
    scale.roundToTicks = false;
    scale.UpdateRanges(graph);
    ASSERT_TRUE(scale.Compute(graph, 0));
    EXPECT_NEAR(scale.viewRange->min, 2.499, 1e-12);
    EXPECT_NEAR(scale.viewRange->max, 2.501, 1e-12);
    EXPECT_DOUBLE_EQ(scale.tickStep, 0.001);  // 0.0001 by the step rule, raised

    // A zoomed axis shows its request, not rounded, widened to the minimum span.
    scale.roundToTicks = true;
    graph.zoomedAxes = graph.pendingAxes = kValueAxis;
    scale.requestedRange = ValueRange::Of(1.0, 1.00002);
    scale.UpdateRanges(graph);
    // A request of 0.00002 is widened by 0.00005 on each side.
    EXPECT_NEAR(scale.viewRange->min, 1.0 - 0.00005, 1e-12);
    EXPECT_NEAR(scale.viewRange->max, 1.00002 + 0.00005, 1e-12);
    scale.requestedRange = ValueRange::Of(1.03, 2.97);
    scale.UpdateRanges(graph);
    ASSERT_TRUE(scale.Compute(graph, 0));
    // Even with roundToTicks on, the zoomed request 1.03 to 2.97 is not rounded out to ticks.
    EXPECT_DOUBLE_EQ(scale.viewRange->min, 1.03);
    EXPECT_DOUBLE_EQ(scale.viewRange->max, 2.97);

    graph.plotHeight = 0;
    EXPECT_FALSE(scale.Compute(graph, 0));
}

// For densities from 0.013 to 1.7e7 pixels per unit, the chosen step times the density must lie
// between 10 and 25 pixels.
TEST(StatsValueScale, StepRuleKeepsGridLinesTenToTwentyFivePixelsApart) {
    for (double ppu : {0.013, 0.5, 2.0, 7.7, 10.0, 19.9, 20.0, 49.0, 50.0, 99.0, 3e4, 1.7e7}) {
        SCOPED_TRACE(ppu);
        const double px = vlksgpGraphScaleY::ChooseTickStep(ppu) * ppu;
        EXPECT_GE(px, 10.0 - 1e-9);
        EXPECT_LT(px, 25.0 + 1e-9);
    }
}

// ------------------------------------------------------------------ units

TEST(StatsUnits, ChooseUnitByMagnitude) {
    struct Case {
        double magnitudeMs;
        const char* name;
        int decimals;
    };
    // Magnitudes are in milliseconds: below 0.001 ms gives ns, below 1 ms µs, below 1000 ms ms,
    // and above that s. Decimals fall as the magnitude grows within a unit, down to 0 from 1e6 ms
    // on.
    const Case cases[] = {
        {0.0, "ns", 1},  {0.0009, "ns", 1}, {0.001, "µs", 3}, {0.005, "µs", 3},
        {0.05, "µs", 2}, {0.07, "µs", 2},   {0.5, "µs", 1},   {1.0, "ms", 3},
        {9.99, "ms", 3}, {50, "ms", 2},     {999, "ms", 1},   {1000, "s", 3},
        {50000, "s", 2}, {999000, "s", 1},  {1e6, "s", 0},    {1e12, "s", 0},
    };
    UnitSet units = MakeTimeOffsetUnitSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magnitudeMs);
        units.ChooseUnit(c.magnitudeMs);
        EXPECT_EQ(units.Current().name, c.name);
        EXPECT_EQ(units.Current().decimals, c.decimals);
    }
}

// Before any ChooseUnit the set shows ms with 3 decimals. The value stays in ms and is converted
// for display: 0.0123 ms is 12.3 µs, and 1234567 ms is 1234.567 s, printed with 0 decimals as
// 1235.
TEST(StatsUnits, FormatValueAndLabels) {
    UnitSet units = MakeTimeOffsetUnitSet();
    EXPECT_EQ(units.UnitLabel(true), " [ms]");
    EXPECT_EQ(units.FormatValue(-0.05, false), "-0.050");
    units.ChooseUnit(0.07);  // values from -0.05 ms to 0.07 ms: 4 digits allow 70.00 µs
    EXPECT_EQ(units.FormatValue(0.0123, true), "12.30 µs");
    units.ChooseUnit(0.5);
    EXPECT_EQ(units.FormatValue(0.0123, true), "12.3 µs");
    EXPECT_DOUBLE_EQ(units.ToDisplay(0.0123), 12.3);
    EXPECT_EQ(units.UnitLabel(true), " [µs]");
    EXPECT_EQ(units.UnitLabel(false), "µs");
    units.ChooseUnit(5e6);
    EXPECT_EQ(units.FormatValue(1234567.0, true), "1235 s");

    // A set built from one entry has no table, so ChooseUnit leaves it as it is; an empty unit
    // name still leaves the trailing space after the value.
    const UnitSet ppm(UnitEntry{1.0, "ppm", 3});
    EXPECT_EQ(ppm.FormatValue(-12.3456, true), "-12.346 ppm");
    const UnitSet tick(UnitEntry{1.0, "", 0});
    EXPECT_EQ(tick.FormatValue(-156250.0, true), "-156250 ");
    EXPECT_EQ(tick.UnitLabel(true), "");
    UnitSet fixed = ppm;
    fixed.ChooseUnit(1e9);  // no table: never changes
    EXPECT_EQ(fixed.Current().name, "ppm");
}

}  // namespace

// What analyses count as "in view" is what the graph draws inside its frame:
// never the extra sample on each side of a zoomed view, nor samples of a
// stepped-back clock that the visible range leaves out; everything when nothing
// is zoomed.
TEST(StatsViewSamples, OnlyTheSamplesInsideTheShownTimes) {
    // 0, 10, .., 100, then the clock steps back to 35 and 45.
    std::vector<std::int32_t> times = Times(0, 10, 11);
    // Indices 11 and 12 step back into the middle of the earlier times; with nothing zoomed, all
    // 13 samples count.
    times.push_back(35);
    times.push_back(45);
    const SampleStore store = StoreOf(times);
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    graph.UpdateVisibleRange();
    EXPECT_EQ(SamplesInView(graph).CountInView(), 13u);

    // The visible index range for 25 to 55 holds 20 to 60 plus one sample on each side, but only
    // 30, 40 and 50 lie inside the shown times. The stepped-back 35 and 45 come after index 10,
    // outside that index range, so they are left out.
    graph.TimeScale().requestedRange = TimeRange::Of(25, 55);
    graph.UpdateVisibleRange();
    graph.TimeScale().viewRange = TimeRange::Of(25, 55);
    std::vector<std::int32_t> seen;
    SamplesInView(graph).ForEach([&](std::size_t i) { seen.push_back(store.Time(i)); });
    EXPECT_EQ(seen, (std::vector<std::int32_t>{30, 40, 50}));

    // A graph with no samples has none in view.
    vlksgpGraph empty;
    EXPECT_EQ(SamplesInView(empty).CountInView(), 0u);
}
