// The curve of one graph drawn into a device context, at the DC's own pixels:
// on a picture for a screen with a scale factor above 1 the curve is walked and
// stroked in the screen's physical pixels, so that it is one such pixel wide and
// each physical pixel column shows its own samples, while everything else of
// the graph keeps the layout's (logical) coordinates.
#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "stats/graph_clip_marks.h"
#include "stats/graph_draw.h"
#include "stats/graph_draw_clip.h"
#include "stats/graph_draw_parts.h"
#include "stats/graph_model.h"

namespace graphdraw {

graphcurve::CurveData CurveDataOf(const vlksgpGraph& graph) {
    graphcurve::CurveData data;
    const SampleSeries& series = graph.Samples();
    const SampleStore* store = series.Store();
    if (!store || store->Empty())
        return data;
    data.times = store->Times();
    data.values = store->Values(series.Column());
    data.gaps = store->Gaps();
    data.size = store->Size();
    return data;
}

graphcurve::CurveGeometry GeometryOf(const vlksgpGraph& graph, double scale) {
    graphcurve::CurveGeometry g;
    const auto& ts = graph.TimeScale();
    const auto& vs = graph.ValueScale();
    g.viewMinTime = ts.viewRange ? ts.viewRange->min : 0;
    g.pixelsPerSecond = ts.pixelsPerUnit * scale;
    g.viewMinValue = vs.viewRange ? vs.viewRange->min : 0.0;
    g.pixelsPerUnit = vs.pixelsPerUnit * scale;
    g.plotWidth = static_cast<int>(std::lround(graph.plotWidth * scale));
    g.breakMode = graph.breakMode;
    // The break distance is a distance on the screen as the user sees it.
    g.breakDistance = static_cast<int>(std::lround(graph.breakDistance * scale));
    g.detectReversals = graph.detectReversals;
    return g;
}

}  // namespace graphdraw

using graphdraw::CurveDataOf;
using graphdraw::GeometryOf;
using graphdraw::MakePen;
using graphdraw::PlotToDevice;

namespace {

// One unit per physical pixel for the curve. A DC drawing into a picture for a
// screen with a scale factor s takes coordinates in logical pixels, each s x s
// physical ones: a curve drawn in them would be s pixels wide and could show
// only one column of samples per s pixel columns. Where the DC has a graphics
// context, its transformation is scaled down by s for the curve and put back
// afterwards. Elsewhere (scale 1, or no graphics context) nothing changes and
// the curve is drawn in the DC's own units, as always.
class ScreenPixels {
  public:
    explicit ScreenPixels(wxDC& dc) {
        const double scale = dc.GetContentScaleFactor();
        double sx = 1.0, sy = 1.0;
        dc.GetUserScale(&sx, &sy);
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        if (!(scale > 1.0) || !gc || sx != 1.0 || sy != 1.0)
            return;
        gc_ = gc;
        scale_ = scale;
        offsetWas_ = gc->OffsetEnabled();
        gc->PushState();
        // Strokes are placed on pixel centres here, by hand (see HalfPixel).
        gc->DisableOffset();
        gc->Scale(1.0 / scale, 1.0 / scale);
    }
    ~ScreenPixels() {
        if (!gc_)
            return;
        gc_->PopState();
        gc_->EnableOffset(offsetWas_);
    }
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    // Null: draw on the DC in its own units.
    wxGraphicsContext* Gc() const { return gc_; }
    // Device pixels per unit of the DC.
    double Scale() const { return scale_; }
    // A stroke of odd width covers whole pixels when its centre line runs
    // through pixel centres; this is the shift the toolkit applies to such
    // strokes at a scale of 1, so both pictures put the curve on the same pixels.
    static double HalfPixel(int penWidth) { return std::max(penWidth, 1) % 2 == 1 ? 0.5 : 0.0; }

  private:
    wxGraphicsContext* gc_ = nullptr;
    double scale_ = 1.0;
    bool offsetWas_ = true;
};

// Turns curve primitives into drawing calls in device coordinates (physical
// pixels when `pixels` has a graphics context).
class DcCurveSink : public graphcurve::CurveSink {
  public:
    DcCurveSink(wxDC& dc, const PlotToDevice& map, const vlksgpGraph& graph,
                const ScreenPixels& pixels)
        : dc_(dc),
          map_(map),
          pixelGc_(pixels.Gc()),
          scale_(pixels.Scale()),
          dataPen_(MakePen(graph.dataPen)),
          gapPen_(MakePen(graph.gapPen)),
          reversalPen_(MakePen(graph.reversalPen)),
          // The marker keeps its size on the screen: outline and dot scale.
          markerPen_(wxColour(100, 100, 100), static_cast<int>(std::lround(pixels.Scale())),
                     wxPENSTYLE_SOLID) {}

    // A polyline's x never decreases (breaks and reversals end it), so each
    // pixel column holds one run of its points. The stretch is drawn as the
    // union of its segments: one vertical segment over each run's extent and one
    // segment from each run's last point to the next run's first, each its own
    // sub-path of one stroke. Stroked as one connected path, the renderer would
    // also fill the one-pixel pockets that a path folding back on itself
    // encloses, so the picture would depend on which points inside a column
    // are drawn; this way it depends only on what the walk keeps of each column
    // (first, last, lowest, highest), and drawing every sample or only those
    // gives the same pixels. The vertical runs are also far cheaper to stroke
    // than a line going up and down over itself.
    void Polyline(const graphcurve::Pt* points, std::size_t count) override {
        begins_.clear();
        ends_.clear();
        runs_.clear();
        for (std::size_t j = 0; j < count;) {
            Run run{points[j].x, points[j].y, points[j].y, points[j].y, points[j].y};
            std::size_t k = j;
            while (k + 1 < count && points[k + 1].x == run.x) {
                ++k;
                run.lo = std::min(run.lo, points[k].y);
                run.hi = std::max(run.hi, points[k].y);
            }
            run.last = points[k].y;
            runs_.push_back(run);
            j = k + 1;
        }
        const double half = pixelGc_ ? ScreenPixels::HalfPixel(dataPen_.GetWidth()) : 0.0;
        auto segment = [this, half](int x1, int y1, int x2, int y2) {
            const wxPoint a = map_(x1, y1), b = map_(x2, y2);
            begins_.emplace_back(a.x + half, a.y + half);
            ends_.emplace_back(b.x + half, b.y + half);
        };
        // A one-pixel line to the neighbouring column covers pixels of those two
        // columns between its ends' heights only; where both runs already span
        // that height, the line adds nothing (dense data: almost everywhere).
        const bool thin = dataPen_.GetWidth() <= 1;
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const Run& run = runs_[i];
            if (run.lo < run.hi)
                segment(run.x, run.lo, run.x, run.hi);
            if (i + 1 == runs_.size())
                break;
            const Run& next = runs_[i + 1];
            const int low = std::min(run.last, next.first), high = std::max(run.last, next.first);
            if (thin && next.x == run.x + 1 && run.lo <= low && run.hi >= high && next.lo <= low &&
                next.hi >= high)
                continue;
            segment(run.x, run.last, next.x, next.first);
        }
        if (begins_.empty())
            return;
        dc_.SetPen(dataPen_);
        if (wxGraphicsContext* gc = pixelGc_ ? pixelGc_ : dc_.GetGraphicsContext()) {
            gc->SetPen(dataPen_);
            gc->StrokeLines(begins_.size(), begins_.data(), ends_.data());
            return;
        }
        for (std::size_t i = 0; i < begins_.size(); ++i)
            dc_.DrawLine(wxRound(begins_[i].m_x), wxRound(begins_[i].m_y), wxRound(ends_[i].m_x),
                         wxRound(ends_[i].m_y));
    }
    void Connector(graphcurve::Pt from, graphcurve::Pt to, bool reversal) override {
        const wxPen& pen = reversal ? reversalPen_ : gapPen_;
        dc_.SetPen(pen);
        const wxPoint a = map_(from.x, from.y), b = map_(to.x, to.y);
        if (!pixelGc_) {
            dc_.DrawLine(a, b);
            return;
        }
        const double half = ScreenPixels::HalfPixel(pen.GetWidth());
        pixelGc_->SetPen(pen);
        pixelGc_->StrokeLine(a.x + half, a.y + half, b.x + half, b.y + half);
    }
    void Marker(graphcurve::Pt at) override {
        dc_.SetPen(markerPen_);
        dc_.SetBrush(*wxLIGHT_GREY_BRUSH);
        if (!pixelGc_) {
            const wxPoint p = map_(at.x - 1, at.y + 1);
            dc_.DrawEllipse(p.x, p.y, 2, 2);
            return;
        }
        // The dot of the normal picture, s times as large around the point.
        const wxPoint centre = map_(at.x, at.y);
        const double half = ScreenPixels::HalfPixel(markerPen_.GetWidth());
        pixelGc_->SetPen(markerPen_);
        pixelGc_->SetBrush(*wxLIGHT_GREY_BRUSH);
        pixelGc_->DrawEllipse(centre.x - scale_ + half, centre.y - scale_ + half, 2 * scale_,
                              2 * scale_);
    }

  private:
    wxDC& dc_;
    const PlotToDevice& map_;
    wxGraphicsContext* pixelGc_;
    double scale_;
    wxPen dataPen_, gapPen_, reversalPen_, markerPen_;
    std::vector<wxPoint2DDouble> begins_, ends_;
    // One pixel column's share of a stretch.
    struct Run {
        int x, first, last, lo, hi;
    };
    std::vector<Run> runs_;
};

}  // namespace

void DrawCurve(vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
               const GraphDrawOptions& options) {
    const graphcurve::CurveData data = CurveDataOf(graph);
    if (data.size == 0 || graph.count == 0)
        return;
    std::size_t begin = graph.first;
    const std::size_t end = std::min(graph.first + graph.count, data.size);
    graph.reversalStart = -1;
    if (graph.detectReversals && graph.reversals.size() >= 2) {
        // Several jumps back in time: show the data from the first jump on.
        graph.reversalStart = 0;
        begin = graph.first + static_cast<std::size_t>(graph.reversals[0]);
    }
    // The clipping rectangle is the plot in the layout's coordinates; it stays
    // in force in the physical pixels below.
    dc.SetClippingRegion(PlotToDevice{origin}.Rect(0, 0, graph.plotWidth, graph.plotHeight));
    std::vector<int> above, below;  // clipped columns, in the layout's pixels
    {
        const ScreenPixels pixels(dc);
        const double scale = pixels.Scale();
        const PlotToDevice map{wxPoint(static_cast<int>(std::lround(origin.x * scale)),
                                       static_cast<int>(std::lround(origin.y * scale)))};
        DcCurveSink drawing(dc, map, graph, pixels);
        graphclip::ClipMarkSink sink(drawing,
                                     static_cast<int>(std::lround(graph.plotWidth * scale)),
                                     static_cast<int>(std::lround(graph.plotHeight * scale)),
                                     graph.ValueScale().clipOutliers);
        const graphcurve::CurveGeometry geometry = GeometryOf(graph, scale);
        if (!options.cache) {
            graphcurve::WalkCurve(data, begin, end, geometry, sink, options.reduceCurve);
        } else {
            GraphDrawCache& cache = *options.cache;
            const graphcurve::CurveRecording::Key key{data, begin, end, geometry,
                                                      options.reduceCurve};
            if (!cache.curve.Holds(key)) {
                if (options.reduceCurve && !cache.blockIndex.Matches(data))
                    cache.blockIndex.Build(data);
                cache.curve.Start(key);
                graphcurve::WalkCurve(data, begin, end, geometry, cache.curve, options.reduceCurve,
                                      &cache.blockIndex);
            }
            cache.curve.Replay(sink);
        }
        // The marks are drawn in the layout's pixels, like the frame they sit on.
        for (auto* columns : {&above, &below}) {
            *columns = columns == &above ? sink.Above() : sink.Below();
            for (int& x : *columns)
                x = static_cast<int>(x / scale);
        }
    }
    dc.DestroyClippingRegion();
    if (graph.ValueScale().clipOutliers)
        DrawClipMarks(graph, dc, origin, above, below);
}
