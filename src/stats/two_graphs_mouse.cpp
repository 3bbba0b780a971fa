// Mouse zoom and the view operations of the two-graph panel.
#include <algorithm>

#include <wx/cursor.h>

#include "stats/two_graphs.h"
#include "stats/two_graphs_view.h"
#include "ui/text.h"

namespace {

// Whether a statistics panel last switched the cursor to the cross; shared by
// all statistics panels like the cursor itself.
bool crossCursorShown = false;

bool InPlot(const vlksgpGraph& g, const wxPoint& p) {
    return p.x >= g.leftMargin && p.x < g.leftMargin + g.plotWidth && p.y >= g.topMargin &&
           p.y < g.topMargin + g.plotHeight;
}

}  // namespace

void vlksgpTwoGraphs::EnableMouseZoom(bool on) {
    dragging_ = false;
    mouseInPlot_ = false;
    SetMousePosition(wxPoint(-1, -1));
    if (on) {
        Bind(wxEVT_MOTION, &vlksgpTwoGraphs::OnMouseMotion, this);
        Bind(wxEVT_LEFT_DOWN, &vlksgpTwoGraphs::OnLeftDown, this);
        Bind(wxEVT_LEFT_UP, &vlksgpTwoGraphs::OnLeftUp, this);
        Bind(wxEVT_LEAVE_WINDOW, &vlksgpTwoGraphs::OnMouseLeave, this);
    } else {
        Unbind(wxEVT_MOTION, &vlksgpTwoGraphs::OnMouseMotion, this);
        Unbind(wxEVT_LEFT_DOWN, &vlksgpTwoGraphs::OnLeftDown, this);
        Unbind(wxEVT_LEFT_UP, &vlksgpTwoGraphs::OnLeftUp, this);
        Unbind(wxEVT_LEAVE_WINDOW, &vlksgpTwoGraphs::OnMouseLeave, this);
    }
}

bool vlksgpTwoGraphs::IsInPlotArea(const wxPoint& p) {
    // A graph left out of the drawing has no plot to point at.
    const bool inUpper = upperPlaced_ && InPlot(UpperGraph(), p);
    const bool inLower = lowerPlaced_ && InPlot(*lowerGraph_, p);
    if (!dragging_)
        activeGraph_ = inUpper ? &UpperGraph() : (inLower ? lowerGraph_.get() : nullptr);
    return inUpper || inLower;
}

void vlksgpTwoGraphs::SetMousePosition(const wxPoint& p) {
    for (vlksgpGraph* g : Graphs()) {
        g->mouseX = p.x;
        g->mouseY = p.y;
    }
}

void vlksgpTwoGraphs::OnMouseMotion(wxMouseEvent& event) {
    event.Skip();
    if (GetLoadState() != kLoadShowingData)
        return;
    wxPoint position = event.GetPosition();
    const bool inside = IsInPlotArea(position);
    mouseInPlot_ = inside;
    if (inside != crossCursorShown && !dragging_) {
        crossCursorShown = inside;
        SetCursor(inside ? wxCursor(wxCURSOR_CROSS) : wxNullCursor);
    }
    if (!inside && !dragging_)
        position = wxPoint(-1, -1);
    SetMousePosition(position);
    if (dragging_)
        UpdateZoomRectangle(event.GetPosition());
    Redraw();
}

void vlksgpTwoGraphs::OnMouseLeave(wxMouseEvent& event) {
    // A pointer that leaves the panel straight from a plot sends no motion
    // outside the plots first; without this the readout would stay behind
    // (and end up in an exported picture).
    event.Skip();
    if (dragging_ || GetLoadState() != kLoadShowingData)
        return;
    mouseInPlot_ = false;
    if (crossCursorShown) {
        crossCursorShown = false;
        SetCursor(wxNullCursor);
    }
    SetMousePosition(wxPoint(-1, -1));
    Redraw();
}

void vlksgpTwoGraphs::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    if (!dragging_ && mouseInPlot_) {
        dragging_ = true;
        dragStart_ = event.GetPosition();
    }
}

void vlksgpTwoGraphs::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
    if (!dragging_)
        return;
    dragging_ = false;
    dragEnd_ = event.GetPosition();
    if (dragEnd_ != dragStart_) {
        // The band follows the mouse; make sure it ends where the button did.
        UpdateZoomRectangle(dragEnd_);
        ZoomToRectangle();
    } else {
        ClearRubberBands();
        Redraw();
    }
}

void vlksgpTwoGraphs::ClearRubberBands() {
    for (vlksgpGraph* g : Graphs())
        g->rubberX1 = g->rubberY1 = g->rubberX2 = g->rubberY2 = -1;
}

void vlksgpTwoGraphs::UpdateZoomRectangle(const wxPoint& mouse) {
    vlksgpGraph* active = activeGraph_;
    if (active != &UpperGraph() && active != lowerGraph_.get())
        return;
    vlksgpGraph* other = active == &UpperGraph() ? lowerGraph_.get() : &UpperGraph();
    int x1 = 0, x2 = active->plotWidth;
    if (!(active->lockedAxes & kTimeAxis)) {
        x1 = dragStart_.x - active->leftMargin;
        x2 = mouse.x - active->leftMargin;
        if (x1 > x2)
            std::swap(x1, x2);
        x1 = std::max(x1, 0);
        x2 = std::min(x2, active->plotWidth);
    }
    int y1 = active->plotHeight, y2 = 0;
    if (!(active->lockedAxes & kValueAxis)) {
        const int bottom = active->plotHeight + active->topMargin;
        y1 = bottom - dragStart_.y;
        y2 = bottom - mouse.y;
        if (y1 < y2)
            std::swap(y1, y2);
        y1 = std::min(y1, active->plotHeight);
        y2 = std::max(y2, 0);
    }
    active->rubberX1 = x1;
    active->rubberX2 = x2;
    active->rubberY1 = y1;
    active->rubberY2 = y2;
    other->rubberX1 = x1;
    other->rubberX2 = x2;
    other->rubberY1 = other->plotHeight;
    other->rubberY2 = 0;
}

void vlksgpTwoGraphs::ZoomToRectangle() {
    vlksgpGraph& upper = UpperGraph();
    vlksgpGraph& lower = *lowerGraph_;
    // Requests as they were, to put back when the rectangle holds no data: a
    // refused zoom must not come back at the next layout.
    const auto timeRequest = upper.TimeScale().requestedRange;
    const auto upperValueRequest = upper.ValueScale().requestedRange;
    const auto lowerValueRequest = lower.ValueScale().requestedRange;

    graphview::ApplyRectangle(upper);
    graphview::ApplyRectangle(lower);
    const unsigned hasUpper = graphview::CheckRequestHasData(upper) & ~upper.lockedAxes;
    const unsigned hasLower = graphview::CheckRequestHasData(lower) & ~lower.lockedAxes;
    bool onlyHorizontal = false;
    for (auto [graph, has] : {std::pair<vlksgpGraph*, unsigned>{&upper, hasUpper},
                              std::pair<vlksgpGraph*, unsigned>{&lower, hasLower}}) {
        if (activeGraph_ == graph && !(has & kValueAxis)) {
            graphview::KeepCurrentView(*graph, kValueAxis);
            onlyHorizontal = !(graph->lockedAxes & kValueAxis);
        }
    }
    if ((hasUpper | hasLower) & kTimeAxis) {
        messageMode_ = kMessageNone;
        graphview::ApplyRequests(upper, 0);
        graphview::ApplyRequests(lower, 0);
        PostNotification(VLKSGP_VIEW_CHANGED, 0);
        if (onlyHorizontal) {
            ShowMessage(Tr("The graph could only be zoomed horizontally because there is no data "
                           "in the chosen range",
                           "Der Graph wurde nur horizontal gezoomt, da im Bereich keine Daten "
                           "lagen"),
                        kMessageNotice);
        } else {
            Redraw();
        }
        return;
    }
    upper.TimeScale().requestedRange = timeRequest;
    upper.ValueScale().requestedRange = upperValueRequest;
    lower.ValueScale().requestedRange = lowerValueRequest;
    ShowMessage(Tr("There is no data in the selected zoom range",
                   "Es gibt keine Daten in dem gewählten Zoom Bereich"),
                kMessageNotice);
}

// ---------------------------------------------------------------- view operations

void vlksgpTwoGraphs::ScrollGraphs(unsigned mask, unsigned directions) {
    vlksgpGraph& upper = UpperGraph();
    vlksgpGraph& lower = *lowerGraph_;
    // A scroll starts from what is shown: the time view (moved when earlier or
    // later is asked) becomes the request of both graphs before anything else,
    // so that an older time request can't come back with a value-only scroll,
    // and both graphs count as zoomed on the time axis afterwards.
    TimeRange request;
    const bool timeView = graphview::ScrolledTimeRequest(upper, directions, request);
    if (timeView)
        upper.TimeScale().requestedRange = request;  // shared by both graphs
    if (mask & kUpperGraph)
        graphview::ScrollValue(upper, directions);
    if (mask & kLowerGraph)
        graphview::ScrollValue(lower, directions);
    if (timeView) {
        graphview::TakeTimeRequest(upper, request);
        graphview::TakeTimeRequest(lower, request);
    }
    PostNotification(VLKSGP_VIEW_CHANGED, 0);
    Redraw();
}

void vlksgpTwoGraphs::ZoomOutGraphs(unsigned mask, unsigned axes) {
    vlksgpGraph& upper = UpperGraph();
    vlksgpGraph& lower = *lowerGraph_;
    InvalidateGraphs();
    // A value-only zoom-out keeps the time axis as shown: an older time
    // request (from before a reset) must not be applied with it.
    if (!(axes & kTimeAxis))
        graphview::KeepCurrentView(upper, kTimeAxis);  // the scale both graphs share
    if (axes & kValueAxis) {
        if (mask & kUpperGraph)
            graphview::ZoomOutValue(upper);
        if (mask & kLowerGraph)
            graphview::ZoomOutValue(lower);
    }
    TimeRange request;
    if ((axes & kTimeAxis) && graphview::ZoomedOutTimeRequest(upper, request)) {
        graphview::TakeTimeRequest(upper, request);
        graphview::TakeTimeRequest(lower, request);
    }
    PostNotification(VLKSGP_VIEW_CHANGED, 0);
    Redraw();
}

void vlksgpTwoGraphs::ResetGraphs(unsigned mask, unsigned axes) {
    if (!IsDataValid() && GetMessageMode() != kMessageError)
        return;
    InvalidateGraphs();
    if (mask & kUpperGraph)
        graphview::ResetView(UpperGraph(), axes);
    if (mask & kLowerGraph)
        graphview::ResetView(*lowerGraph_, axes);
    PostNotification(VLKSGP_VIEW_CHANGED, 0);
    Redraw();
}

void vlksgpTwoGraphs::LockGraphs(unsigned mask, unsigned axes) {
    for (vlksgpGraph* g : {&UpperGraph(), lowerGraph_.get()}) {
        if (!(mask & (g == &UpperGraph() ? kUpperGraph : kLowerGraph)))
            continue;
        // A locked axis keeps what it shows now, also across new data and
        // files, so its view is frozen as a request.
        const unsigned newlyLocked = axes & ~g->lockedAxes;
        graphview::KeepCurrentView(*g, newlyLocked);
        if (newlyLocked & kValueAxis && g->ValueScale().viewRange) {
            g->zoomedAxes |= kValueAxis;
            g->pendingAxes |= kValueAxis;
        }
        if (newlyLocked & kTimeAxis && g->TimeScale().viewRange) {
            g->zoomedAxes |= kTimeAxis;
            g->pendingAxes |= kTimeAxis;
        }
        g->lockedAxes |= axes;
    }
    PostNotification(VLKSGP_VIEW_CHANGED, 0);
}

void vlksgpTwoGraphs::UnlockGraphs(unsigned mask, unsigned axes) {
    if (mask & kUpperGraph)
        UpperGraph().lockedAxes &= ~axes;
    if (mask & kLowerGraph)
        lowerGraph_->lockedAxes &= ~axes;
    PostNotification(VLKSGP_VIEW_CHANGED, 0);
}
