// The analyses of what a statistics page shows, beside its graphs: the summary
// of the visible range (a window that follows the view), the outlier clip of
// both value axes and the CSV export of the visible range. They are additions
// next to the page's own buttons and change none of them.
#pragma once

#include <wx/panel.h>
#include <wx/weakref.h>

#include "stats/summary_window.h"
#include "stats/two_graphs.h"

class wxButton;
class wxCheckBox;

namespace statsids {
constexpr int kAnalysisBar = 10260;
constexpr int kSummaryButton = 10264;
constexpr int kClipOutliers = 10265;
constexpr int kExportCsv = 10266;
}  // namespace statsids

class vlksgpAnalysisBar : public wxPanel {
  public:
    explicit vlksgpAnalysisBar(wxWindow* parent);
    ~vlksgpAnalysisBar() override;

    // The graph panel and kind (kStatsKindLoopstats / kStatsKindVlkAdjtm) the
    // analyses work on; a panel replaced later is attached again.
    void Attach(vlksgpTwoGraphs* panel, int kind);
    void Relabel();

    wxButton* SummaryButton() const { return summaryButton_; }
    wxCheckBox* ClipBox() const { return clip_; }
    wxButton* ExportButton() const { return exportButton_; }
    // The open summary window, or null.
    vlksgpSummaryWindow* SummaryWindow() const { return summary_; }
    bool IsClipping() const;

  private:
    void OnSummary(wxCommandEvent& event);
    void OnClip(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);
    void OnViewChanged(wxCommandEvent& event);
    void OnGraphsDrawn(wxCommandEvent& event);
    void Detach();

    wxButton* summaryButton_ = nullptr;
    wxCheckBox* clip_ = nullptr;
    wxButton* exportButton_ = nullptr;
    wxWeakRef<vlksgpTwoGraphs> panel_;
    int kind_ = 0;
    wxWeakRef<vlksgpSummaryWindow> summary_;
};
