// View operations on one graph: turning a rubber band into zoom requests,
// checking that a request holds data, and scroll, zoom-out, reset. They change
// requests, visible ranges and flags only; the panel redraws afterwards.
#pragma once

#include "stats/graph_model.h"

namespace graphview {

// Direction bits of a scroll.
enum : unsigned { kUp = 1u, kDown = 2u, kEarlier = 4u, kLater = 8u };

// Rubber band (plot coordinates) to time and value requests; the band is
// cleared. A band spanning the whole height or width asks for exactly the
// current view on that axis.
void ApplyRectangle(vlksgpGraph& graph);

// Bit kTimeAxis: a sample of the requested time range lies in it; bit kValueAxis:
// a sample there has a value in the requested value range.
unsigned CheckRequestHasData(const vlksgpGraph& graph);

// Request := current view on the given axes.
void KeepCurrentView(vlksgpGraph& graph, unsigned axes);

// Honours the requests that differ from the views (or all `forced` axes):
// marks them zoomed and pending and the scales dirty.
void ApplyRequests(vlksgpGraph& graph, unsigned forced);

// Value part of a scroll: shift by one tick step (up is +) unless locked, then
// keep the value view as request (the axis counts as zoomed).
void ScrollValue(vlksgpGraph& graph, unsigned directions);

// The time view, moved one tick step earlier or later when asked and the axis
// is not locked; false when there is no view.
bool ScrolledTimeRequest(const vlksgpGraph& graph, unsigned directions, TimeRange& out);

// 10 % wider on each side (value axis) unless locked.
void ZoomOutValue(vlksgpGraph& graph);
// The time view 10 % wider on each side; false when locked or no view.
bool ZoomedOutTimeRequest(const vlksgpGraph& graph, TimeRange& out);

// Takes a time request on a graph (the time scale may be shared): zoomed,
// pending, visible samples updated.
void TakeTimeRequest(vlksgpGraph& graph, const TimeRange& request);

// Back to automatic scaling on the given axes (locked axes stay).
void ResetView(vlksgpGraph& graph, unsigned axes);

}  // namespace graphview
