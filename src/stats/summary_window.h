// The summary of the visible range: a non-modal window beside the statistics
// page with a table of the numbers of both graphs (count, time span, mean, RMS,
// standard deviation, extremes, percentiles) and a Copy button that puts the
// table on the clipboard as text. It follows the view: whenever the samples in
// view change, it computes again.
//
// Millions of samples take longer than a frame to summarise (the percentiles
// need a copy of the values), so the numbers are computed on a worker thread
// from a copy made on the GUI thread: the worker never reads the sample store,
// which a re-read may replace at any time. A newer view cancels the older
// computation; results arrive through the event queue and are dropped when
// the window has gone or a newer computation was started.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "stats/summary.h"
#include "stats/two_graphs.h"

class wxButton;
class wxListCtrl;
class wxStaticText;

namespace statsids {
constexpr int kSummaryWindow = 10261;
constexpr int kSummaryTable = 10262;
constexpr int kSummaryCopy = 10263;
}  // namespace statsids

class vlksgpSummaryWindow : public wxDialog {
  public:
    vlksgpSummaryWindow(wxWindow* parent, vlksgpTwoGraphs* panel);
    ~vlksgpSummaryWindow() override;

    // Computes again if the samples in view differ from those summarised.
    // `drawn` false: the panel shows a message instead of graphs.
    void ViewMayHaveChanged(bool drawn = true);
    void Relabel();

    bool IsBusy() const { return busy_; }
    // The table as plain text (what Copy puts on the clipboard); empty while
    // nothing has been computed.
    wxString Text() const;
    wxListCtrl* Table() const { return table_; }
    wxButton* CopyButton() const { return copy_; }
    wxStaticText* StatusLabel() const { return status_; }
    // The numbers shown (none yet: samples 0).
    const summary::ViewSummary& Shown() const { return shown_; }

  private:
    struct ViewKey {
        const void* store = nullptr;
        const double* values = nullptr;
        std::size_t size = 0, first = 0, count = 0;
        std::int32_t tmin = 0, tmax = 0;
        bool operator==(const ViewKey& o) const;
    };
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void Start();
    void OnResult(unsigned generation, const summary::ViewSummary& result);
    void ShowTable();
    void ShowStatus();
    void JoinFinishedJobs(bool all);
    void OnCopy(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxWeakRef<vlksgpTwoGraphs> panel_;
    wxListCtrl* table_ = nullptr;
    wxButton* copy_ = nullptr;
    wxButton* close_ = nullptr;
    wxStaticText* status_ = nullptr;

    ViewKey key_;
    bool hasKey_ = false;
    bool busy_ = false;
    bool noData_ = false;
    unsigned generation_ = 0;
    summary::ViewSummary shown_;
    bool hasResult_ = false;
    std::vector<Job> jobs_;
    // Results check this before they touch the window.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
