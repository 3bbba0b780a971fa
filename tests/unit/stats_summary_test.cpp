// The summary of the samples in view, and the outlier clip's percentile range:
// checked against numbers worked out by hand for a small file and against a
// plain sort-and-sum computation for larger ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "lang/language.h"
#include "stats/graph_clip_marks.h"
#include "stats/graph_model.h"
#include "stats/stats_input.h"
#include "stats/summary.h"
#include "stats/two_graphs_view.h"
#include "stats/view_samples.h"
#include "stats_test_util.h"

namespace {

using statstest::TempDir;

constexpr std::int32_t k2024 = 1704067200;  // MJD 60310, 00:00:00 UTC

// Ten records 64 s apart: offsets 1 .. 10 ms, frequencies -1 .. -10 ppm.
std::string TenRecords() {
    std::string text;
    for (int i = 0; i < 10; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "60310 %d %.3f -%d 0 0 6\n", 64 * i, (i + 1) / 1000.0,
                      i + 1);
        text += line;
    }
    return text;
}

void ReadInto(const std::string& path, SampleStore& store) {
    LoopstatsParser parser;
    ReadOptions options;
    options.lineBufferSize = 100;
    ASSERT_EQ(ReadStatisticsFile(path, GetCompressionKind(path), parser, store, options),
              ReadResult::EndOfFile);
}

// The independent rule: sort everything, interpolate between closest ranks.
double SortedPercentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const double h = (static_cast<double>(v.size()) - 1.0) * p / 100.0;
    const std::size_t k = static_cast<std::size_t>(h);
    if (k + 1 >= v.size())
        return v.back();
    return v[k] + (h - static_cast<double>(k)) * (v[k + 1] - v[k]);
}

class SummaryFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Lang().languageIndex = 0;
        dir_.Write("loopstats", TenRecords());
        ReadInto(dir_.File("loopstats"), store_);
        ASSERT_EQ(store_.Size(), 10u);
        graph_.SetSamples(SampleSeries(&store_, 0));
    }
    // The time axis zoomed to [lo, hi] as a mouse zoom leaves it.
    void Zoom(std::int32_t lo, std::int32_t hi) {
        graphview::TakeTimeRequest(graph_, TimeRange::Of(lo, hi));
        graph_.TimeScale().UpdateRanges(graph_);
    }
    TempDir dir_;
    SampleStore store_;
    vlksgpGraph graph_;
};

}  // namespace

TEST_F(SummaryFileTest, WholeFileMatchesTheNumbersWorkedOutByHand) {
    const summary::ViewSummary s = summary::SummarizeView(SamplesInView(graph_));
    EXPECT_EQ(s.samples, 10u);
    EXPECT_EQ(s.earliest, k2024);
    EXPECT_EQ(s.latest, k2024 + 576);
    EXPECT_EQ(s.Span(), 576);
    ASSERT_EQ(s.columns, 2);
    // Offsets 1..10 ms: mean 5.5, mean square 38.5, variance 8.25; percentiles
    // at h = 9p/100 between the ranks: 1.09, 1.45, 5.5, 9.55, 9.91.
    const summary::ValueSummary& offset = s.values[0];
    EXPECT_EQ(offset.count, 10u);
    EXPECT_NEAR(offset.mean, 5.5, 1e-12);
    EXPECT_NEAR(offset.rms, std::sqrt(38.5), 1e-12);
    EXPECT_NEAR(offset.deviation, std::sqrt(8.25), 1e-12);
    EXPECT_NEAR(offset.min, 1.0, 1e-12);
    EXPECT_NEAR(offset.max, 10.0, 1e-12);
    const double expected[] = {1.09, 1.45, 5.5, 9.55, 9.91};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(offset.percentiles[i], expected[i], 1e-12) << summary::kPercentiles[i];
    // Frequencies -1..-10 ppm: the mirror image.
    const summary::ValueSummary& frequency = s.values[1];
    EXPECT_NEAR(frequency.mean, -5.5, 1e-12);
    EXPECT_NEAR(frequency.rms, std::sqrt(38.5), 1e-12);
    EXPECT_NEAR(frequency.min, -10.0, 1e-12);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(frequency.percentiles[i], -expected[4 - i], 1e-12);
}

TEST_F(SummaryFileTest, ZoomedViewCountsOnlyTheSamplesInsideTheFrame) {
    // Records 3..7 (offsets 3..7 ms) lie in [128, 384]; the graph's visible
    // range also holds the neighbours 2 and 8, which are not in view.
    Zoom(k2024 + 100, k2024 + 400);
    EXPECT_EQ(graph_.Count(), 7u);
    const summary::ViewSummary s = summary::SummarizeView(SamplesInView(graph_));
    EXPECT_EQ(s.samples, 5u);
    EXPECT_EQ(s.earliest, k2024 + 128);
    EXPECT_EQ(s.latest, k2024 + 384);
    EXPECT_NEAR(s.values[0].mean, 5.0, 1e-12);
    EXPECT_NEAR(s.values[0].deviation, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(s.values[0].percentiles[2], 5.0, 1e-12);
    EXPECT_NEAR(s.values[0].percentiles[0], 3.04, 1e-12);
}

TEST(Summary, PercentilesAgreeWithSortingForManySizesAndTies) {
    std::mt19937 random(15);
    std::normal_distribution<double> noise(0.0, 3.0);
    for (std::size_t n : {1u, 2u, 3u, 7u, 100u, 1001u, 40000u}) {
        for (bool ties : {false, true}) {
            std::vector<double> values(n);
            for (double& v : values)
                v = ties ? std::round(noise(random)) : noise(random);
            const std::vector<double> ps = {0, 1, 5, 25, 50, 75, 95, 99, 100};
            std::vector<double> work = values;
            const std::vector<double> got = summary::Percentiles(work, ps);
            for (std::size_t i = 0; i < ps.size(); ++i) {
                EXPECT_DOUBLE_EQ(got[i], SortedPercentile(values, ps[i]))
                    << "n " << n << " p " << ps[i] << " ties " << ties;
            }
        }
    }
}

TEST(Summary, MomentsAgreeWithAPlainComputationOnALargeOffset) {
    // A constant offset far above the scatter: a one-pass sum of squares would
    // lose the deviation.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.001);
    std::vector<double> values(200000);
    for (double& v : values)
        v = 1000.0 + noise(random);
    double mean = 0;
    for (double v : values)
        mean += (v - 1000.0);
    mean = mean / static_cast<double>(values.size()) + 1000.0;
    double var = 0;
    for (double v : values)
        var += (v - mean) * (v - mean);
    var /= static_cast<double>(values.size());
    std::vector<double> work = values;
    const summary::ValueSummary s = summary::SummarizeValues(work);
    EXPECT_NEAR(s.mean, mean, 1e-12);
    EXPECT_NEAR(s.deviation, std::sqrt(var), 1e-9);
    EXPECT_NEAR(s.rms * s.rms, s.mean * s.mean + s.deviation * s.deviation, 1e-9);
    EXPECT_EQ(s.min, *std::min_element(values.begin(), values.end()));
    EXPECT_EQ(s.max, *std::max_element(values.begin(), values.end()));
}

TEST(Summary, NonFiniteValuesAreLeftOutAndAnEmptyViewHasNoNumbers) {
    SampleStore store;
    store.Append(k2024, false, 1.0, std::nan(""));
    store.Append(k2024 + 1, false, std::nan(""), 2.0);
    store.Append(k2024 + 2, false, 3.0, INFINITY);
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    const summary::ViewSummary s = summary::SummarizeView(SamplesInView(graph));
    EXPECT_EQ(s.samples, 3u);
    EXPECT_EQ(s.values[0].count, 2u);
    EXPECT_DOUBLE_EQ(s.values[0].mean, 2.0);
    EXPECT_EQ(s.values[1].count, 1u);
    EXPECT_DOUBLE_EQ(s.values[1].percentiles[4], 2.0);

    vlksgpGraph empty;
    const summary::ViewSummary none = summary::SummarizeView(SamplesInView(empty));
    EXPECT_EQ(none.samples, 0u);
    EXPECT_EQ(none.columns, 0);
}

TEST(Summary, CancelledComputationGivesNothing) {
    summary::SummaryInput input;
    input.samples = 3;
    input.columns = 1;
    input.values[0] = {1, 2, 3};
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(summary::Summarize(input, &cancel).has_value());
    cancel = false;
    EXPECT_TRUE(summary::Summarize(input, &cancel).has_value());
}

TEST(SummaryText, TableInTheGraphsUnitsInBothLanguages) {
    summary::ViewSummary s;
    s.samples = 3;
    s.earliest = 0;
    s.latest = 90061;
    s.columns = 2;
    s.values[0].count = 3;
    s.values[0].mean = 0.0123;  // ms
    s.values[0].min = -0.0;
    s.values[1].count = 3;
    s.values[1].mean = -12.3456789;  // ppm
    UnitSet offsetUnits = MakeTimeOffsetUnitSet();
    offsetUnits.ChooseUnit(0.07);  // 70 µs: "µs" with 2 decimals, as the axis shows
    const std::vector<summary::ColumnFormat> columns = {
        {"Time Offs.", offsetUnits}, {"Freq. Offs.", UnitSet(UnitEntry{1.0, "ppm", 3})}};
    auto utc = [](std::int64_t t) { return std::to_string(t); };
    for (int language : {0, 1}) {
        Lang().languageIndex = static_cast<std::uint8_t>(language);
        const auto rows = summary::SummaryTable(s, columns, +utc);
        ASSERT_EQ(rows.size(), 14u);
        EXPECT_EQ(rows[0].label, language == 0 ? "From" : "Von");
        EXPECT_EQ(rows[2].cells[0], "90061 s (1 d 1:01:01)");
        EXPECT_EQ(rows[2].cells[1], "");
        EXPECT_EQ(rows[4].label, language == 0 ? "Mean" : "Mittelwert");
        EXPECT_EQ(rows[4].cells[0], "12.30000");    // µs, three decimals more than the axis
        EXPECT_EQ(rows[4].cells[1], "-12.345679");  // ppm
        EXPECT_EQ(rows[7].cells[0], "0.00000");     // no "-0"
        EXPECT_EQ(rows[9].label, language == 0 ? "Percentile 1 %" : "Perzentil 1 %");
        const auto heads = summary::SummaryHeads(columns);
        EXPECT_EQ(heads[1], "Time Offs. [µs]");
        const std::string text = summary::SummaryText(heads, rows);
        // Numbers are right-aligned under their heads: every line with a
        // mean ends at the same display column.
        EXPECT_NE(text.find("Time Offs. [µs]  Freq. Offs. [ppm]\n"), std::string::npos) << text;
    }
    Lang().languageIndex = 0;
    EXPECT_EQ(summary::FormatSpan(3600), "3600 s (1:00:00)");
}

// ---------------------------------------------------------------- outlier clip

TEST(OutlierClip, RangeOfAFileWithInjectedSpikesIsTheBulkOfTheData) {
    TempDir dir;
    // 2000 records: offsets a wave of +-0.05 ms; five spikes of 400 ms and one
    // of -300 ms, frequencies steady around -12.3 ppm with one jump to +50.
    std::string text;
    std::vector<double> offsetsMs;
    for (int i = 0; i < 2000; ++i) {
        double ms = 0.05 * std::sin(i * 0.01);
        if (i % 400 == 17)
            ms = 400.0;
        if (i == 1234)
            ms = -300.0;
        const double ppm = i == 999 ? 50.0 : -12.3 + 0.001 * (i % 7);
        char line[128];
        std::snprintf(line, sizeof line, "%d %d %.9f %.3f 0 0 6\n", 60310 + i * 64 / 86400,
                      i * 64 % 86400, ms / 1000.0, ppm);
        text += line;
    }
    dir.Write("loopstats", text);
    SampleStore store;
    ReadInto(dir.File("loopstats"), store);
    ASSERT_EQ(store.Size(), 2000u);
    for (std::size_t i = 0; i < store.Size(); ++i)
        offsetsMs.push_back(store.Value(0, i));

    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    graph.plotHeight = 300;
    graph.plotWidth = 600;
    auto& vs = graph.ValueScale();

    vs.UpdateRanges(graph);
    EXPECT_DOUBLE_EQ(vs.dataRange->max, 400.0);  // without the clip the spikes rule

    vs.clipOutliers = true;
    vs.UpdateRanges(graph);
    EXPECT_DOUBLE_EQ(vs.dataRange->min, SortedPercentile(offsetsMs, 1));
    EXPECT_DOUBLE_EQ(vs.dataRange->max, SortedPercentile(offsetsMs, 99));
    EXPECT_GT(vs.dataRange->min, -0.051);
    EXPECT_LT(vs.dataRange->max, 0.051);
    ASSERT_TRUE(vs.Compute(graph, 0));
    // Rounded to whole ticks around the bulk: a view of about 0.1 ms, nowhere
    // near the spikes.
    EXPECT_LT(vs.viewRange->max, 0.1);
    EXPECT_GT(vs.viewRange->min, -0.1);

    // A time zoom into the stretch around the negative spike: the range is
    // computed again for the samples now in view.
    graphview::TakeTimeRequest(graph, TimeRange::Of(store.Time(1200), store.Time(1299)));
    graph.TimeScale().UpdateRanges(graph);
    vs.UpdateRanges(graph);
    const std::vector<double> inView(offsetsMs.begin() + 1200, offsetsMs.begin() + 1300);
    EXPECT_DOUBLE_EQ(vs.dataRange->min, SortedPercentile(inView, 1));
    EXPECT_DOUBLE_EQ(vs.dataRange->max, SortedPercentile(inView, 99));

    // The lower graph (frequency, column 1) has its own range.
    vlksgpGraph lower;
    lower.SetSamples(SampleSeries(&store, 1));
    lower.ValueScale().clipOutliers = true;
    lower.ValueScale().UpdateRanges(lower);
    EXPECT_LT(lower.ValueScale().dataRange->max, -12.29);
}

TEST(OutlierClip, RangeIsComputedOncePerViewAndForgottenWithNewSamples) {
    SampleStore store;
    for (int i = 0; i < 200; ++i)
        store.Append(k2024 + i, false, i == 100 ? 1e6 : static_cast<double>(i % 10), 0.0);
    vlksgpGraph graph;
    graph.SetSamples(SampleSeries(&store, 0));
    auto& vs = graph.ValueScale();
    vs.clipOutliers = true;
    vs.UpdateRanges(graph);
    const double hi = vs.dataRange->max;
    EXPECT_LT(hi, 10.0);
    // Same view: the cached range is used (a changed cache entry shows it).
    vs.clipCache.range = ValueRange::Of(-1, 1);
    vs.UpdateRanges(graph);
    EXPECT_DOUBLE_EQ(vs.dataRange->max, 1.0);
    // New samples in the same store object: computed afresh.
    SampleStore other;
    for (int i = 0; i < 200; ++i)
        other.Append(k2024 + i, false, 2.0 * (i % 10), 0.0);
    store.Swap(other);
    graph.SetSamples(SampleSeries(&store, 0));
    vs.UpdateRanges(graph);
    EXPECT_NEAR(vs.dataRange->max, 18.0, 1e-12);
}

TEST(OutlierClip, MarksAtTheColumnsWherePointsLeaveTheFrame) {
    struct Null : graphcurve::CurveSink {
        int polylines = 0;
        void Polyline(const graphcurve::Pt*, std::size_t) override { ++polylines; }
        void Connector(graphcurve::Pt, graphcurve::Pt, bool) override {}
        void Marker(graphcurve::Pt) override {}
    } inner;
    graphclip::ClipMarkSink sink(inner, 100, 50, true);
    const graphcurve::Pt line[] = {{0, 10}, {1, 60}, {2, 20}, {3, -5}, {3, 70}, {120, 90}};
    sink.Polyline(line, 6);
    sink.Connector({40, 51}, {60, -1}, false);
    EXPECT_EQ(inner.polylines, 1);                          // everything still reaches the drawing
    EXPECT_EQ(sink.Above(), (std::vector<int>{1, 3, 40}));  // 120 is beyond the plot
    EXPECT_EQ(sink.Below(), (std::vector<int>{3, 60}));
    EXPECT_EQ(graphclip::MarkPositions({1, 3, 9, 10, 11, 40}, 10), (std::vector<int>{1, 11, 40}));

    graphclip::ClipMarkSink off(inner, 100, 50, false);
    off.Polyline(line, 6);
    EXPECT_TRUE(off.Above().empty());
}

TEST(OutlierClip, LargeViewsGiveTheExactPercentilesOfASort) {
    // Above the size where the range is found from a sample's bounds: the
    // result must still be the exact order statistics, also with ties, a
    // constant column and values clustered at one end.
    std::mt19937 random(99);
    std::normal_distribution<double> noise(0.0, 1.0);
    const std::size_t n = 300001;
    for (int kind = 0; kind < 4; ++kind) {
        SampleStore store(1);
        std::vector<double> values;
        for (std::size_t i = 0; i < n; ++i) {
            double v = noise(random);
            if (kind == 1)
                v = std::round(v * 2.0);
            if (kind == 2)
                v = 7.0;
            if (kind == 3)
                v = i < n / 50 ? 1e9 : std::fabs(v);  // 2 % spikes on top
            values.push_back(v);
            store.Append(k2024 + static_cast<std::int32_t>(i), false, v);
        }
        vlksgpGraph graph;
        graph.SetSamples(SampleSeries(&store, 0));
        const auto range = summary::PercentileRange(SamplesInView(graph), 0, 1.0, 99.0);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->lo, SortedPercentile(values, 1.0)) << kind;
        EXPECT_EQ(range->hi, SortedPercentile(values, 99.0)) << kind;
    }
}
