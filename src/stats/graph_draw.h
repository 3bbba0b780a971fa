// Layout and drawing of one statistics graph into a device context. The panel
// decides where the graph goes (the device position of the plot's bottom-left
// corner); everything here works in plot coordinates with y growing upwards and
// converts to device coordinates in one place.
#pragma once

#include <map>
#include <vector>

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include "stats/graph_draw_curve.h"

class wxDC;
class vlksgpGraph;

// Layout results.
enum : int { kLayoutOk = 0, kLayoutTooSmall = 1, kLayoutScaleFailed = 2 };

// What one graph's drawing keeps from one redraw to the next, so that a redraw
// with an unchanged view (the mouse moving) costs what the picture needs, not
// what the samples or the years in view would. Owned by the panel per graph;
// Clear() it when the sample arrays are replaced. Every entry checks its own
// validity, so a stale entry is rebuilt, never used.
struct GraphDrawCache {
    // Block summaries of the samples (rebuilt when the arrays differ).
    graphcurve::CurveBlockIndex blockIndex;
    // The last curve walk (replayed while its view and samples are unchanged).
    graphcurve::CurveRecording curve;

    // A grid line drawn once into a transparent picture and stamped at each
    // place it recurs: a dotted line costs the drawing system dozens of tiny
    // strokes, and a long time span has hundreds of grid lines.
    struct LineStamp {
        wxColour colour;
        int width = 1;
        int style = 0;
        int antialias = 0;
        wxSize vector;
        wxPoint start;  // where the line starts inside the picture
        wxGraphicsBitmap bitmap;
    };
    std::vector<LineStamp> stamps;

    // Label sizes by text, for one font on one kind of DC.
    wxFont extentFont;
    wxString extentDc;
    std::map<wxString, wxSize> extents;

    void Clear();
};

struct GraphDrawOptions {
    // Walk only the points that decide each pixel column (first, last, lowest,
    // highest) instead of every sample: the same pixels, since a stretch is drawn
    // from exactly those, at a cost bounded by the plot width.
    bool reduceCurve = true;
    // Draw repeated grid lines by stamping one drawn copy (same picture).
    bool stampGridLines = true;
    // Kept between redraws; may be null (then nothing is kept).
    GraphDrawCache* cache = nullptr;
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
void DrawGridAndLabels(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
                       const GraphDrawOptions& options = GraphDrawOptions());
void DrawCurve(vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
               const GraphDrawOptions& options);
void DrawZoomRectangle(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin);
void DrawReadout(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin);

// The value axis title with its unit as it is set beside the plot: its lines
// (title and unit together, or the unit on a second line) and their font.
struct AxisTitleLayout {
    std::vector<wxString> lines;
    wxFont font;
    bool fits = false;  // false: cut to the graph's height
};
// For the graph as last laid out, in `dc`'s current font (the value font).
AxisTitleLayout LayoutAxisTitle(const vlksgpGraph& graph, wxDC& dc);

// Local date ("%Y-%m-%d") and time ("%H:%M:%S") of a UTC time.
wxString LocalDateText(long long utcSeconds);
wxString LocalTimeText(long long utcSeconds);
