// Where the curve of a clipped graph leaves its frame. With the outlier clip the
// value axis shows the bulk of the data, and the samples beyond it would
// vanish at the frame without a trace; the drawing marks the pixel columns
// where points lie above or below the plot. The columns come from the curve
// walk itself (which keeps each column's lowest and highest point), so the
// marks cost nothing beyond the drawing.
#pragma once

#include <vector>

#include "stats/graph_draw_curve.h"

namespace graphclip {

// Passes every primitive on to `inner` and notes the columns (0 .. plot width)
// holding a point above the plot height or below 0.
class ClipMarkSink : public graphcurve::CurveSink {
  public:
    ClipMarkSink(graphcurve::CurveSink& inner, int plotWidth, int plotHeight, bool active)
        : inner_(inner), plotWidth_(plotWidth), plotHeight_(plotHeight), active_(active) {}

    void Polyline(const graphcurve::Pt* points, std::size_t count) override;
    void Connector(graphcurve::Pt from, graphcurve::Pt to, bool reversal) override;
    void Marker(graphcurve::Pt at) override;

    // Columns with points above / below, sorted, each once.
    std::vector<int> Above() const { return Sorted(above_); }
    std::vector<int> Below() const { return Sorted(below_); }

  private:
    void Note(const graphcurve::Pt& p);
    static std::vector<int> Sorted(std::vector<int> columns);

    graphcurve::CurveSink& inner_;
    int plotWidth_;
    int plotHeight_;
    bool active_;
    std::vector<int> above_;
    std::vector<int> below_;
};

// One mark per cluster of columns: a column closer than `spacing` to the last
// mark is covered by it. Input sorted.
std::vector<int> MarkPositions(const std::vector<int>& columns, int spacing);

}  // namespace graphclip
