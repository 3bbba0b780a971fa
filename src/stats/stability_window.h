// The stability window: Allan and modified Allan deviation (and the time
// deviation) of the time offsets in view of a statistics page, as a log-log
// plot and a table with the number of terms per point, exportable as CSV and
// PNG. The computation runs off the GUI thread on a copy of the samples, so a
// reload of the page's file while it runs changes nothing.
//
// The statistics page adds its button with AddStabilityButton() and relabels
// it with RelabelStabilityButton(); the rest lives here.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <wx/frame.h>

#include "stats/stability.h"
#include "stats/stability_plot.h"
#include "stats/view_samples.h"

class wxButton;
class wxListCtrl;
class wxPanel;
class wxSizer;
class wxStaticText;
class vlksgpTwoGraphsControl;

namespace statsids {
constexpr int kStabilityButton = 10252;  // on the statistics page
constexpr int kStabilityWindow = 10253;
constexpr int kStabilityPlot = 10254;
constexpr int kStabilityTable = 10255;
constexpr int kStabilityExportCsv = 10256;
constexpr int kStabilityExportPng = 10257;
constexpr int kStabilityInfo = 10258;
}  // namespace statsids

// Table columns of the window.
enum StabilityColumn {
    kColTau,
    kColAdev,
    kColAdevTerms,
    kColMdev,
    kColMdevTerms,
    kColTdev,
    kStabilityColumns
};

class vlksgpStabilityWindow : public wxFrame {
  public:
    // `view`: the samples to analyse (read here, on the GUI thread);
    // `secondsPerUnit`: the size of the offsets' unit in seconds; `fileName`:
    // the page's file, for the title and the export names.
    vlksgpStabilityWindow(wxWindow* parent, const ViewSamples& view, double secondsPerUnit,
                          const wxString& fileName);
    ~vlksgpStabilityWindow() override;

    bool IsComputing() const { return computing_; }
    stability::GridStatus Status() const { return status_; }
    const std::vector<stability::Point>& Points() const { return points_; }
    double Tau0() const { return tau0_; }
    std::size_t GridPoints() const { return gridPoints_; }
    std::size_t PlacedSamples() const { return placed_; }
    std::size_t SamplesInView() const { return samples_; }
    const StabilityPlotLayout& PlotLayout() const { return plotLayout_; }

    wxStaticText* Info() const { return info_; }
    wxListCtrl* Table() const { return table_; }
    wxPanel* Plot() const { return plot_; }
    wxButton* ExportCsvButton() const { return exportCsv_; }
    wxButton* ExportPngButton() const { return exportPng_; }

  private:
    struct Result {
        stability::GridStatus status = stability::GridStatus::kOk;
        double tau0 = 0;
        std::size_t gridPoints = 0, placed = 0, merged = 0;
        std::vector<stability::Point> points;
    };

    void CreateControls();
    void Start(std::vector<double> times, std::vector<double> offsets);
    void OnResult(const Result& result);
    void ShowInfo();
    void FillTable();
    StabilityPlotTexts PlotTexts() const;

    void OnPaintPlot(wxPaintEvent& event);
    void OnExportCsv(wxCommandEvent& event);
    void OnExportPng(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxString fileName_;
    std::size_t samples_ = 0;
    std::int32_t firstTime_ = 0, lastTime_ = 0;

    bool computing_ = false;
    stability::GridStatus status_ = stability::GridStatus::kOk;
    double tau0_ = 0;
    std::size_t gridPoints_ = 0, placed_ = 0, merged_ = 0;
    std::vector<stability::Point> points_;
    StabilityPlotLayout plotLayout_;

    std::shared_ptr<std::atomic<bool>> cancel_;
    std::thread worker_;

    wxStaticText* info_ = nullptr;
    wxPanel* plot_ = nullptr;
    wxListCtrl* table_ = nullptr;
    wxButton* exportCsv_ = nullptr;
    wxButton* exportPng_ = nullptr;
};

// Opens a stability window for the samples in view of the page's upper graph
// (the time offsets).
vlksgpStabilityWindow* OpenStabilityWindow(vlksgpTwoGraphsControl& page);

// The page's "Stability..." button: created in `parent`, added to `sizer`,
// enabled while the page shows graphs, opening the window on a click.
wxButton* AddStabilityButton(vlksgpTwoGraphsControl& page, wxSizer* sizer);
void RelabelStabilityButton(vlksgpTwoGraphsControl& page);
