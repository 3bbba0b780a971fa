/*
 * Computes the ranges, pixel factors and tick steps of a graph's time and value axes. UpdateRanges
 * takes the data range from samples first..first+count-1 and makes it the view, unless a request
 * applies, and must run before Compute. Compute derives the pixel factor from the plot size and
 * view span and picks a tick step; the value scale may also round its view out to whole ticks.
 */
#include "stats/scales.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stats/graph_model.h"
#include "stats/summary.h"
#include "stats/view_samples.h"

namespace {

// Tick steps in seconds, smallest first; the search picks the first one that is wide enough.
constexpr std::int32_t kTimeSteps[] = {
    2,    5,    10,   15,    20,    30,    60,    120,   300,   600,    900,    1200,
    1800, 3600, 7200, 10800, 14400, 21600, 28800, 43200, 86400, 172800, 604800, 1209600,
};
constexpr int kTimeStepCount = sizeof kTimeSteps / sizeof kTimeSteps[0];

// floor(v / s), taking a quotient within rounding noise of a whole number as that
// number (then *exact is set).
double NearestMultipleIndex(double v, double s, bool* exact = nullptr) {
    const double q = v / s;
    const double k = std::round(q);
    // The tolerance is relative: 0.3 / 0.1 gives 2.9999999999999996 in binary, which counts as 3
    // (exact) instead of flooring to 2.
    const bool onMultiple = std::fabs(q - k) <= 1e-9 * std::max(1.0, std::fabs(k));
    if (exact)
        *exact = onMultiple;
    return onMultiple ? k : std::floor(q);
}

}  // namespace

// ---------------------------------------------------------------- time scale

int vlksgpGraphScaleX::ChooseTickStep(int timeLabelWidth, int labelInterval,
                                      double pixelsPerSecond) {
    const int interval = labelInterval > 0 ? labelInterval : 1;
    // Pixels one step must span so that every labelInterval-th tick fits a label plus 10 px; width
    // 50 and interval 2 give (50 + 10) / 2 = 30.
    const int needed = (timeLabelWidth + 10) / interval;
    // First step wider than needed: with needed 30 and 600 px over 3600 s (1/6 px/s), 120 gives 20
    // px and 300 gives 50 px, so 300 is chosen. If none fits, the loop ends and the largest step
    // is used.
    for (int i = 0; i < kTimeStepCount - 1; ++i) {
        if (needed < kTimeSteps[i] * pixelsPerSecond)
            return kTimeSteps[i];
    }
    return kTimeSteps[kTimeStepCount - 1];
}

void vlksgpGraphScaleX::UpdateRanges(vlksgpGraph& graph) {
    const SampleSeries& samples = graph.Samples();
    // Nothing visible, or a window past the end of the samples: both ranges keep their previous
    // values.
    if (graph.count == 0 || graph.first + graph.count > samples.size())
        return;
    dataRange =
        TimeRange::Of(samples.Time(graph.first), samples.Time(graph.first + graph.count - 1));
    // A request is used only while the time bit is set in both zoomedAxes and pendingAxes.
    const bool fromRequest =
        (graph.zoomedAxes & kTimeAxis) && (graph.pendingAxes & kTimeAxis) && requestedRange;
    if (!fromRequest) {
        viewRange = dataRange;
        return;
    }
    TimeRange view = *requestedRange;
    if (view.span < minimumSpan) {
        // The widened view is derived from the request each time, so it stays
        // while the axis is zoomed instead of falling back to the data range.
        const std::int32_t d = static_cast<std::int32_t>(minimumSpan * 0.5 + 0.5);
        view = TimeRange::Of(view.min - d, view.max + d);
    }
    viewRange = view;
}

bool vlksgpGraphScaleX::Compute(vlksgpGraph& graph, int timeLabelWidth) {
    if (!viewRange)
        return false;
    // Subtracting in 64 bits keeps a span wider than the int32 range from overflowing.
    const std::int64_t span =
        static_cast<std::int64_t>(viewRange->max) - static_cast<std::int64_t>(viewRange->min);
    if (span <= 0)
        return false;
    const double pps = static_cast<double>(graph.plotWidth) / static_cast<double>(span);
    // Rejects a plot width of 0 or less, and a NaN factor.
    if (!(pps > 0.0))
        return false;
    pixelsPerUnit = pps;
    tickStep = ChooseTickStep(timeLabelWidth, labelInterval, pps);
    dirty = false;
    return true;
}

// ---------------------------------------------------------------- value scale

vlksgpGraphScaleY::vlksgpGraphScaleY() : unitSet(UnitEntry{1.0, "", 3}) {}

double vlksgpGraphScaleY::ChooseTickStep(double pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit))
        return 1.0;
    double s = 1.0;
    // Scales s until one step spans 10 to 100 px; ppu 3 makes s 10, which spans 30 px.
    while (pixelsPerUnit * s >= 100.0)
        s /= 10.0;
    while (pixelsPerUnit * s < 10.0)
        s *= 10.0;
    const double p = pixelsPerUnit * s;
    // Steps of 50 px or more are divided by 5, and steps of 20 px or more are halved, so every
    // tick ends up 10 to 25 px apart. With ppu 3, the 30 px step of 10 becomes 5 at 15 px. With
    // ppu 0.07, s grows to 1000 at 70 px, then 200 at 14 px.
    if (p >= 50.0)
        s /= 5.0;
    else if (p >= 20.0)
        s *= 0.5;
    return s;
}

void vlksgpGraphScaleY::UpdateRanges(vlksgpGraph& graph) {
    const SampleSeries& samples = graph.Samples();
    if (graph.count == 0 || graph.first + graph.count > samples.size())
        return;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (std::size_t i = graph.first, end = graph.first + graph.count; i < end; ++i) {
        const double v = samples.Value(i);
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
    if (lo > hi)
        lo = hi = 0.0;  // only NaNs: nothing to scale by
    if (clipOutliers) {
        // When no clip range exists, the plain minimum and maximum are kept.
        if (const std::optional<ValueRange> clip = ClipRange(graph)) {
            lo = clip->min;
            hi = clip->max;
        }
    }
    dataRange = ValueRange::Of(lo, hi);
    const bool fromRequest =
        (graph.zoomedAxes & kValueAxis) && (graph.pendingAxes & kValueAxis) && requestedRange;
    if (!fromRequest) {
        viewRange = dataRange;
        return;
    }
    ValueRange view = *requestedRange;
    if (view.span < minimumSpan) {
        const double h = minimumSpan * 0.5;
        view = ValueRange::Of(view.min - h, view.max + h);
    }
    viewRange = view;
}

std::optional<ValueRange> vlksgpGraphScaleY::ClipRange(const vlksgpGraph& graph) {
    const ViewSamples view = SamplesInView(graph);
    const SampleSeries& series = graph.Samples();
    const double* values = view.store ? view.store->Values(series.Column()) : nullptr;
    // Any change of the value array, series size, sample window or time bounds recomputes the
    // percentiles.
    const bool same = clipCache.valid && clipCache.values == values &&
                      clipCache.size == series.size() && clipCache.first == view.first &&
                      clipCache.count == view.count && clipCache.tmin == view.tmin &&
                      clipCache.tmax == view.tmax;
    if (!same) {
        // The entry is marked valid before the computation, so an empty result is cached as well.
        clipCache = ClipCache{true,       values,    series.size(), view.first,
                              view.count, view.tmin, view.tmax,     std::nullopt};
        if (const auto r = summary::PercentileRange(view, series.Column(), kClipLow, kClipHigh))
            clipCache.range = ValueRange::Of(r->lo, r->hi);
    }
    return clipCache.range;
}

bool vlksgpGraphScaleY::Compute(vlksgpGraph& graph, int /*timeLabelWidth*/) {
    if (!viewRange)
        return false;
    ValueRange view = *viewRange;
    // A flat curve gets minimumStep above and below: all values 5 give 4.999..5.001 by default.
    if (view.min == view.max)
        view = ValueRange::Of(view.min - minimumStep, view.max + minimumStep);
    double ppu = static_cast<double>(graph.plotHeight) / view.span;
    if (!(ppu > 0.0) || !std::isfinite(ppu))
        return false;
    double s = ChooseTickStep(ppu);
    // A very large pixel factor would give a tiny step; it is raised to minimumStep.
    if (s < minimumStep)
        s = minimumStep;
    // A zoomed value axis keeps its requested view exactly instead of being widened to ticks.
    if (roundToTicks && !(graph.zoomedAxes & kValueAxis)) {
        // Top: the smallest multiple of s strictly above the largest value. Bottom:
        // the largest multiple of s not above the smallest value, one more step
        // down when that value is itself a multiple below s. Multiples are found by
        // division with a small tolerance: a remainder taken with fmod of a decimal
        // step (0.1 is not exact in binary) would miss a bound by a whole step.
        const double top = (NearestMultipleIndex(view.max, s) + 1.0) * s;
        bool exact = false;
        double bottom = NearestMultipleIndex(view.min, s, &exact) * s;
        // With s = 0.1, a minimum of 0.2 stays 0.2, while 0 goes down to -0.1 and -0.5 goes down
        // to -0.6. A maximum of 0.8 still gives a top of 0.9.
        if (exact && view.min < s)
            bottom -= s;
        view = ValueRange::Of(bottom, top);
        // The rounded view is taller, so the pixel factor must be derived again from its span.
        ppu = static_cast<double>(graph.plotHeight) / view.span;
        if (!(ppu > 0.0) || !std::isfinite(ppu))
            return false;
    }
    viewRange = view;
    tickStep = s;
    pixelsPerUnit = ppu;
    dirty = false;
    return true;
}
