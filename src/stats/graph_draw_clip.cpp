/*
 * Draws the clip marks of one graph: at each x that graphclip::MarkPositions picks from the sorted
 * above and below column lists, a filled triangle whose tip touches the top or bottom edge of the
 * plot and whose base lies inside it.
 */
#include "stats/graph_draw_clip.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "stats/graph_clip_marks.h"
#include "stats/graph_model.h"

void DrawClipMarks(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
                   const std::vector<int>& above, const std::vector<int>& below) {
    if (above.empty() && below.empty())
        return;
    // Filled in the curve's colour, outlined like the point markers, so a mark
    // reads as "more of this curve out there".
    dc.SetPen(wxPen(wxColour(100, 100, 100), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(graph.dataPen.colour));
    // The spacing handed to MarkPositions is the full base width plus 2 pixels; with
    // kClipMarkHalfWidth 4 that is 10.
    const int spacing = 2 * kClipMarkHalfWidth + 2;
    // origin.y is the plot's bottom edge with y growing downward, so the top edge lies plotHeight
    // above it.
    const int top = origin.y - graph.plotHeight;
    const int bottom = origin.y;
    for (int x : graphclip::MarkPositions(above, spacing)) {
        const wxPoint tip[3] = {wxPoint(origin.x + x, top),
                                wxPoint(origin.x + x - kClipMarkHalfWidth, top + kClipMarkHeight),
                                wxPoint(origin.x + x + kClipMarkHalfWidth, top + kClipMarkHeight)};
        dc.DrawPolygon(3, tip);
    }
    for (int x : graphclip::MarkPositions(below, spacing)) {
        const wxPoint tip[3] = {
            wxPoint(origin.x + x, bottom),
            wxPoint(origin.x + x - kClipMarkHalfWidth, bottom - kClipMarkHeight),
            wxPoint(origin.x + x + kClipMarkHalfWidth, bottom - kClipMarkHeight)};
        dc.DrawPolygon(3, tip);
    }
    // Deselects the curve-coloured brush so that later shapes on this DC are not filled with it.
    dc.SetBrush(wxNullBrush);
}
