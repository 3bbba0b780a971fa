/*
 * Draws an upper and a lower graph that share one time axis into an off-screen bitmap, which paint
 * events copy to the window. Draw chooses by load state between the graphs, a loading screen with
 * its gauges, and a message screen. DrawGraphs lays out dirty graphs, aligns their plot areas,
 * computes the shared time scale and draws each placed graph, with a notice banner over the upper
 * one. Drawing graphs or a message posts a GRAPHS_DRAWN event unless quiet_ is set. The two
 * concrete kinds differ only in the data source they hand to the base.
 */
#include "stats/two_graphs.h"

#include <algorithm>
#include <cstdio>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "stats/graph_draw.h"
#include "ui/text.h"
#include "widgets/auto_animated_gauge.h"

wxDEFINE_EVENT(VLKSGP_VIEW_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(VLKSGP_GRAPHS_DRAWN, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(vlksgpTwoGraphs, vlksgpBase)
    EVT_TIMER(kStatsNoticeTimerId, vlksgpTwoGraphs::OnNoticeTimer)
    EVT_PAINT(vlksgpTwoGraphs::OnPaint)
    EVT_SIZE(vlksgpTwoGraphs::OnSize)
wxEND_EVENT_TABLE()
// clang-format on

vlksgpTwoGraphs::vlksgpTwoGraphs(wxWindow* parent, wxWindowID id,
                                 std::unique_ptr<StatsSource> source, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name)
    : vlksgpBase(parent, id, std::move(source), pos, size, style, name),
      lowerGraph_(std::make_unique<vlksgpGraph>()) {
    // The lower graph takes the upper graph's time scale, so both are drawn against one time
    // range.
    lowerGraph_->ShareTimeScale(UpperGraph());
    ConfigureGraphs();  // the base could only configure the upper graph
    ConfigurePens();
    // The bold font for messages and notices copies the point size, family and style of the system
    // GUI font.
    wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    boldFont_ =
        wxFont(normal.GetPointSize(), normal.GetFamily(), normal.GetStyle(), wxFONTWEIGHT_BOLD);
    CreateControls();
    EnableMouseZoom(true);
}

vlksgpTwoGraphs::~vlksgpTwoGraphs() {
    // Stopped first so that no notice tick reaches the panel while it is being destroyed.
    noticeTimer_.Stop();
    EnableMouseZoom(false);
}

void vlksgpTwoGraphs::ConfigurePens() {
    vlksgpGraph& upper = UpperGraph();
    vlksgpGraph& lower = *lowerGraph_;
    // Red for the upper curve and green for the lower one; each gap pen is a paler shade of its
    // curve's colour.
    upper.dataPen.colour = wxColour(255, 40, 40);
    lower.dataPen.colour = wxColour(40, 255, 40);
    upper.gapPen.colour = wxColour(255, 180, 180);
    lower.gapPen.colour = wxColour(180, 255, 180);
    // Both graphs show the same times; the date line is printed once, below.
    upper.showDates = false;
}

void vlksgpTwoGraphs::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    top->Add(inner, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The big gauge sits centred in the panel and the small one at the right edge. Both start
    // hidden, and ShowGaugesByState switches them by load state.
    bigGauge_ = new vlkAutoAnimatedGauge(this, kStatsBigGaugeId, wxDefaultPosition, wxSize(150, 20),
                                         wxGA_HORIZONTAL);
    inner->Add(bigGauge_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    smallGauge_ = new vlkAutoAnimatedGauge(this, kStatsSmallGaugeId, wxDefaultPosition,
                                           wxSize(20, 20), wxGA_HORIZONTAL);
    top->Add(smallGauge_, 0, wxALIGN_RIGHT | wxALL, 5);
    bigGauge_->Show(false);
    smallGauge_->Show(false);
}

std::vector<vlksgpGraph*> vlksgpTwoGraphs::Graphs() {
    if (!lowerGraph_)
        return {&UpperGraph()};  // during the base's construction
    return {&UpperGraph(), lowerGraph_.get()};
}

void vlksgpTwoGraphs::InvalidateGraphs() {
    // Both are invalidated together because they are laid out and aligned as a pair.
    lowerGraph_->Invalidate();
    UpperGraph().Invalidate();
}

void vlksgpTwoGraphs::OnSamplesSwapped() {
    // New arrays may reuse the old addresses; never trust the old summaries.
    upperCache_.Clear();
    lowerCache_.Clear();
}

// ---------------------------------------------------------------- drawing

void vlksgpTwoGraphs::PostNotification(const wxEventType& type, int value) {
    // quiet_ suppresses the notifications. wxQueueEvent only queues the event, so listeners run
    // after the drawing has finished.
    if (quiet_)
        return;
    auto* event = new wxCommandEvent(type, GetId());
    event->SetInt(value);
    event->SetEventObject(this);
    wxQueueEvent(this, event);
}

void vlksgpTwoGraphs::ShowGaugesByState() {
    const int state = GetLoadState();
    bigGauge_->Show(state == kLoadLoading);
    smallGauge_->Show(state == kLoadReReading);
    Layout();
}

void vlksgpTwoGraphs::Draw(wxDC& dc) {
    if (!IsReady())
        return;
    ShowGaugesByState();
    // During a re-read the old graphs stay on screen with the small gauge; only a first load shows
    // the loading screen. Every other state shows the message screen.
    switch (GetLoadState()) {
        case kLoadShowingData:
        case kLoadReReading:
            DrawGraphs(dc);
            break;
        case kLoadLoading:
            DrawLoadingScreen(dc);
            break;
        default:
            DrawMessageScreen(dc);
            break;
    }
}

void vlksgpTwoGraphs::Redraw() {
    if (!IsReady() || SuppressDrawing())
        return;
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // The bitmap is made anew only when the size or scale factor changed; otherwise it is drawn
    // over in place.
    if (!PictureFits(size))
        MakePicture(size);
    {
        wxMemoryDC memory(picture_);
        Draw(memory);
    }
    // The window copies the finished picture when it paints, so it never
    // shows a half-drawn frame.
    Refresh(false);
}

// The picture has the screen's physical resolution: at a scale factor of 2 it
// holds twice the client size in each direction and is marked with that factor,
// so that drawing into it takes logical coordinates (the layout and the mouse
// stay in those) while text and images are rendered for the physical pixels,
// and painting copies it pixel for pixel instead of doubling it.
bool vlksgpTwoGraphs::PictureFits(const wxSize& clientSize) const {
    // Comparing the scale factor as well means a move to a screen with a different scale recreates
    // the picture, even at the same logical size.
    return picture_.IsOk() && picture_.GetScaleFactor() == GetContentScaleFactor() &&
           picture_.GetLogicalSize() == clientSize;
}

void vlksgpTwoGraphs::MakePicture(const wxSize& clientSize) {
    const double scale = GetContentScaleFactor();
    // At scale 1 a plain bitmap of the client size is made. Otherwise CreateWithDIPSize holds the
    // size times the scale in pixels; an 800x600 client at 1.5 gives 1200x900.
    if (scale == 1.0) {
        picture_ = wxBitmap(clientSize.x, clientSize.y, 24);
        return;
    }
    picture_ = wxBitmap();
    picture_.CreateWithDIPSize(clientSize, scale, 24);
}

void vlksgpTwoGraphs::OnPaint(wxPaintEvent&) {
    // The paint DC is created before any early return, as a paint handler must create one for each
    // paint event.
    wxPaintDC dc(this);
    if (!IsReady() || SuppressDrawing())
        return;
    const wxSize size = GetClientSize();
    // A new picture is drawn only when the old one doesn't fit. Otherwise the picture of the last
    // Redraw is copied unchanged, so a repaint alone draws nothing anew.
    if (!PictureFits(size)) {
        if (size.x <= 0 || size.y <= 0)
            return;
        MakePicture(size);
        wxMemoryDC memory(picture_);
        Draw(memory);
    }
    dc.DrawBitmap(picture_, 0, 0, false);
}

void vlksgpTwoGraphs::OnSize(wxSizeEvent& event) {
    if (IsReady()) {
        // A resize changes margins and widths, so both graphs are laid out again for the next
        // picture. Skip lets the sizer still place the gauges.
        InvalidateGraphs();
        Redraw();
    }
    event.Skip();
}

void vlksgpTwoGraphs::PrepareDrawing(wxDC& dc) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void vlksgpTwoGraphs::DrawGraphs(wxDC& dc) {
    vlksgpGraph& upper = UpperGraph();
    vlksgpGraph& lower = *lowerGraph_;
    // toMessage switches to the error state, so later Draw calls show the message screen until the
    // load state is changed again.
    auto toMessage = [this, &dc](const wxString& text) {
        message_ = text;
        messageMode_ = kMessageError;
        loadState_ = kLoadMessage;
        DrawMessageScreen(dc);
    };
    if (!IsDataValid()) {
        // An invalid load with no path means no file was found. Otherwise message_ keeps whatever
        // text the load left there.
        if (GetPath().empty())
            message_ = Tr("No files found, select manually!",
                          "Keine Dateien gefunden, wählen Sie eine Datei manuell aus!");
        toMessage(message_);
        return;
    }
    // Each graph needs at least two values; if either has fewer, neither graph is drawn.
    if (upper.count < 2 || lower.count < 2) {
        toMessage(Tr("The data for this range includes less than 2 values!",
                     "In diesem Bereich liegen weniger als 2 Werte!"));
        return;
    }
    // Layout runs only when a graph is dirty; a false result turns the panel into an error
    // message.
    if ((upper.dirty || lower.dirty) && !LayOutGraphs(dc)) {
        toMessage(Tr("Invalid Data!", "Ungültige Daten!"));
        return;
    }

    PrepareDrawing(dc);
    GraphDrawOptions upperOptions;
    upperOptions.reduceCurve = drawOptionsReduce_;
    upperOptions.cache = &upperCache_;
    // The lower options copy the upper ones and only swap the cache, so each graph's drawing keeps
    // its own cache.
    GraphDrawOptions lowerOptions = upperOptions;
    lowerOptions.cache = &lowerCache_;
    if (upperPlaced_)
        DrawGraph(upper, dc, wxPoint(upper.leftMargin, upper.topMargin + upper.plotHeight),
                  upperOptions);
    // The notice is drawn after the upper graph, so its banner lies on top of the graph at the top
    // edge.
    if (GetMessageMode() == kMessageNotice)
        DrawNotice(dc);
    if (lowerPlaced_)
        DrawGraph(lower, dc, wxPoint(lower.leftMargin, lower.topMargin + lower.plotHeight),
                  lowerOptions);
    // Value 1 tells listeners that graphs were drawn; the message screen posts 0.
    PostNotification(VLKSGP_GRAPHS_DRAWN, 1);
}

bool vlksgpTwoGraphs::LayOutGraphs(wxDC& dc) {
    vlksgpGraph& upper = UpperGraph();
    vlksgpGraph& lower = *lowerGraph_;
    int w = 0, h = 0;
    dc.GetSize(&w, &h);
    dc.SetFont(upper.font.IsOk() ? upper.font : *wxNORMAL_FONT);
    const int charHeight = dc.GetCharHeight();
    const int c = charHeight + 3;
    // With h = 600 and a 15-pixel character height, c = 18 and b = 291. The upper layout therefore
    // gets 291 and the lower one b + c = 309.
    const int b = h / 2 - c / 2;
    // The shared time scale is computed once the plot widths are aligned.
    upper.TimeScale().dirty = false;
    // A graph that needs no new layout counts as not laid out here, but keeps
    // its place (and is drawn) if it had one.
    const bool upperLaidOut = upper.dirty && LayoutGraph(upper, dc, w, b) == kLayoutOk;
    const bool lowerLaidOut = lower.dirty && LayoutGraph(lower, dc, w, b + c) == kLayoutOk;
    // Nothing was laid out afresh, so the caller shows an error, even if one graph kept an older
    // place.
    if (!upperLaidOut && !lowerLaidOut)
        return false;
    // A graph whose layout failed is left out: it is not drawn and takes no
    // part in the alignment, while the other graph is shown. It stays out
    // until its next layout (a resize, new data or a view change).
    if (upper.dirty) {
        // A graph still dirty after LayoutGraph has failed. Its dirty flag is cleared anyway, so
        // DrawGraphs does not retry the layout on every redraw.
        upper.dirty = false;
        upperPlaced_ = false;
    } else if (upperLaidOut) {
        upperPlaced_ = true;
    }
    if (lower.dirty) {
        lower.dirty = false;
        lowerPlaced_ = false;
    } else if (lowerLaidOut) {
        lowerPlaced_ = true;
    }
    std::vector<vlksgpGraph*> placed;
    if (upperPlaced_)
        placed.push_back(&upper);
    if (lowerPlaced_)
        placed.push_back(&lower);
    if (placed.empty())
        return false;
    // Align: one left edge, one plot width and height for the graphs shown.
    vlksgpGraph* wider = placed.front();
    int height = wider->plotHeight;
    for (vlksgpGraph* g : placed) {
        if (g->leftMargin > wider->leftMargin)
            wider = g;
        height = std::min(height, g->plotHeight);
    }
    const int left = wider->leftMargin, width = wider->plotWidth;
    for (vlksgpGraph* g : placed) {
        g->leftMargin = left;
        g->plotWidth = width;
        g->plotHeight = height;
    }
    // The lower graph starts below the upper plot, two upper top margins and one text line plus 3
    // pixels further down.
    lower.topMargin = upper.plotHeight + 2 * upper.topMargin + charHeight + 3;
    // The shared time scale is computed after alignment from the first placed graph, unless its
    // time axis is locked. Label space is measured for an eight-character time.
    if (!(placed.front()->lockedAxes & kTimeAxis)) {
        wxCoord labelWidth = 0, labelHeight = 0;
        dc.GetTextExtent("00:00:00", &labelWidth, &labelHeight);
        if (!upper.TimeScale().Compute(*placed.front(), labelWidth))
            return false;
    }
    return true;
}

void vlksgpTwoGraphs::DrawMessageScreen(wxDC& dc) {
    // An empty message is replaced, so the screen never shows nothing.
    if (message_.empty())
        message_ = Tr("Unknown error!", "Unbekannter Fehler!");
    // Without a usable device context the message goes to standard error. The notification is
    // posted either way.
    if (!dc.IsOk()) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(message_.utf8_str()));
    } else {
        dc.SetFont(boldFont_);
        dc.SetTextForeground(*wxRED);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        int w = 0, h = 0;
        dc.GetSize(&w, &h);
        wxCoord tw = 0, th = 0;
        dc.GetMultiLineTextExtent(message_, &tw, &th);
        dc.DrawText(message_, w / 2 - tw / 2, h / 2 - th / 2);
    }
    PostNotification(VLKSGP_GRAPHS_DRAWN, 0);
}

void vlksgpTwoGraphs::DrawLoadingScreen(wxDC& dc) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    int w = 0, h = 0;
    dc.GetSize(&w, &h);
    // The text sits half a gauge height plus 5 pixels below the middle, under the big gauge.
    const int gaugeHeight = bigGauge_->GetSize().y;
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetTextForeground(*wxBLACK);
    const wxString text = LoadingText();
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(text, &tw, &th);
    dc.DrawText(text, w / 2 - tw / 2, h / 2 + gaugeHeight / 2 + 5);
}

void vlksgpTwoGraphs::DrawNotice(wxDC& dc) {
    dc.SetFont(boldFont_);
    dc.SetTextForeground(*wxBLACK);
    wxCoord tw = 0, th = 0;
    dc.GetMultiLineTextExtent(message_, &tw, &th);
    int w = 0, h = 0;
    dc.GetSize(&w, &h);
    // The banner is the text plus 2 pixels on each side, centred horizontally at the top edge.
    const int x = w / 2 - (tw + 4) / 2;
    dc.SetPen(wxPen(wxColour(248, 191, 42), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(wxColour(255, 252, 228)));
    dc.DrawRectangle(x, 0, tw + 4, th + 2);
    dc.DrawText(message_, x + 2, 1);
    // The timer is started only if not already running, so redraws don't extend the 3 seconds.
    // OnNoticeTimer then ends the notice.
    if (!noticeTimer_.IsRunning())
        noticeTimer_.Start(3000);
}

void vlksgpTwoGraphs::OnNoticeTimer(wxTimerEvent&) {
    // Only a notice ends here; a message set in the meantime keeps its mode. The redraw removes
    // the banner.
    if (messageMode_ == kMessageNotice)
        messageMode_ = kMessageNone;
    noticeTimer_.Stop();
    Redraw();
}

void vlksgpTwoGraphs::ShowMessage(const wxString& text, int mode) {
    message_ = text;
    messageMode_ = mode;
    // Only the error mode replaces the graphs with the message screen. Any other mode keeps
    // showing the data, and a notice appears as a banner.
    loadState_ = mode == kMessageError ? kLoadMessage : kLoadShowingData;
    Redraw();
}

// ---------------------------------------------------------------- kinds

vlksgpLoopstats::vlksgpLoopstats(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name,
                                 std::vector<std::string> configFiles)
    : vlksgpTwoGraphs(parent, id, std::make_unique<LoopstatsSource>(std::move(configFiles)), pos,
                      size, style, name) {}

// Each kind passes only its own data source to the shared two-graph panel.
vlksgpVlkAdjtm::vlksgpVlkAdjtm(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : vlksgpTwoGraphs(parent, id, std::make_unique<VlkAdjtmSource>(), pos, size, style, name) {}
