// Layout and drawing of one statistics graph into a device context. The panel
// decides where the graph goes (the device position of the plot's bottom-left
// corner); everything here works in plot coordinates with y growing upwards and
// converts to device coordinates in one place.
#pragma once

#include <wx/gdicmn.h>

#include "stats/graph_draw_curve.h"

class wxDC;
class vlksgpGraph;

// Layout results.
enum : int { kLayoutOk = 0, kLayoutTooSmall = 1, kLayoutScaleFailed = 2 };

struct GraphDrawOptions {
    // Draw each pixel column from the points that decide it, as one vertical
    // stroke, instead of a line through every sample (same picture, cost
    // bounded by the plot width).
    bool reduceCurve = true;
    // Block summaries of the graph's samples; rebuilt here when stale. May be null.
    graphcurve::CurveBlockIndex* blockIndex = nullptr;
};

// Margins, plot size, tick steps and display unit for a width x height area
// (-1, -1: the DC's size). Returns kLayoutOk, kLayoutTooSmall or kLayoutScaleFailed.
int LayoutGraph(vlksgpGraph& graph, wxDC& dc, int width = -1, int height = -1);

// Draws the graph with its plot's bottom-left corner at `origin` (device
// coordinates); lays it out first if it is dirty. False if that layout failed.
bool DrawGraph(vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
               const GraphDrawOptions& options = GraphDrawOptions());

// The parts of DrawGraph, in drawing order.
void DrawWatermark(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin);
void DrawGridAndLabels(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin);
void DrawCurve(vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
               const GraphDrawOptions& options);
void DrawZoomRectangle(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin);
void DrawReadout(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin);

// Local date ("%Y-%m-%d") and time ("%H:%M:%S") of a UTC time.
wxString LocalDateText(long long utcSeconds);
wxString LocalTimeText(long long utcSeconds);
