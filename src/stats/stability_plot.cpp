/*
 * Draws the log-log stability chart into any device context at any size. Whole-decade ranges for
 * tau and for both deviations are derived first, and the margins are sized from label and title
 * text. Then come grid, frame, decade labels and titles, and finally either a note or the two
 * curves with their term counts and a legend. Scale maps values to pixels by log10, and every
 * drawing step works from the same frame rectangle. That frame and the pixel position of each
 * plotted point are returned to the caller.
 */
#include "stats/stability_plot.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>

namespace {

const wxColour kBackground(255, 255, 255);
const wxColour kFrame(120, 120, 120);
const wxColour kMajorGrid(200, 200, 200);
const wxColour kMinorGrid(232, 232, 232);
const wxColour kText(0, 0, 0);
const wxColour kAdev(200, 30, 30);
const wxColour kMdev(30, 60, 200);

struct Scale {
    double lo = 0, hi = 1;  // log10 range
    int from = 0, to = 1;   // pixels (to may be smaller than from)
    // Linear in log10 between lo and hi: with lo = -9, hi = -7, from = 300 and to = 0, the value
    // 1e-8 gives f = 0.5 and pixel 150; callers pass only positive values.
    int operator()(double value) const {
        const double f = (std::log10(value) - lo) / (hi - lo);
        return from + static_cast<int>(std::lround(f * (to - from)));
    }
};

wxFont SmallerFont(const wxFont& font) {
    wxFont small = font;
    // Example: 10 pt gives 30 / 4 = 7 pt, and the result is never below 6 pt.
    small.SetPointSize(std::max(6, font.GetPointSize() * 3 / 4));
    return small;
}

// "10" with the exponent raised, as the decade labels of a log axis read.
wxSize PowerExtent(wxDC& dc, int exponent, const wxFont& font, const wxFont& small) {
    dc.SetFont(font);
    const wxSize base = dc.GetTextExtent("10");
    dc.SetFont(small);
    const wxSize exp = dc.GetTextExtent(wxString::Format("%d", exponent));
    // Width is base and exponent side by side; the height adds a third of the exponent height for
    // the raise, as DrawPower draws it.
    return wxSize(base.x + exp.x, base.y + exp.y / 3);
}

void DrawPower(wxDC& dc, int x, int y, int exponent, const wxFont& font, const wxFont& small) {
    dc.SetFont(small);
    const wxSize exp = dc.GetTextExtent(wxString::Format("%d", exponent));
    const int raise = exp.y / 3;
    dc.SetFont(font);
    const wxSize base = dc.GetTextExtent("10");
    // The base is pushed down by a third of the exponent height and the exponent drawn half its
    // height above it, so the pair fills about the box PowerExtent measures from y.
    dc.DrawText("10", x, y + raise);
    dc.SetFont(small);
    dc.DrawText(wxString::Format("%d", exponent), x + base.x, y + raise - exp.y / 2);
    // Leaves the normal font selected for the caller.
    dc.SetFont(font);
}

// Every how many decades a label fits.
int LabelStep(int decades, int pixels, int labelSize) {
    int step = 1;
    // Grows the step until labels that many decades apart lie at least labelSize + 6 pixels apart,
    // or one step covers all decades. Example: 10 decades over 300 px with 40 px labels: step 1
    // gives 30 px and step 2 gives 60 px, so every second decade gets a label.
    while (step < decades && pixels * step / std::max(1, decades) < labelSize + 6)
        ++step;
    return step;
}

void DrawMarker(wxDC& dc, const wxPoint& p, bool square) {
    // A 7 px square and a circle of radius 4, both centred on p, tell the MDEV and ADEV markers
    // apart.
    if (square)
        dc.DrawRectangle(p.x - 3, p.y - 3, 7, 7);
    else
        dc.DrawCircle(p, 4);
}

}  // namespace

bool DecadeRange(const std::vector<double>& values, int& lo, int& hi) {
    double min = 0, max = 0;
    bool any = false;
    for (double v : values) {
        // Skips zero, negative, NaN and infinite values; NaN fails v > 0.
        if (!(v > 0) || !std::isfinite(v))
            continue;
        min = any ? std::min(min, v) : v;
        max = any ? std::max(max, v) : v;
        any = true;
    }
    if (!any)
        return false;
    // A tiny allowance keeps an exact power of ten (1e-9 computed as
    // 0.999999...e-9) in the decade it names.
    lo = static_cast<int>(std::floor(std::log10(min) + 1e-9));
    hi = static_cast<int>(std::ceil(std::log10(max) - 1e-9));
    // A lone exact power of ten such as 1e-9 gives lo = hi = -9 and is widened to -9 to -8.
    if (hi <= lo)
        hi = lo + 1;
    return true;
}

StabilityPlotLayout DrawStabilityPlot(wxDC& dc, const wxSize& size,
                                      const std::vector<stability::Point>& points,
                                      const StabilityPlotTexts& texts) {
    StabilityPlotLayout layout;
    dc.SetBackground(wxBrush(kBackground));
    dc.Clear();
    dc.SetTextForeground(kText);
    // Falls back to the normal font when the DC has no valid font.
    const wxFont font = dc.GetFont().IsOk() ? dc.GetFont() : *wxNORMAL_FONT;
    const wxFont small = SmallerFont(font);
    dc.SetFont(font);

    std::vector<double> taus, devs;
    for (const stability::Point& p : points) {
        taus.push_back(p.tau);
        // Both deviations share one y range; NaN entries are skipped by DecadeRange.
        devs.push_back(p.adev);
        devs.push_back(p.mdev);
    }
    int xLo = 0, xHi = 1, yLo = -1, yHi = 0;
    // DecadeRange writes its outputs only on success, so an axis without values keeps the default
    // decades and the empty frame still gets axes.
    const bool haveData = DecadeRange(taus, xLo, xHi) && DecadeRange(devs, yLo, yHi);

    // Margins from the widest labels and the titles.
    const int lineHeight = dc.GetCharHeight();
    int yLabelWidth = 0;
    for (int e : {yLo, yHi})
        yLabelWidth = std::max(yLabelWidth, PowerExtent(dc, e, font, small).x);
    const wxSize xLabel = PowerExtent(dc, xHi, font, small);
    // Room for the rotated y title, the widest y label and gaps; the bottom holds the x labels and
    // the x title below them.
    const int left = lineHeight + 10 + yLabelWidth + 8;
    const int bottom = xLabel.y + 6 + lineHeight + 8;
    // Room for the raised exponent of the top label, and for the title.
    const int titleHeight = texts.title.empty() ? 0 : lineHeight + 6;
    const int top = titleHeight + lineHeight / 2 + 8;
    // Half of the last x label can stick out past the frame, since labels are centred on their
    // tick.
    const int right = std::max(16, xLabel.x / 2 + 6);
    // Width and height never drop below 10, so the scales keep a nonzero pixel span even in a tiny
    // window.
    layout.frame =
        wxRect(left, top, std::max(10, size.x - left - right), std::max(10, size.y - top - bottom));
    const wxRect& f = layout.frame;
    layout.xLo = xLo;
    layout.xHi = xHi;
    layout.yLo = yLo;
    layout.yHi = yHi;
    const Scale sx{static_cast<double>(xLo), static_cast<double>(xHi), f.x, f.x + f.width - 1};
    // The pixel ends are swapped for y, so larger deviations sit higher.
    const Scale sy{static_cast<double>(yLo), static_cast<double>(yHi), f.y + f.height - 1, f.y};

    // Grid: minor lines at 2..9 when a decade is wide enough to show them.
    const int xDecades = xHi - xLo, yDecades = yHi - yLo;
    for (int axis = 0; axis < 2; ++axis) {
        const int lo = axis == 0 ? xLo : yLo;
        const int decades = axis == 0 ? xDecades : yDecades;
        const int pixels = axis == 0 ? f.width : f.height;
        // Minor lines need at least 40 px per decade; std::max guards against a zero decade count.
        const bool minor = pixels / std::max(1, decades) >= 40;
        for (int d = lo; d <= lo + decades; ++d) {
            for (int k = 1; k <= 9; ++k) {
                // The top decade gets only its major line, since 2 to 9 times it would lie beyond
                // the frame.
                if (d == lo + decades && k > 1)
                    break;
                if (k > 1 && !minor)
                    continue;
                dc.SetPen(wxPen(k == 1 ? kMajorGrid : kMinorGrid, 1));
                const double v = k * std::pow(10.0, d);
                if (axis == 0)
                    dc.DrawLine(sx(v), f.y, sx(v), f.y + f.height);
                else
                    dc.DrawLine(f.x, sy(v), f.x + f.width, sy(v));
            }
        }
    }
    dc.SetPen(wxPen(kFrame, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(f);

    // Decade labels.
    const int xStep = LabelStep(xDecades, f.width, xLabel.x);
    // xHi gets a label only when the decade count is a multiple of the step.
    for (int d = xLo; d <= xHi; d += xStep) {
        const wxSize e = PowerExtent(dc, d, font, small);
        DrawPower(dc, sx(std::pow(10.0, d)) - e.x / 2, f.y + f.height + 4, d, font, small);
    }
    // Y labels stack vertically, so the text height stands in for the label size.
    const int yStep = LabelStep(yDecades, f.height, lineHeight);
    for (int d = yLo; d <= yHi; d += yStep) {
        const wxSize e = PowerExtent(dc, d, font, small);
        DrawPower(dc, f.x - 6 - e.x, sy(std::pow(10.0, d)) - e.y / 2, d, font, small);
    }

    // Titles.
    dc.SetFont(font);
    if (!texts.title.empty()) {
        const wxSize tt = dc.GetTextExtent(texts.title);
        dc.DrawText(texts.title, std::max(4, (size.x - tt.x) / 2), 4);
    }
    const wxSize xt = dc.GetTextExtent(texts.xTitle);
    dc.DrawText(texts.xTitle, f.x + (f.width - xt.x) / 2, size.y - lineHeight - 4);
    const wxSize yt = dc.GetTextExtent(texts.yTitle);
    // Rotated by 90 degrees the text runs upward from its origin, so starting half its width below
    // the frame centre centres it.
    dc.DrawRotatedText(texts.yTitle, 4, f.y + (f.height + yt.x) / 2, 90);

    // Without data the note replaces curves and legend, and the layout keeps empty point lists.
    if (!haveData) {
        const wxSize n = dc.GetTextExtent(texts.note);
        dc.DrawText(texts.note, f.x + (f.width - n.x) / 2, f.y + (f.height - n.y) / 2);
        return layout;
    }

    // Curves: lines between consecutive points that have a value, then markers.
    dc.SetClippingRegion(wxRect(f.x - 5, f.y - 5, f.width + 10, f.height + 10));
    for (int curve = 0; curve < 2; ++curve) {
        const wxColour& colour = curve == 0 ? kAdev : kMdev;
        std::vector<wxPoint>& out = curve == 0 ? layout.adevPoints : layout.mdevPoints;
        std::vector<wxPoint> run;
        std::vector<std::size_t> terms;
        // Draws the current unbroken run as a polyline; a run of one point gets only its marker.
        auto flush = [&] {
            if (run.size() > 1) {
                dc.SetPen(wxPen(colour, 2));
                dc.DrawLines(static_cast<int>(run.size()), run.data());
            }
            run.clear();
        };
        for (const stability::Point& p : points) {
            const double v = curve == 0 ? p.adev : p.mdev;
            // A missing or non-positive value breaks the line, so the curve never bridges a tau
            // without a value.
            if (!(v > 0) || !std::isfinite(v)) {
                flush();
                continue;
            }
            run.push_back(wxPoint(sx(p.tau), sy(v)));
            // out and terms grow together, so terms[i] belongs to out[i].
            out.push_back(run.back());
            terms.push_back(curve == 0 ? p.adevTerms : p.mdevTerms);
        }
        flush();
        dc.SetPen(wxPen(colour, 1));
        dc.SetBrush(wxBrush(colour));
        for (const wxPoint& p : out)
            DrawMarker(dc, p, curve == 1);
        // The number of terms beside each point (above for ADEV, below for
        // MDEV), where it fits without running into the label before it.
        dc.SetFont(small);
        dc.SetTextForeground(colour);
        int freeFrom = f.x;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const wxString label = wxString::Format("%zu", terms[i]);
            const wxSize e = dc.GetTextExtent(label);
            const int x = out[i].x + 5;
            // freeFrom is the first x after the last drawn label; a label that would overlap it or
            // run past the right edge is dropped.
            if (x < freeFrom || x + e.x > f.x + f.width)
                continue;
            // Above the ADEV point and below the MDEV point, unless that
            // leaves the frame.
            const int above = out[i].y - e.y - 3, below = out[i].y + 4;
            int y = curve == 0 ? above : below;
            // An ADEV label that would rise above the frame moves below its point, and an MDEV
            // label that would sink under it moves above.
            if (y < f.y)
                y = below;
            else if (y + e.y > f.y + f.height)
                y = above;
            dc.DrawText(label, x, y);
            freeFrom = x + e.x + 4;
        }
        dc.SetTextForeground(kText);
        dc.SetFont(font);
    }
    dc.DestroyClippingRegion();

    // Legend in the upper right corner of the frame.
    dc.SetFont(font);
    const wxSize a = dc.GetTextExtent(texts.adev), m = dc.GetTextExtent(texts.mdev);
    const int row = std::max(lineHeight, 12) + 4;
    dc.SetFont(small);
    const wxSize t = dc.GetTextExtent(texts.terms);
    dc.SetFont(font);
    // 8 px margin, a 28 px line sample, a 6 px gap and the wider curve name, or the terms line if
    // that is wider, plus 8 px on the right.
    const int width = std::max(8 + 28 + 6 + std::max(a.x, m.x), 8 + t.x) + 8;
    const wxRect box(f.x + f.width - width - 8, f.y + 8, width, 2 * row + t.y + 12);
    dc.SetPen(wxPen(kFrame, 1));
    dc.SetBrush(wxBrush(kBackground));
    dc.DrawRectangle(box);
    for (int curve = 0; curve < 2; ++curve) {
        const wxColour& colour = curve == 0 ? kAdev : kMdev;
        // Each row's centre lies half a row below its top; a row is at least 16 px high.
        const int y = box.y + 4 + curve * row + row / 2;
        dc.SetPen(wxPen(colour, 2));
        dc.DrawLine(box.x + 8, y, box.x + 36, y);
        dc.SetPen(wxPen(colour, 1));
        dc.SetBrush(wxBrush(colour));
        // The marker sits at the middle of the line sample, which runs from box.x + 8 to box.x +
        // 36.
        DrawMarker(dc, wxPoint(box.x + 22, y), curve == 1);
        dc.DrawText(curve == 0 ? texts.adev : texts.mdev, box.x + 42, y - lineHeight / 2);
    }
    dc.SetFont(small);
    dc.SetTextForeground(kFrame);
    dc.DrawText(texts.terms, box.x + 8, box.y + 4 + 2 * row + 2);
    dc.SetTextForeground(kText);
    dc.SetFont(font);
    return layout;
}
