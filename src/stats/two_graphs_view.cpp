/*
 * Holds the per-graph steps behind the panel's mouse zoom, scroll, zoom-out, lock and reset. Each
 * step writes a requested range on a graph's time or value scale, then marks that axis as zoomed
 * and pending, and marks the scale or graph dirty, so the next layout applies it. Rubber-band
 * rectangles in plot pixels become requests through the view minimum and the pixels-per-unit
 * factor. The panel calls ApplyRectangle, then CheckRequestHasData, then ApplyRequests.
 */
#include "stats/two_graphs_view.h"

#include <cmath>

namespace graphview {

namespace {

// A band counts as absent only when all four corners are -1, the state ClearRubberBands and
// ApplyRectangle leave behind.
bool HasRubberBand(const vlksgpGraph& g) {
    return !(g.rubberX1 == -1 && g.rubberY1 == -1 && g.rubberX2 == -1 && g.rubberY2 == -1);
}

// A NaN in any bound makes the ranges count as different even when the other bounds match, so such
// a request always marks the value axis for update.
bool Differs(const ValueRange& a, const ValueRange& b) {
    if (std::isnan(a.min) || std::isnan(a.max) || std::isnan(b.min) || std::isnan(b.max))
        return true;
    return a.min != b.min || a.max != b.max;
}

}  // namespace

void ApplyRectangle(vlksgpGraph& g) {
    if (!HasRubberBand(g))
        return;
    auto& ts = g.TimeScale();
    auto& vs = g.ValueScale();
    if (ts.viewRange && ts.pixelsPerUnit > 0) {
        // A band covering the whole width takes the view itself. Otherwise, with view min 1000 and
        // 2 pixels per unit, band x 10..50 gives 1005..1025, truncated toward zero.
        if (g.rubberX1 <= 0 && g.rubberX2 >= g.plotWidth) {
            ts.requestedRange = ts.viewRange;
        } else {
            const double base = ts.viewRange->min;
            const auto lo =
                static_cast<std::int32_t>(std::trunc(base + g.rubberX1 / ts.pixelsPerUnit));
            const auto hi =
                static_cast<std::int32_t>(std::trunc(base + g.rubberX2 / ts.pixelsPerUnit));
            ts.requestedRange = TimeRange::Of(lo, hi);
        }
    }
    if (vs.viewRange && vs.pixelsPerUnit > 0) {
        // Y values are measured up from the plot bottom, so rubberY2 yields the lower bound: view
        // min 0, 4 pixels per unit, Y2 20 and Y1 100 give 5..25.
        if (g.rubberY1 >= g.plotHeight && g.rubberY2 <= 0) {
            // Exactly the view: recomputing it through the pixel factor could
            // differ in the last bit and count as a zoom.
            vs.requestedRange = vs.viewRange;
        } else {
            const double base = vs.viewRange->min;
            vs.requestedRange = ValueRange::Of(base + g.rubberY2 / vs.pixelsPerUnit,
                                               base + g.rubberY1 / vs.pixelsPerUnit);
        }
    }
    // Clearing the band makes a second call do nothing.
    g.rubberX1 = g.rubberY1 = g.rubberX2 = g.rubberY2 = -1;
}

unsigned CheckRequestHasData(const vlksgpGraph& g) {
    const auto& ts = g.TimeScale();
    const auto& vs = g.ValueScale();
    // Without a time request neither bit is set, so both axes read as empty.
    if (!ts.requestedRange)
        return 0;
    const TimeRange t = *ts.requestedRange;
    const vlksgpGraph::IndexRange range = g.VisibleIndexRange(t.min, t.max);
    const SampleSeries& samples = g.Samples();
    unsigned found = 0;
    // The scan stays within the graph's visible indices for the requested times and within the
    // sample count.
    for (std::size_t i = range.first; i < range.first + range.count && i < samples.size(); ++i) {
        const std::int32_t time = samples.Time(i);
        if (time >= t.min && time <= t.max)
            found |= kTimeAxis;
        if (vs.requestedRange) {
            const double v = samples.Value(i);
            if (v >= vs.requestedRange->min && v <= vs.requestedRange->max)
                found |= kValueAxis;
        }
        if (found == (kTimeAxis | kValueAxis))
            break;
        // A sample after t.max can still set the value bit; the scan stops past t.max only once
        // some value has matched.
        if (time > t.max && (found & kValueAxis))
            break;
    }
    return found;
}

// Copying the view into the request means a later ApplyRequests sees no change on that axis; an
// axis without a view keeps its old request.
void KeepCurrentView(vlksgpGraph& g, unsigned axes) {
    if ((axes & kTimeAxis) && g.TimeScale().viewRange)
        g.TimeScale().requestedRange = g.TimeScale().viewRange;
    if ((axes & kValueAxis) && g.ValueScale().viewRange)
        g.ValueScale().requestedRange = g.ValueScale().viewRange;
}

void ApplyRequests(vlksgpGraph& g, unsigned forced) {
    auto& ts = g.TimeScale();
    auto& vs = g.ValueScale();
    // forced skips this comparison, which lets ScrollValue update the value axis even when the
    // request equals the view.
    const bool timeChanged =
        ts.requestedRange && (!ts.viewRange || *ts.requestedRange != *ts.viewRange);
    if (timeChanged || (forced & kTimeAxis)) {
        g.UpdateVisibleRange();
        g.zoomedAxes |= kTimeAxis;
        g.pendingAxes |= kTimeAxis;
        ts.dirty = true;
        g.dirty = true;
    }
    const bool valueChanged =
        vs.requestedRange && (!vs.viewRange || Differs(*vs.requestedRange, *vs.viewRange));
    if (valueChanged || (forced & kValueAxis)) {
        g.zoomedAxes |= kValueAxis;
        g.pendingAxes |= kValueAxis;
        vs.dirty = true;
        g.dirty = true;
    }
}

void ScrollValue(vlksgpGraph& g, unsigned directions) {
    auto& vs = g.ValueScale();
    if (!vs.viewRange)
        return;
    ValueRange view = *vs.viewRange;
    // With no up or down direction, or a locked value axis, the request becomes the unchanged view
    // and is still forced through.
    if ((directions & (kUp | kDown)) && !(g.lockedAxes & kValueAxis)) {
        const double shift = (directions & kUp) ? vs.tickStep : -vs.tickStep;
        view = ValueRange::Of(view.min + shift, view.max + shift);
    }
    vs.requestedRange = view;
    ApplyRequests(g, kValueAxis);
}

bool ScrolledTimeRequest(const vlksgpGraph& g, unsigned directions, TimeRange& out) {
    const auto& ts = g.TimeScale();
    if (!ts.viewRange)
        return false;
    std::int32_t shift = 0;
    // View 100..200 with tick step 30 and kEarlier gives 70..170; a locked time axis yields the
    // unshifted view.
    if ((directions & (kEarlier | kLater)) && !(g.lockedAxes & kTimeAxis))
        shift = (directions & kEarlier) ? -ts.tickStep : ts.tickStep;
    out = TimeRange::Of(ts.viewRange->min + shift, ts.viewRange->max + shift);
    return true;
}

void ZoomOutValue(vlksgpGraph& g) {
    auto& vs = g.ValueScale();
    if (!vs.viewRange || (g.lockedAxes & kValueAxis))
        return;
    // Widens by a tenth of the span on each side: 0..50 becomes -5..55.
    const double d = vs.viewRange->span * 0.1;
    vs.requestedRange = ValueRange::Of(vs.viewRange->min - d, vs.viewRange->max + d);
    ApplyRequests(g, 0);
}

bool ZoomedOutTimeRequest(const vlksgpGraph& g, TimeRange& out) {
    const auto& ts = g.TimeScale();
    if (!ts.viewRange || (g.lockedAxes & kTimeAxis))
        return false;
    // The widening is truncated to whole units: span 25 gives 2, so 100..125 becomes 98..127.
    const auto d = static_cast<std::int32_t>(std::trunc(ts.viewRange->span * 0.1));
    out = TimeRange::Of(ts.viewRange->min - d, ts.viewRange->max + d);
    return true;
}

void TakeTimeRequest(vlksgpGraph& g, const TimeRange& request) {
    g.TimeScale().requestedRange = request;
    g.zoomedAxes |= kTimeAxis;
    g.pendingAxes |= kTimeAxis;
    g.UpdateVisibleRange();
}

// Locked axes are skipped. Requested ranges and pending bits stay as they are; only the zoomed
// bits are cleared and the scales are marked dirty.
void ResetView(vlksgpGraph& g, unsigned axes) {
    if ((axes & kTimeAxis) && !(g.lockedAxes & kTimeAxis)) {
        g.first = 0;
        g.count = g.Samples().size();
        if (g.detectReversals)
            g.reversals = g.FindTimeReversals();
        g.zoomedAxes &= ~kTimeAxis;
        g.TimeScale().dirty = true;
        g.dirty = true;
    }
    if ((axes & kValueAxis) && !(g.lockedAxes & kValueAxis)) {
        g.zoomedAxes &= ~kValueAxis;
        g.ValueScale().dirty = true;
        g.dirty = true;
    }
}

}  // namespace graphview
