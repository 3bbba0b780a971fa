// The statistics panel as a window: two graphs (upper and lower) that share one
// time axis, drawn by load state (graphs, loading screen, message screen), with
// a transient notice box, mouse zoom with a rubber band, and the view operations
// the control panel triggers. The concrete kinds vlksgpLoopstats and
// vlksgpVlkAdjtm only choose their source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>

#include "stats/graph_draw.h"
#include "stats/sgp_base.h"

class vlkAutoAnimatedGauge;
class wxDC;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;

// Posted (as command events with the panel's id) to the panel's own queue, so
// they travel up to the control panel after the current operation finished.
// View changed: GetInt() 0. Graphs drawn: GetInt() 1 when the graphs were drawn,
// 0 when the message screen was.
wxDECLARE_EVENT(VLKSGP_VIEW_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(VLKSGP_GRAPHS_DRAWN, wxCommandEvent);

// Graph mask bits of the two-graph view operations.
enum : unsigned { kUpperGraph = 1u, kLowerGraph = 2u, kBothGraphs = 3u };

class vlksgpTwoGraphs : public vlksgpBase {
  public:
    vlksgpTwoGraphs(wxWindow* parent, wxWindowID id, std::unique_ptr<StatsSource> source,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~vlksgpTwoGraphs() override;

    vlksgpGraph& LowerGraph() { return *lowerGraph_; }
    const vlksgpGraph& LowerGraph() const { return *lowerGraph_; }

    // --- Drawing ---
    // Draws the panel by load state into dc (nothing before the panel is ready).
    void Draw(wxDC& dc);
    // Draws into the off-screen picture and shows it.
    void Redraw() override;
    // The last off-screen picture (what the window shows), at the screen's
    // physical resolution: GetContentScaleFactor() times the client size, with
    // that scale factor.
    const wxBitmap& Picture() const { return picture_; }
    // message mode 2 shows a notice for about 3 s, 3 the message screen.
    void ShowMessage(const wxString& text, int mode);
    void InvalidateGraphs() override;
    // False while a graph is left out because it could not be laid out at the
    // panel's size (the other graph is shown alone).
    bool IsUpperPlaced() const { return upperPlaced_; }
    bool IsLowerPlaced() const { return lowerPlaced_; }

    // --- Pictures (the image export) ---
    // Whether both graphs can be laid out in a picture of this size.
    bool FitsInPicture(const wxSize& size);
    // Draws the panel into dc as it looks at dc's size. The window keeps its
    // view, layout, load state and message, and no notifications are posted.
    void DrawPicture(wxDC& dc);

    // --- View operations (graph mask: kUpperGraph, kLowerGraph) ---
    void ScrollGraphs(unsigned mask, unsigned directions);
    void ZoomOutGraphs(unsigned mask, unsigned axes);
    void ResetGraphs(unsigned mask, unsigned axes);
    void LockGraphs(unsigned mask, unsigned axes);
    void UnlockGraphs(unsigned mask, unsigned axes);

    // --- Mouse zoom ---
    void EnableMouseZoom(bool on);
    bool IsInPlotArea(const wxPoint& p);
    // Converts the rubber bands into zoom requests and applies them if they hold data.
    void ZoomToRectangle();
    bool IsDragging() const { return dragging_; }

    // Drawing every sample instead of each column's deciding points (same
    // picture; used to check just that).
    void SetCurveReduction(bool on) { drawOptionsReduce_ = on; }

  protected:
    std::vector<vlksgpGraph*> Graphs() override;
    void OnSamplesSwapped() override;

  private:
    class KeptView;
    void CreateControls();
    void ConfigurePens();
    void DrawGraphs(wxDC& dc);
    // Lays out the dirty graphs for dc's size, aligns them and computes the
    // shared time scale; false when no graph can be shown.
    bool LayOutGraphs(wxDC& dc);
    void DrawMessageScreen(wxDC& dc);
    void DrawLoadingScreen(wxDC& dc);
    void DrawNotice(wxDC& dc);
    void PrepareDrawing(wxDC& dc);
    bool PictureFits(const wxSize& clientSize) const;
    void MakePicture(const wxSize& clientSize);
    void ShowGaugesByState();
    void PostNotification(const wxEventType& type, int value);
    void SetMousePosition(const wxPoint& p);
    void UpdateZoomRectangle(const wxPoint& mouse);
    void ClearRubberBands();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnNoticeTimer(wxTimerEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    std::unique_ptr<vlksgpGraph> lowerGraph_;
    vlkAutoAnimatedGauge* bigGauge_ = nullptr;
    vlkAutoAnimatedGauge* smallGauge_ = nullptr;
    wxFont boldFont_;
    wxBitmap picture_;
    GraphDrawCache upperCache_;
    GraphDrawCache lowerCache_;
    bool drawOptionsReduce_ = true;
    bool upperPlaced_ = true;
    bool lowerPlaced_ = true;
    bool quiet_ = false;  // no notifications (drawing a picture)

    wxPoint dragStart_{0, 0};
    wxPoint dragEnd_{0, 0};
    bool dragging_ = false;
    bool mouseInPlot_ = false;
    vlksgpGraph* activeGraph_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class vlksgpLoopstats : public vlksgpTwoGraphs {
  public:
    // configFiles: the time service's configuration files that name the
    // statistics directory (the system's by default).
    vlksgpLoopstats(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                    const wxString& name = "Loopstats Statistics",
                    std::vector<std::string> configFiles = LoopstatsSource::DefaultConfigFiles());
};

class vlksgpVlkAdjtm : public vlksgpTwoGraphs {
  public:
    vlksgpVlkAdjtm(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                   const wxString& name = "VlkAdjtm Statistics");
};
