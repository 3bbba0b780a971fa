// Pieces shared by the files that draw one graph: the plot-to-device mapping,
// pens, and the curve's samples and geometry as the curve walk sees them.
#pragma once

#include <algorithm>

#include <wx/gdicmn.h>
#include <wx/pen.h>

#include "stats/graph_draw_curve.h"
#include "stats/graph_model.h"

namespace graphdraw {

// Plot coordinates (y up, origin at the plot's bottom-left) to device pixels.
struct PlotToDevice {
    wxPoint origin;
    wxPoint operator()(int x, int y) const { return wxPoint(origin.x + x, origin.y - y); }
    // Top-left device corner of a rectangle given by two plot corners.
    wxRect Rect(int x1, int y1, int x2, int y2) const {
        const int left = std::min(x1, x2), right = std::max(x1, x2);
        const int bottom = std::min(y1, y2), top = std::max(y1, y2);
        return wxRect(origin.x + left, origin.y - top, right - left, top - bottom);
    }
};

inline wxPen MakePen(const PenSpec& penSpec) {
    return wxPen(penSpec.colour, penSpec.width, penSpec.style);
}

graphcurve::CurveData CurveDataOf(const vlksgpGraph& graph);

// The walk's geometry for the graph as laid out, with `scale` device pixels per
// layout unit: 1 for the layout's own pixels, the screen's scale factor for a
// curve drawn at the screen's physical resolution (then every pixel column of
// the walk is a physical one).
graphcurve::CurveGeometry GeometryOf(const vlksgpGraph& graph, double scale = 1.0);

}  // namespace graphdraw
