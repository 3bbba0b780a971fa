/*
 * Lays out and paints one statistics graph onto a wxDC in plot coordinates, with y growing
 * upwards, converted through PlotToDevice from the plot's bottom-left origin. LayoutGraph updates
 * the ranges, measures value labels, computes the plot area and any unlocked scales, and clears
 * graph.dirty only on success. DrawGraph lays out a dirty graph, switches antialiasing off, then
 * paints the watermark, grid and labels, curve, zoom rectangle and readout in that order, each
 * over the last. An optional GraphDrawCache keeps label sizes and grid-line stamps between
 * redraws; without one, GridLines keeps a private cache for a single call.
 */
#include "stats/graph_draw.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include "images.h"
#include "stats/graph_draw_parts.h"
#include "stats/graph_layout.h"
#include "stats/graph_model.h"

using graphdraw::CurveDataOf;
using graphdraw::GeometryOf;
using graphdraw::MakePen;
using graphdraw::PlotToDevice;

namespace {

// An unset graph font (IsOk false) falls back to the stock normal font; ValueFont does the same
// for the value scale's font.
const wxFont& LabelFont(const vlksgpGraph& graph) {
    return graph.font.IsOk() ? graph.font : *wxNORMAL_FONT;
}

const wxFont& ValueFont(const vlksgpGraph& graph) {
    const wxFont& f = graph.ValueScale().font;
    return f.IsOk() ? f : *wxNORMAL_FONT;
}

wxString Utf8(const std::string& s) {
    return wxString::FromUTF8(s.c_str());
}

// Uses localtime_r, so the text follows the process's time zone; a failed conversion gives an
// empty string, and so does strftime's zero return when the buffer is too small.
wxString FormatLocal(long long utcSeconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return wxString();
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return wxString::FromAscii(buffer, n);
}

// Raster operations other than copy are not available on every DC the
// toolkit offers, so the two tinted areas are drawn with translucent brushes
// that give the same colour over white.
wxColour TintLike_And(const wxColour& c) {
    // Treats the colour as a tint over white: alpha is 255 minus the darkest channel, and each
    // channel is rescaled so that blending at that alpha over white gives back c.
    const int low = std::min({c.Red(), c.Green(), c.Blue()});
    const int alpha = 255 - low;
    // Only pure white reaches this branch; returning a fully transparent colour avoids dividing by
    // zero below.
    if (alpha <= 0)
        return wxColour(255, 255, 255, 0);
    // Example: c = (200, 100, 255) gives low 100 and alpha 155; red becomes 100*255/155 = 164,
    // green 0 and blue 255. Over white, red gives 164*155/255 + 100 ≈ 200 and green gives 100.
    auto channel = [alpha](int v) { return std::clamp((v - (255 - alpha)) * 255 / alpha, 0, 255); };
    return wxColour(channel(c.Red()), channel(c.Green()), channel(c.Blue()), alpha);
}

// The watermark drawn for the DC's pixels: on a picture for a screen with a
// scale factor of 2 the twice-as-large drawing, marked as such so that it takes
// the same place as the normal one instead of being stretched.
const wxBitmap& WatermarkBitmap(double contentScale) {
    // Both images are loaded once per process, on first call; a missing image leaves an invalid
    // bitmap, which DrawWatermark checks before drawing.
    static const wxBitmap normal = [] {
        const wxImage image = GetNamedImage(kWatermarkImageName);
        return image.IsOk() ? wxBitmap(image) : wxBitmap();
    }();
    static const wxBitmap doubled = [] {
        const wxImage image = GetNamedImage(kWatermarkImageName, 2);
        // A scale factor of 2.0 gives the doubled bitmap the same logical size as the normal one.
        return image.IsOk() ? wxBitmap(image, -1, 2.0) : wxBitmap();
    }();
    return contentScale >= 2.0 && doubled.IsOk() ? doubled : normal;
}

// Label sizes, remembered for the font and kind of DC they were measured with:
// a long time span labels hundreds of grid lines, mostly with the same texts.
class LabelMeasure {
  public:
    LabelMeasure(wxDC& dc, GraphDrawCache* cache) : dc_(dc), cache_(cache) {}

    // Without a cache every call measures on the DC.
    wxSize operator()(const wxString& text) {
        if (!cache_) {
            wxCoord w = 0, h = 0;
            dc_.GetTextExtent(text, &w, &h);
            return wxSize(w, h);
        }
        const wxFont& font = dc_.GetFont();
        const wxSize ppi = dc_.GetPPI();
        // Text set for a screen with a scale factor of 2 is hinted for its
        // physical pixels and can measure differently from the same text at 1.
        const wxString kind = wxString::Format("%s %d %d %g", dc_.GetClassInfo()->GetClassName(),
                                               ppi.x, ppi.y, dc_.GetContentScaleFactor());
        // The whole map is dropped when the DC kind or font changes or when it holds more than
        // 4096 texts, which bounds its memory.
        if (cache_->extentDc != kind || !cache_->extentFont.IsOk() ||
            !(cache_->extentFont == font) || cache_->extents.size() > 4096) {
            cache_->extents.clear();
            cache_->extentFont = font;
            cache_->extentDc = kind;
        }
        auto found = cache_->extents.find(text);
        if (found != cache_->extents.end())
            return found->second;
        wxCoord w = 0, h = 0;
        dc_.GetTextExtent(text, &w, &h);
        cache_->extents.emplace(text, wxSize(w, h));
        return wxSize(w, h);
    }

  private:
    wxDC& dc_;
    GraphDrawCache* cache_;
};

// Draws the line from `start` to `start + vector` (device pixels) in `penSpec`'s
// pen. With a graphics context at one pixel per unit the line is drawn once
// into a transparent picture and that picture is stamped: lines are not
// smoothed here, so every pixel is either the pen's colour or untouched, and
// the stamp lays down exactly the pixels the stroke would.
class GridLines {
  public:
    // own_ is declared before cache_, so it is already constructed when cache_ refers to it;
    // stamps kept there last only as long as this object.
    GridLines(wxDC& dc, bool stamp, GraphDrawCache* cache)
        : dc_(dc), cache_(cache ? *cache : own_) {
        gc_ = stamp ? dc.GetGraphicsContext() : nullptr;
        if (gc_) {
            double sx = 0, sy = 0;
            dc.GetUserScale(&sx, &sy);
            // Stamping is kept only for 1:1 copy drawing with antialiasing off; in every other
            // case gc_ is null and lines are stroked.
            if (sx != 1.0 || sy != 1.0 || dc.GetContentScaleFactor() != 1.0 ||
                dc.GetLogicalFunction() != wxCOPY || gc_->GetAntialiasMode() != wxANTIALIAS_NONE)
                gc_ = nullptr;
        }
    }

    void Draw(const PenSpec& penSpec, const wxPen& pen, const wxPoint& start,
              const wxSize& vector) {
        const GraphDrawCache::LineStamp* stamp = gc_ ? Stamp(penSpec, pen, vector) : nullptr;
        if (!stamp) {
            dc_.SetPen(pen);
            dc_.DrawLine(start, start + vector);
            return;
        }
        const wxSize size = StampSize(vector, penSpec);
        // The picture is offset by the line's start inside it, so that point lands on `start`.
        gc_->DrawBitmap(stamp->bitmap, start.x - stamp->start.x, start.y - stamp->start.y, size.x,
                        size.y);
    }

  private:
    // Round caps and wide pens reach beyond the line's ends.
    static int Margin(const PenSpec& penSpec) { return std::max(penSpec.width, 1) + 2; }
    // Example: vector (0, -200) with a 1-pixel pen gives a margin of 3 and a picture of 7 x 207.
    static wxSize StampSize(const wxSize& vector, const PenSpec& penSpec) {
        const int m = Margin(penSpec);
        return wxSize(std::abs(vector.x) + 2 * m + 1, std::abs(vector.y) + 2 * m + 1);
    }

    const GraphDrawCache::LineStamp* Stamp(const PenSpec& penSpec, const wxPen& pen,
                                           const wxSize& vector) {
        const int antialias = static_cast<int>(gc_->GetAntialiasMode());
        // The search is linear, but the list never holds more than 8 stamps. A matching failed
        // stamp returns null, so the caller strokes the line.
        for (const auto& s : cache_.stamps) {
            if (s.vector == vector && s.colour == penSpec.colour && s.width == penSpec.width &&
                s.style == static_cast<int>(penSpec.style) && s.antialias == antialias)
                return s.bitmap.IsNull() ? nullptr : &s;
        }
        // When the list is full, every stamp is dropped rather than evicting one.
        if (cache_.stamps.size() >= 8)
            cache_.stamps.clear();
        GraphDrawCache::LineStamp s;
        s.colour = penSpec.colour;
        s.width = penSpec.width;
        s.style = static_cast<int>(penSpec.style);
        s.antialias = antialias;
        s.vector = vector;
        const int m = Margin(penSpec);
        // Negative components shift the start so the whole line stays inside the picture: vector
        // (0, -200) with a margin of 3 starts at (3, 203) and ends at (3, 3).
        s.start = wxPoint(vector.x >= 0 ? m : m - vector.x, vector.y >= 0 ? m : m - vector.y);
        const wxSize size = StampSize(vector, penSpec);
        // The new image is cleared and its alpha set to 0, so every pixel the pen misses stays
        // fully transparent.
        wxImage image(size.x, size.y, true);
        image.InitAlpha();
        std::fill(image.GetAlpha(), image.GetAlpha() + size.x * size.y, 0);
        wxBitmap picture(image, 32);
        bool drawn = false;
        {
            // The memory DC is scoped so that it releases the picture before CreateBitmap uses it.
            wxMemoryDC mdc(picture);
            // Without a graphics context on the memory DC, the stroke's antialias mode cannot be
            // matched, so nothing is drawn and the stamp stays null.
            if (wxGraphicsContext* sgc = mdc.GetGraphicsContext()) {
                sgc->SetAntialiasMode(gc_->GetAntialiasMode());
                mdc.SetPen(pen);
                mdc.DrawLine(s.start, s.start + vector);
                drawn = true;
            }
        }
        // A failed stamp is remembered as null: those lines are stroked.
        if (drawn)
            s.bitmap = gc_->CreateBitmap(picture);
        cache_.stamps.push_back(s);
        // The returned pointer points into stamps and stays valid only until the vector next
        // changes; Draw uses it at once.
        return s.bitmap.IsNull() ? nullptr : &cache_.stamps.back();
    }

    wxDC& dc_;
    GraphDrawCache own_;
    GraphDrawCache& cache_;
    wxGraphicsContext* gc_ = nullptr;
};

}  // namespace

// An invalid extentFont makes the next measurement rebuild the label-size map.
void GraphDrawCache::Clear() {
    blockIndex.Clear();
    curve.Clear();
    stamps.clear();
    extents.clear();
    extentFont = wxFont();
    extentDc.clear();
}

wxString LocalDateText(long long utcSeconds) {
    return FormatLocal(utcSeconds, "%Y-%m-%d");
}
wxString LocalTimeText(long long utcSeconds) {
    return FormatLocal(utcSeconds, "%H:%M:%S");
}

// Ranges are updated before measuring, so the label width reflects the current view bounds, the
// wider of the formatted max and min.
int LayoutGraph(vlksgpGraph& graph, wxDC& dc, int width, int height) {
    vlksgpGraphScaleX& ts = graph.TimeScale();
    vlksgpGraphScaleY& vs = graph.ValueScale();
    ts.UpdateRanges(graph);
    vs.UpdateRanges(graph);

    dc.SetFont(LabelFont(graph));
    int labelWidth = 0;
    if (vs.viewRange) {
        for (double bound : {vs.viewRange->max, vs.viewRange->min}) {
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(Utf8(vs.unitSet.FormatValue(bound, false)), &w, &h);
            labelWidth = std::max(labelWidth, static_cast<int>(w));
        }
    }
    // The DC size is used only when both arguments are -1; a single -1 is passed on as it is.
    if (width == -1 && height == -1)
        dc.GetSize(&width, &height);
    const int charHeight = dc.GetCharHeight();
    const graphlayout::PlotArea area =
        graphlayout::ComputePlotArea(width, height, labelWidth, charHeight, graph.showDates);
    // The margins and plot size are stored on the graph even when the area turns out too small.
    graph.leftMargin = area.leftMargin;
    graph.topMargin = area.topMargin;
    graph.plotWidth = area.plotWidth;
    graph.plotHeight = area.plotHeight;
    if (!area.Usable())
        return kLayoutTooSmall;

    wxCoord timeLabelWidth = 0, timeLabelHeight = 0;
    // The width of "00:00:00" stands for any time label and is given to both scale computations.
    // Locked axes keep their previous scale.
    dc.GetTextExtent("00:00:00", &timeLabelWidth, &timeLabelHeight);
    if (ts.dirty && !(graph.lockedAxes & kTimeAxis)) {
        if (!ts.Compute(graph, timeLabelWidth))
            return kLayoutScaleFailed;
    }
    if (vs.dirty && !(graph.lockedAxes & kValueAxis)) {
        if (!vs.Compute(graph, timeLabelWidth))
            return kLayoutScaleFailed;
    }
    if (vs.viewRange) {
        // The unit is chosen from the larger magnitude of the two bounds; for example, min -5000
        // and max 200 choose for 5000.
        vs.unitSet.ChooseUnit(std::max(std::fabs(vs.viewRange->min), std::fabs(vs.viewRange->max)));
    }
    graph.dirty = false;
    return kLayoutOk;
}

bool DrawGraph(vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
               const GraphDrawOptions& options) {
    if (graph.dirty && LayoutGraph(graph, dc, -1, -1) != kLayoutOk)
        return false;
    // Lines, dots and markers are drawn pixel by pixel, as on a plain raster
    // display: crisp one-pixel grid dots and curves, and a third of the cost of
    // smoothed strokes when years of data fill every pixel column.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // wxANTIALIAS_DEFAULT only fills the variable when there is no graphics context; it is never
    // applied.
    const wxAntialiasMode before = gc ? gc->GetAntialiasMode() : wxANTIALIAS_DEFAULT;
    if (gc)
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    DrawWatermark(graph, dc, origin);
    DrawGridAndLabels(graph, dc, origin, options);
    DrawCurve(graph, dc, origin, options);
    DrawZoomRectangle(graph, dc, origin);
    DrawReadout(graph, dc, origin);
    if (gc)
        gc->SetAntialiasMode(before);
    return true;
}

// The watermark's top-left corner sits 10 pixels inside the plot's top-right corner. Using the
// logical size makes the doubled bitmap take the same space as the normal one.
void DrawWatermark(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin) {
    const wxBitmap& mark = WatermarkBitmap(dc.GetContentScaleFactor());
    if (!mark.IsOk())
        return;
    const PlotToDevice map{origin};
    const int width = mark.GetLogicalSize().x;
    const wxPoint at = map(graph.plotWidth - width - 10, graph.plotHeight - 10);
    dc.DrawBitmap(mark, at, false);
}

void DrawGridAndLabels(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
                       const GraphDrawOptions& options) {
    const PlotToDevice map{origin};
    const auto& ts = graph.TimeScale();
    const auto& vs = graph.ValueScale();
    dc.SetFont(LabelFont(graph));
    const int halfChar = dc.GetCharHeight() / 2;

    dc.SetPen(MakePen(graph.framePen));
    // Only the bottom and left edges of the frame are drawn.
    dc.DrawLine(map(0, 0), map(graph.plotWidth, 0));
    dc.DrawLine(map(0, 0), map(0, graph.plotHeight));

    const wxPen gridPen = MakePen(graph.gridPen);
    const wxPen zeroPen = MakePen(graph.zeroPen);
    dc.SetTextForeground(*wxBLACK);
    GridLines gridLines(dc, options.stampGridLines, options.cache);
    LabelMeasure measure(dc, options.cache);

    if (ts.viewRange) {
        const auto lines = graphlayout::TimeGridLines(
            ts.viewRange->min, ts.viewRange->span, ts.tickStep, ts.pixelsPerUnit, ts.labelInterval);
        // Time grid lines run upward from the time axis over the full plot height.
        const wxSize up(0, -graph.plotHeight);
        // A date is printed only when it differs from the last one printed, so each day appears
        // under its first labelled line.
        wxString lastDate;
        for (const auto& line : lines) {
            gridLines.Draw(graph.gridPen, gridPen, map(line.x, 0), up);
            if (!line.labelled)
                continue;
            const wxString timeText = LocalTimeText(line.time);
            const wxSize timeSize = measure(timeText);
            // The time text is centred on its grid line, just below the axis.
            dc.DrawText(timeText, map(line.x - timeSize.x / 2, -1));
            if (graph.showDates) {
                const wxString date = LocalDateText(line.time);
                if (date != lastDate) {
                    const wxSize dateSize = measure(date);
                    // The date goes one time-label height below the time text.
                    dc.DrawText(date, map(line.x - dateSize.x / 2, -timeSize.y));
                    lastDate = date;
                }
            }
        }
    }

    if (vs.viewRange) {
        dc.SetFont(ValueFont(graph));
        graphlayout::ValueGridSpec grid;
        grid.viewMin = vs.viewRange->min;
        grid.viewMax = vs.viewRange->max;
        grid.step = vs.tickStep;
        grid.pixelsPerUnit = vs.pixelsPerUnit;
        grid.startAtViewMin = vs.roundToTicks && !(graph.zoomedAxes & kValueAxis);
        grid.labelInterval = vs.labelInterval;
        const auto lines = graphlayout::ValueGridLines(grid);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const auto& line = lines[k];
            // Lines flagged as zero use the zero pen; all others use the grid pen.
            gridLines.Draw(line.zero ? graph.zeroPen : graph.gridPen, line.zero ? zeroPen : gridPen,
                           map(0, line.y), wxSize(graph.plotWidth, 0));
            if (!line.labelled)
                continue;
            const wxString text = Utf8(vs.unitSet.FormatValue(line.value, false));
            const wxSize size = measure(text);
            // LowestValueLabelShift takes the label's index and position; its result moves the
            // label vertically.
            const int shift =
                graphlayout::LowestValueLabelShift(static_cast<int>(k), line.y, halfChar);
            // The label ends 2 pixels left of the axis and is centred vertically on its line,
            // because DrawText places the text's top.
            dc.DrawText(text, map(-2 - size.x, line.y + size.y / 2 + shift));
        }

        // The title reads downwards in the right margin, each line centred on
        // the graph's height (plot and top margin), never beyond it.
        const AxisTitleLayout title = LayoutAxisTitle(graph, dc);
        // LayoutAxisTitle measured the title in the value font set above, and this sets the font
        // size it chose.
        dc.SetFont(title.font);
        int lineHeight = 0;
        std::vector<wxSize> sizes;
        for (const wxString& line : title.lines) {
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(line, &w, &h);
            sizes.emplace_back(w, h);
            lineHeight = std::max(lineHeight, static_cast<int>(h));
        }
        const int count = static_cast<int>(title.lines.size());
        const wxPoint bandTop = map(graph.plotWidth, graph.plotHeight + 10);
        const wxPoint bandBottom = map(graph.plotWidth + count * lineHeight + 4, 0);
        // The clip spans from the plot's right edge, count line heights plus 4 wide, and from the
        // axis up to plotHeight + 10, so long text is cut there.
        wxDCClipper clip(dc, wxRect(bandTop, bandBottom));
        for (int i = 0; i < count; ++i) {
            // Rotated by 270 degrees the text reads downward; each line moves right by one line
            // height, and starting half its length above the band's middle centres it.
            dc.DrawRotatedText(title.lines[i],
                               map(graph.plotWidth + (i + 1) * lineHeight + 2,
                                   (graph.plotHeight + 10) / 2 + sizes[i].x / 2),
                               270);
        }
    }
}

// One line joins name and unit; two lines put the unit on its own line with leading whitespace
// stripped, and an empty unit always gives one line. The measure callback passes a font to
// GetTextExtent, so the DC's font is left unchanged while ChooseAxisTitle tries sizes.
AxisTitleLayout LayoutAxisTitle(const vlksgpGraph& graph, wxDC& dc) {
    const auto& vs = graph.ValueScale();
    const wxString name = Utf8(vs.title);
    const wxString unit = Utf8(vs.unitSet.UnitLabel(true));
    const wxFont normal = dc.GetFont().IsOk() ? dc.GetFont() : *wxNORMAL_FONT;
    auto linesFor = [&](int count) {
        if (count == 1 || unit.empty())
            return std::vector<wxString>{name + unit};
        return std::vector<wxString>{name, unit.Strip(wxString::leading)};
    };
    auto measure = [&](int count, int points) {
        wxFont font = normal;
        font.SetPointSize(points);
        graphlayout::TitleExtent e;
        for (const wxString& line : linesFor(count)) {
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(line, &w, &h, nullptr, nullptr, &font);
            e.longest = std::max(e.longest, static_cast<int>(w));
            e.height = std::max(e.height, static_cast<int>(h));
        }
        return e;
    };
    // Band: the plot plus its top margin; margin: the right margin, as wide as
    // the left one.
    const graphlayout::AxisTitleChoice choice = graphlayout::ChooseAxisTitle(
        graph.plotHeight + 10, graph.leftMargin, normal.GetPointSize(), !unit.empty(), measure);
    AxisTitleLayout layout;
    layout.lines = linesFor(choice.lines);
    layout.font = normal;
    layout.font.SetPointSize(choice.pointSize);
    layout.fits = choice.fits;
    return layout;
}

void DrawZoomRectangle(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin) {
    // All four corners at -1 mean no rubber band is being drawn.
    if (graph.rubberX1 == -1 && graph.rubberY1 == -1 && graph.rubberX2 == -1 &&
        graph.rubberY2 == -1) {
        return;
    }
    const PlotToDevice map{origin};
    dc.SetPen(MakePen(graph.zoomRectanglePen));
    dc.SetBrush(wxBrush(TintLike_And(graph.zoomRectangleBrush)));
    dc.DrawRectangle(map.Rect(graph.rubberX1, graph.rubberY1, graph.rubberX2, graph.rubberY2));
    // The brush is reset so later shapes are not filled with the tint.
    dc.SetBrush(wxNullBrush);
}

void DrawReadout(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin) {
    if (graph.mouseX == -1 && graph.mouseY == -1)
        return;
    const auto& ts = graph.TimeScale();
    const auto& vs = graph.ValueScale();
    // The !(x > 0) test also rejects NaN, so the division below never uses zero or NaN.
    if (!ts.viewRange || !vs.viewRange || graph.count == 0 || !(ts.pixelsPerUnit > 0))
        return;
    const graphcurve::CurveData data = CurveDataOf(graph);
    if (data.size == 0)
        return;

    const PlotToDevice map{origin};
    dc.SetPen(MakePen(graph.framePen));
    // Example: view min 1000, mouseX 150, leftMargin 50 and 0.5 pixels per unit give 1000 + 100 /
    // 0.5 = 1200; the result is clamped to the int32 range before the cast.
    const double t =
        std::trunc(ts.viewRange->min + (graph.mouseX - graph.leftMargin) / ts.pixelsPerUnit);
    const std::int32_t time = static_cast<std::int32_t>(
        std::clamp(t, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
    // FindIndex's result is offset by graph.first to index the sample arrays; an index past their
    // end shows no readout.
    const std::size_t at = graph.first + graph.FindIndex(time, false, true);
    if (at >= data.size)
        return;
    const graphcurve::CurveGeometry geometry = GeometryOf(graph);
    const int x = graphcurve::SampleX(data.times[at], geometry);
    const int y = graphcurve::SampleY(data.values[at], geometry);
    // The readout is drawn only when the chosen sample lies inside the plot.
    if (y < 0 || y > graph.plotHeight || x < 0 || x > graph.plotWidth)
        return;

    dc.SetFont(LabelFont(graph));
    const wxString texts[3] = {Utf8(vs.unitSet.FormatValue(data.values[at], true)),
                               LocalTimeText(data.times[at]), LocalDateText(data.times[at])};
    int widest = 0, heights = 0;
    int lineHeights[3];
    for (int i = 0; i < 3; ++i) {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(texts[i], &w, &h);
        widest = std::max(widest, static_cast<int>(w));
        heights += h;
        lineHeights[i] = h;
    }
    const graphlayout::ReadoutBox box = graphlayout::PlaceReadoutBox(
        x, y, widest, heights, dc.GetCharHeight(), graph.plotWidth, graph.leftMargin);

    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // With y growing upwards, (x - 3, y + 3) is the top-left of a 6-pixel circle centred on the
    // sample.
    const wxPoint circle = map(x - 3, y + 3);
    dc.DrawEllipse(circle.x, circle.y, 6, 6);

    dc.SetPen(MakePen(graph.framePen));
    // The frame is drawn first, then a translucent white fill inset by one pixel lightens the
    // curve under the texts.
    dc.DrawRectangle(
        map.Rect(box.boxX, box.anchorY - 3, box.boxX + box.width, box.anchorY - 3 - box.height));
    // Lightens what lies below so the texts stay readable over the curve.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255, 190)));
    dc.DrawRectangle(map.Rect(box.boxX + 1, box.anchorY - 4, box.boxX + 1 + widest + 2,
                              box.anchorY - 4 - (box.height - 2)));
    dc.SetBrush(wxNullBrush);

    // The value, time and date lines stack downward from 4 pixels below the box's top, each one
    // lower by its own height.
    int top = box.anchorY - 4;
    for (int i = 0; i < 3; ++i) {
        dc.DrawText(texts[i], map(box.boxX + 2, top));
        top -= lineHeights[i];
    }
}
