/*
 * Keeps a dialog's table in step with the samples shown in the panel's upper graph.
 * ViewMayHaveChanged builds a key from the view and, only when it differs from the last one, Start
 * copies the values on the GUI thread and runs the summary on a worker thread. The worker posts
 * its result back through CallAfter, and OnResult shows it only if its generation is still the
 * newest. Starting a job cancels every older one, finished threads are joined along the way, and
 * the destructor cancels and joins all of them. ShowTable and Text build their rows from the same
 * shown summary and the two graphs' formats.
 */
#include "stats/summary_window.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "stats/two_graphs.h"
#include "stats/view_samples.h"
#include "ui/text.h"

namespace {

wxString Utf8(const std::string& s) {
    return wxString::FromUTF8(s.c_str());
}

std::string LocalTime(std::int64_t t) {
    return summary::LocalDateTimeText(t);
}

// One format per graph, upper first, which sets the order of the value columns after the label
// column.
std::vector<summary::ColumnFormat> FormatsOf(vlksgpTwoGraphs& panel) {
    std::vector<summary::ColumnFormat> formats;
    for (const vlksgpGraph* g : {&panel.UpperGraph(), &panel.LowerGraph()})
        formats.push_back({g->ValueScale().title, g->ValueScale().unitSet});
    return formats;
}

}  // namespace

// The store's address and the address of its first value column are compared as well as size and
// view limits. A re-read that replaces the arrays, or any change of the visible index or time
// range, therefore counts as a new view.
bool vlksgpSummaryWindow::ViewKey::operator==(const ViewKey& o) const {
    return store == o.store && values == o.values && size == o.size && first == o.first &&
           count == o.count && tmin == o.tmin && tmax == o.tmax;
}

vlksgpSummaryWindow::vlksgpSummaryWindow(wxWindow* parent, vlksgpTwoGraphs* panel)
    : wxDialog(parent, statsids::kSummaryWindow, "Summary", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      panel_(panel) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    table_ = new wxListCtrl(this, statsids::kSummaryTable, wxDefaultPosition, wxSize(520, 360),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    top->Add(table_, 1, wxGROW | wxALL, 5);
    status_ = new wxStaticText(this, wxID_STATIC, "SummaryStatus");
    top->Add(status_, 0, wxGROW | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    copy_ = new wxButton(this, statsids::kSummaryCopy, "Copy");
    buttons->Add(copy_, 0, wxALL, 3);
    close_ = new wxButton(this, wxID_CLOSE, "Close");
    buttons->Add(close_, 0, wxALL, 3);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CLOSE);

    copy_->Bind(wxEVT_BUTTON, &vlksgpSummaryWindow::OnCopy, this);
    close_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    Bind(wxEVT_CLOSE_WINDOW, &vlksgpSummaryWindow::OnClose, this);
    // Relabel sets the translated texts and builds the empty table. ViewMayHaveChanged(true) then
    // starts the first computation, or shows the no-data status.
    Relabel();
    ViewMayHaveChanged(true);
}

vlksgpSummaryWindow::~vlksgpSummaryWindow() {
    // The token is reset first, so a result still queued through CallAfter finds its weak pointer
    // expired and leaves the window alone. Then every job is cancelled and joined, running ones
    // included, so no worker outlives the window.
    alive_.reset();
    for (Job& job : jobs_)
        job.cancel->store(true);
    JoinFinishedJobs(true);
}

void vlksgpSummaryWindow::OnClose(wxCloseEvent&) {
    // Destroys the window on every close, which runs the destructor and with it the cancelling and
    // joining of the workers.
    Destroy();
}

// With all false, only threads whose worker has stored done are joined and erased, so the GUI
// thread does not wait for a running computation. With all true every thread is joined, blocking
// until each returns.
void vlksgpSummaryWindow::JoinFinishedJobs(bool all) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (all || it->done->load()) {
            if (it->thread.joinable())
                it->thread.join();
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

void vlksgpSummaryWindow::ViewMayHaveChanged(bool drawn) {
    if (!panel_)
        return;
    const vlksgpGraph& upper = panel_->UpperGraph();
    const ViewSamples view = SamplesInView(upper);
    if (!drawn || !view.store || !panel_->IsDataValid()) {
        // Nothing in view: whatever is being computed is of no use.
        for (Job& job : jobs_)
            job.cancel->store(true);
        // The new generation makes any result already in flight stale for OnResult. Clearing
        // hasKey_ makes the next drawn view start a computation even when its key equals the old
        // one.
        ++generation_;
        hasKey_ = false;
        busy_ = false;
        noData_ = true;
        hasResult_ = false;
        shown_ = summary::ViewSummary();
        ShowTable();
        ShowStatus();
        return;
    }
    ViewKey key;
    key.store = view.store;
    key.values = view.store->Values(0);
    key.size = view.store->Size();
    key.first = view.first;
    key.count = view.count;
    key.tmin = view.tmin;
    key.tmax = view.tmax;
    // Same key as the summary shown or being computed: repeated redraws of one view start no new
    // job.
    if (hasKey_ && key == key_)
        return;
    key_ = key;
    hasKey_ = true;
    noData_ = false;
    Start();
}

void vlksgpSummaryWindow::Start() {
    for (Job& job : jobs_)
        job.cancel->store(true);
    JoinFinishedJobs(false);
    // Each start takes a new generation number, and the worker carries it back so OnResult can
    // drop results of views that have been replaced since.
    const unsigned generation = ++generation_;
    busy_ = true;
    ShowStatus();

    // The copy is made here, before the thread exists, so the worker only reads its own vectors
    // and never the store that a re-read may swap.
    summary::SummaryInput input = summary::CollectInput(SamplesInView(panel_->UpperGraph()));
    Job job;
    // The flags are shared pointers, so the thread keeps them alive after its Job is erased from
    // jobs_ or the window is gone.
    job.cancel = std::make_shared<std::atomic<bool>>(false);
    job.done = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<int> alive = alive_;
    auto cancel = job.cancel;
    auto done = job.done;
    job.thread =
        std::thread([this, input = std::move(input), cancel, done, alive, generation]() mutable {
            const std::optional<summary::ViewSummary> result =
                summary::Summarize(std::move(input), cancel.get());
            // A cancelled run posts nothing. done is stored in every case, so JoinFinishedJobs can
            // later join this thread.
            if (result && !cancel->load()) {
                // Delivered on the GUI thread; `this` is only touched while the
                // window still holds its token.
                wxTheApp->CallAfter([this, alive, generation, r = *result]() {
                    if (alive.lock())
                        OnResult(generation, r);
                });
            }
            done->store(true);
        });
    jobs_.push_back(std::move(job));
}

void vlksgpSummaryWindow::OnResult(unsigned generation, const summary::ViewSummary& result) {
    // Reaps threads that have already finished. The thread that posted this result may not have
    // stored done yet; it is then joined on a later call.
    JoinFinishedJobs(false);
    if (generation != generation_)
        return;  // a newer view is being computed
    busy_ = false;
    shown_ = result;
    hasResult_ = true;
    ShowTable();
    ShowStatus();
}

void vlksgpSummaryWindow::Relabel() {
    SetTitle(Tr("Summary of the visible range", "Zusammenfassung des sichtbaren Bereichs"));
    copy_->SetLabel(Tr("Copy", "Kopieren"));
    close_->SetLabel(Tr("Close", "Schließen"));
    ShowTable();
    ShowStatus();
}

// The status stays empty while a result is shown. Copy is enabled only for a finished result with
// no newer computation pending.
void vlksgpSummaryWindow::ShowStatus() {
    wxString text;
    if (busy_)
        text = Tr("Computing…", "Wird berechnet…");
    else if (noData_)
        text = Tr("The graphs show no data.", "Die Graphen zeigen keine Daten.");
    status_->SetLabel(text);
    copy_->Enable(!busy_ && hasResult_);
    Layout();
}

void vlksgpSummaryWindow::ShowTable() {
    if (!panel_)
        return;
    // Freeze stops the list repainting while it is rebuilt. ClearAll removes columns and rows, so
    // the heads follow a language or unit change even when there is no result.
    table_->Freeze();
    table_->ClearAll();
    const std::vector<summary::ColumnFormat> formats = FormatsOf(*panel_);
    const std::vector<std::string> heads = summary::SummaryHeads(formats);
    for (std::size_t c = 0; c < heads.size(); ++c) {
        table_->AppendColumn(Utf8(heads[c]), c == 0 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT,
                             c == 0 ? 170 : 170);
    }
    if (hasResult_) {
        const std::vector<summary::SummaryRow> rows =
            summary::SummaryTable(shown_, formats, &LocalTime);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Each row's label goes into column 0 and its cells into columns 1 onward. Rows about
            // the times have one cell, which leaves the other columns blank.
            const long item = table_->InsertItem(static_cast<long>(r), Utf8(rows[r].label));
            for (std::size_t c = 0; c < rows[r].cells.size(); ++c)
                table_->SetItem(item, static_cast<int>(c + 1), Utf8(rows[r].cells[c]));
        }
    }
    table_->Thaw();
}

wxString vlksgpSummaryWindow::Text() const {
    if (!hasResult_ || !panel_)
        return wxString();
    const std::vector<summary::ColumnFormat> formats = FormatsOf(*panel_);
    // The clipboard text starts with the panel's kind and file path, then the aligned table.
    const wxString heading = wxString::Format("%s: %s\n", panel_->KindName(), panel_->GetPath());
    return heading + Utf8(summary::SummaryText(summary::SummaryHeads(formats),
                                               summary::SummaryTable(shown_, formats, &LocalTime)));
}

void vlksgpSummaryWindow::OnCopy(wxCommandEvent&) {
    const wxString text = Text();
    if (text.empty())
        return;
    // wxClipboardLocker opens the clipboard and closes it on leaving scope. If it cannot be
    // opened, nothing is copied and the status says so.
    wxClipboardLocker lock;
    if (!lock) {
        status_->SetLabel(Tr("The clipboard could not be opened.",
                             "Die Zwischenablage konnte nicht geöffnet werden."));
        return;
    }
    wxTheClipboard->SetData(new wxTextDataObject(text));
    // Flush asks the platform to keep the text available after the program exits, where that is
    // supported.
    wxTheClipboard->Flush();
    status_->SetLabel(Tr("Copied to the clipboard.", "In die Zwischenablage kopiert."));
}
