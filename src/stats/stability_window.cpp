/*
 * Runs the stability analysis for the samples a statistics page shows and presents it in a frame
 * of its own. The constructor copies times and offsets out of the page's view and builds the info
 * line, plot panel, table and buttons. Start then hands the copies to a worker thread, which puts
 * them on the grid and computes the octave points. The result comes back through CallAfter to
 * OnResult, which stores it in members. ShowInfo, FillTable, the paint handler and the CSV and PNG
 * exports later read those members. The free functions at the end add the page button that opens
 * the window and set its texts again.
 */
#include "stats/stability_window.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "lang/language.h"
#include "stats/graph_control.h"
#include "stats/graph_model.h"
#include "stats/sgp_base.h"
#include "stats/sources.h"
#include "stats/two_graphs.h"
#include "ui/modal.h"
#include "ui/text.h"

namespace {

wxString StatusText(stability::GridStatus status) {
    switch (status) {
        // kOk has no message; the function returns an empty string for it.
        case stability::GridStatus::kOk:
            break;
        case stability::GridStatus::kTooFewSamples:
            return Tr("Too few samples in view: at least three are needed.",
                      "Zu wenige Werte in der Ansicht: mindestens drei sind nötig.");
        case stability::GridStatus::kNoInterval:
            return Tr("All samples in view have the same time.",
                      "Alle Werte in der Ansicht haben dieselbe Zeit.");
        case stability::GridStatus::kTooSparse:
            return Tr(
                "The samples in view are spread too thinly over time for one sampling "
                "interval; zoom in.",
                "Die Werte in der Ansicht sind zeitlich zu weit verstreut für ein "
                "gemeinsames Abtastintervall; bitte hineinzoomen.");
    }
    return {};
}

// Date and time of a UTC second in the user's date format.
wxString TimeText(std::int32_t t) {
    const std::time_t tt = t;
    std::tm tm{};
    // gmtime_r fills tm in UTC into the local struct; its year and month fields are offsets,
    // corrected below.
    gmtime_r(&tt, &tm);
    char clock[16];
    const char sep = Lang().timeSeparator;
    std::snprintf(clock, sizeof clock, "%02d%c%02d%c%02d", tm.tm_hour, sep, tm.tm_min, sep,
                  tm.tm_sec);
    // Example: t = 0 gives day 1, month 1, year 1970 and, with ':' as separator, 00:00:00.
    return wxString::FromUTF8(DateText(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900)) + " " + clock;
}

wxString Number(double v) {
    // NaN shows as an en dash, other values in exponent form with four decimals, such as
    // 1.2346e-09.
    return std::isnan(v) ? wxString::FromUTF8("–") : wxString::Format("%.4e", v);
}

wxString Seconds(double v) {
    // %g gives up to six significant digits without trailing zeros: 1, 0.5 or 3.2768e+06.
    return wxString::Format("%g", v);
}

// A name for an export next to the page's file: "loopstats.20240101-stability.csv".
wxString ExportName(const wxString& fileName, const char* ext) {
    // An empty page name gives "stability.csv".
    const wxString base = fileName.empty() ? wxString("stability") : fileName + "-stability";
    return base + "." + ext;
}

// Writes the whole text or reports that it could not.
bool WriteFile(const wxString& path, const std::string& text) {
    // "wb" writes the bytes unchanged, so the CSV keeps its '\n' line ends on every platform.
    std::FILE* f = std::fopen(ToFsPath(path).c_str(), "wb");
    if (!f)
        return false;
    // The fwrite count shows a short write; the fclose result is checked as well, since buffered
    // data is flushed there.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written;
}

void ReportWriteError(wxWindow* parent, const wxString& path) {
    ui::ShowMessage(parent,
                    wxString::Format(Tr("The file %s could not be written.",
                                        "Die Datei %s konnte nicht geschrieben werden."),
                                     path),
                    Tr("Statistics Error", "Statistics Fehler"), wxOK | wxICON_ERROR);
}

wxString WindowTitle(const wxString& fileName) {
    wxString title = Tr("Stability of the time offsets", "Stabilität der Zeitabweichungen");
    if (!fileName.empty())
        title += wxString::FromUTF8(" – ") + fileName;
    return title;
}

}  // namespace

vlksgpStabilityWindow::vlksgpStabilityWindow(wxWindow* parent, const ViewSamples& view,
                                             double secondsPerUnit, const wxString& fileName)
    : wxFrame(parent, statsids::kStabilityWindow, WindowTitle(fileName), wxDefaultPosition,
              wxSize(780, 680), wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL,
              "StabilityWindow"),
      fileName_(fileName) {
    // The copy is taken here, on the GUI thread, while the page's samples are
    // sure to be alive; the worker never sees the page.
    std::vector<double> times, offsets;
    times.reserve(view.count);
    offsets.reserve(view.count);
    bool first = true;
    // ForEach passes the store index of each sample in view; only column 0 of the store is read,
    // scaled to seconds.
    view.ForEach([&](std::size_t i) {
        const std::int32_t t = view.store->Time(i);
        times.push_back(static_cast<double>(t));
        offsets.push_back(view.store->Value(0, i) * secondsPerUnit);
        // The first sample seeds both bounds and later ones widen them, so times in any order give
        // the true span.
        firstTime_ = first ? t : std::min(firstTime_, t);
        lastTime_ = first ? t : std::max(lastTime_, t);
        first = false;
    });
    // Counts every sample in view, including those with non-finite offsets that the grid later
    // skips.
    samples_ = times.size();
    // The controls must exist before Start, which disables the export buttons and writes the info
    // line.
    CreateControls();
    Start(std::move(times), std::move(offsets));
    CentreOnParent();
}

vlksgpStabilityWindow::~vlksgpStabilityWindow() {
    // Tells Octaves to stop at its next point and the worker to post nothing; the join then waits
    // for it to end.
    if (cancel_)
        cancel_->store(true);
    if (worker_.joinable())
        worker_.join();
}

void vlksgpStabilityWindow::CreateControls() {
    auto* panel = new wxPanel(this, wxID_ANY);
    auto* top = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(top);

    // The third argument is only the initial label; ShowInfo replaces it before the window is
    // shown.
    info_ = new wxStaticText(panel, statsids::kStabilityInfo, "StabilityInfo");
    top->Add(info_, 0, wxGROW | wxALL, 6);

    plot_ = new wxPanel(panel, statsids::kStabilityPlot, wxDefaultPosition, wxSize(560, 320),
                        wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE);
    // wxBG_STYLE_PAINT is what wxAutoBufferedPaintDC in OnPaintPlot needs, and it stops the
    // background from being erased first.
    plot_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    plot_->Bind(wxEVT_PAINT, &vlksgpStabilityWindow::OnPaintPlot, this);
    // The plot takes three shares of spare height to the table's one.
    top->Add(plot_, 3, wxGROW | wxLEFT | wxRIGHT, 6);

    table_ = new wxListCtrl(panel, statsids::kStabilityTable, wxDefaultPosition, wxSize(-1, 170),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    const struct {
        const char* en;
        const char* de;
        int width;
    } columns[kStabilityColumns] = {
        {"τ [s]", "τ [s]", 90},
        {"ADEV", "ADEV", 110},
        {"ADEV terms", "ADEV-Terme", 100},
        {"MDEV", "MDEV", 110},
        {"MDEV terms", "MDEV-Terme", 100},
        {"TDEV [s]", "TDEV [s]", 110},
    };
    // τ is left-aligned and numbers right-aligned; the column order must match the kCol constants
    // used in FillTable.
    for (int c = 0; c < kStabilityColumns; ++c)
        table_->AppendColumn(Tr(columns[c].en, columns[c].de),
                             c == kColTau ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT,
                             columns[c].width);
    top->Add(table_, 1, wxGROW | wxALL, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    exportCsv_ = new wxButton(panel, statsids::kStabilityExportCsv,
                              Tr("Export CSV...", "CSV exportieren..."));
    exportPng_ = new wxButton(panel, statsids::kStabilityExportPng,
                              Tr("Export PNG...", "PNG exportieren..."));
    auto* close = new wxButton(panel, wxID_CLOSE, Tr("Close", "Schließen"));
    buttons->Add(exportCsv_, 0, wxALL, 4);
    buttons->Add(exportPng_, 0, wxALL, 4);
    buttons->AddStretchSpacer(1);
    buttons->Add(close, 0, wxALL, 4);
    top->Add(buttons, 0, wxGROW | wxALL, 2);

    exportCsv_->Bind(wxEVT_BUTTON, &vlksgpStabilityWindow::OnExportCsv, this);
    exportPng_->Bind(wxEVT_BUTTON, &vlksgpStabilityWindow::OnExportPng, this);
    close->Bind(wxEVT_BUTTON, &vlksgpStabilityWindow::OnCloseButton, this);
    // The char hook sees Escape before the child controls, so it closes the window wherever the
    // focus is.
    Bind(wxEVT_CHAR_HOOK, &vlksgpStabilityWindow::OnCharHook, this);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxGROW);
    SetSizer(frameSizer);
    SetMinSize(wxSize(520, 480));
}

// A std::thread assigned over a joinable one terminates the program, so worker_ must be empty
// here; the constructor is the only caller shown.
void vlksgpStabilityWindow::Start(std::vector<double> times, std::vector<double> offsets) {
    // Export stays off until a result with points arrives.
    computing_ = true;
    exportCsv_->Enable(false);
    exportPng_->Enable(false);
    ShowInfo();
    // A new flag per run; the worker holds its own shared reference to it.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto cancel = cancel_;
    // At 5 M samples the octaves take a good part of a second: off the GUI
    // thread, with the result handed back through the event queue. The
    // destructor cancels and joins, so no result reaches a destroyed window.
    worker_ = std::thread(
        [this, cancel, times = std::move(times), offsets = std::move(offsets)]() mutable {
            Result result;
            stability::PhaseGrid grid;
            result.status = stability::PlaceOnGrid(times, offsets, grid);
            // Swapping with empty vectors frees the copies before Analysis allocates its own
            // arrays.
            std::vector<double>().swap(times);
            std::vector<double>().swap(offsets);
            if (result.status == stability::GridStatus::kOk) {
                result.tau0 = grid.tau0;
                result.placed = grid.placed;
                result.merged = grid.merged;
                result.gridPoints = grid.x.size();
                // The grid is moved in because Analysis keeps it; result already holds the figures
                // it needs from it.
                const stability::Analysis analysis(std::move(grid));
                // Cancellation is polled between octaves; a cancelled run keeps the points
                // computed so far but posts nothing.
                result.points = analysis.Octaves([&cancel] { return cancel->load(); });
            }
            if (!cancel->load())
                CallAfter([this, result = std::move(result)] { OnResult(result); });
        });
}

void vlksgpStabilityWindow::OnResult(const Result& result) {
    // The worker posted this call as its last step, so the join only waits for it to finish
    // returning.
    if (worker_.joinable())
        worker_.join();
    computing_ = false;
    status_ = result.status;
    tau0_ = result.tau0;
    placed_ = result.placed;
    merged_ = result.merged;
    gridPoints_ = result.gridPoints;
    // points_ gets a copy; the later readers use only the members.
    points_ = result.points;
    // Export needs at least one point; a failed status leaves points_ empty.
    const bool any = !points_.empty();
    exportCsv_->Enable(any);
    exportPng_->Enable(any);
    ShowInfo();
    FillTable();
    // Refresh repaints the plot from the new points_.
    plot_->Refresh();
}

void vlksgpStabilityWindow::ShowInfo() {
    wxString text;
    if (computing_) {
        text = wxString::Format(Tr("%zu samples in view, %s – %s UTC. Computing…",
                                   "%zu Werte in der Ansicht, %s – %s UTC. Wird berechnet…"),
                                samples_, TimeText(firstTime_), TimeText(lastTime_));
    } else if (status_ != stability::GridStatus::kOk) {
        text = StatusText(status_);
    } else {
        // Grid points without a placed sample are the gaps; merged samples share a placed point
        // and add no point of their own.
        text = wxString::Format(
            Tr("%zu samples in view, %s – %s UTC; τ0 = %s s; %zu of %zu grid points empty (gaps).",
               "%zu Werte in der Ansicht, %s – %s UTC; τ0 = %s s; %zu von %zu Rasterpunkten leer "
               "(Lücken)."),
            samples_, TimeText(firstTime_), TimeText(lastTime_), Seconds(tau0_),
            gridPoints_ - placed_, gridPoints_);
        if (merged_ > 0)
            text += " " + wxString::Format(Tr("%zu samples met a closer one on their grid point "
                                              "and were left out.",
                                              "%zu Werte trafen auf ihrem Rasterpunkt einen "
                                              "näheren und wurden ausgelassen."),
                                           merged_);
    }
    info_->SetLabel(text);
    // Wraps to the client width less 20 px, at least 200 px, then lays out again, since the
    // label's height may change.
    info_->Wrap(std::max(200, GetClientSize().x - 20));
    Layout();
}

void vlksgpStabilityWindow::FillTable() {
    table_->DeleteAllItems();
    long row = 0;
    for (const stability::Point& p : points_) {
        // Rows follow points_ in increasing tau; NaN values show as a dash through Number.
        const long item = table_->InsertItem(row, Seconds(p.tau));
        table_->SetItem(item, kColAdev, Number(p.adev));
        table_->SetItem(item, kColAdevTerms, wxString::Format("%zu", p.adevTerms));
        table_->SetItem(item, kColMdev, Number(p.mdev));
        table_->SetItem(item, kColMdevTerms, wxString::Format("%zu", p.mdevTerms));
        table_->SetItem(item, kColTdev, Number(p.tdev));
        ++row;
    }
}

StabilityPlotTexts vlksgpStabilityWindow::PlotTexts() const {
    StabilityPlotTexts t;
    t.adev = Tr("Allan deviation (overlapping)", "Allan-Abweichung (überlappend)");
    t.mdev = Tr("Modified Allan deviation", "Modifizierte Allan-Abweichung");
    t.xTitle = Tr("Averaging time τ [s]", "Mittelungszeit τ [s]");
    t.yTitle = wxString::FromUTF8("σ(τ)");
    t.terms = Tr("Numbers beside the points: terms", "Zahlen an den Punkten: Anzahl der Terme");
    // The picture names what it shows, also when exported.
    t.title = wxString::Format(Tr("%s: %zu samples, %s – %s UTC", "%s: %zu Werte, %s – %s UTC"),
                               fileName_, samples_, TimeText(firstTime_), TimeText(lastTime_));
    // The note shows only when DrawStabilityPlot finds no data, and it names why: still computing,
    // a grid failure, or every term spanning a gap.
    if (computing_)
        t.note = Tr("Computing…", "Wird berechnet…");
    else if (status_ != stability::GridStatus::kOk)
        t.note = StatusText(status_);
    else
        t.note = Tr("No averaging time has a term: every one spans a gap.",
                    "Keine Mittelungszeit hat einen Term: jeder überspannt eine Lücke.");
    return t;
}

void vlksgpStabilityWindow::OnPaintPlot(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(plot_);
    dc.SetFont(plot_->GetFont());
    // The same drawing routine serves the PNG export; the returned layout is stored in plotLayout_
    // after each paint.
    plotLayout_ = DrawStabilityPlot(dc, plot_->GetClientSize(), points_, PlotTexts());
}

void vlksgpStabilityWindow::OnExportCsv(wxCommandEvent&) {
    ui::FileRequest request;
    request.parent = this;
    request.message = Tr("Choose a file name", "Wählen Sie einen Dateinamen aus");
    request.defaultFile = ExportName(fileName_, "csv");
    request.wildcard = wxString::Format("CSV %s (*.csv)|*.csv", Tr("Files", "Dateien"));
    request.defaultExtension = "csv";
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString target = ui::ChooseFile(request);
    // An empty target ends the export without writing anything.
    if (target.empty())
        return;
    if (!WriteFile(target, stability::PointsCsv(points_)))
        ReportWriteError(this, target);
}

void vlksgpStabilityWindow::OnExportPng(wxCommandEvent&) {
    ui::FileRequest request;
    request.parent = this;
    request.message = Tr("Choose a file name", "Wählen Sie einen Dateinamen aus");
    request.defaultFile = ExportName(fileName_, "png");
    request.wildcard = wxString::Format("PNG %s (*.png)|*.png", Tr("Files", "Dateien"));
    request.defaultExtension = "png";
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString target = ui::ChooseFile(request);
    if (target.empty())
        return;
    // The picture as the window shows it, at the plot's size.
    const wxSize size = plot_->GetClientSize();
    // A minimised or tiny plot still gives a picture of at least 200 x 150 at 24 bits per pixel.
    wxBitmap picture(std::max(size.x, 200), std::max(size.y, 150), 24);
    {
        wxMemoryDC dc(picture);
        dc.SetFont(plot_->GetFont());
        DrawStabilityPlot(dc, picture.GetSize(), points_, PlotTexts());
    }
    // The memory DC's scope has ended above, so the bitmap is no longer selected into it when
    // saved.
    if (!picture.SaveFile(target, wxBITMAP_TYPE_PNG))
        ReportWriteError(this, target);
}

void vlksgpStabilityWindow::OnCloseButton(wxCommandEvent&) {
    Close();
}

void vlksgpStabilityWindow::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    // Skip passes every other key on to normal handling.
    event.Skip();
}

// ---------------------------------------------------------------- the page's button

vlksgpStabilityWindow* OpenStabilityWindow(vlksgpTwoGraphsControl& page) {
    vlksgpTwoGraphs* panel = page.GraphPanel();
    // Without a graph panel no window opens, and the caller gets null.
    if (!panel)
        return nullptr;
    // The upper graph holds the time offsets in its source's unit (milliseconds
    // for both kinds of files); the unit table names its size in seconds.
    const double secondsPerUnit = panel->Source().MakeUnitSet(0).Current().factor;
    // Only the name without directories goes into the titles and export names.
    const wxString name = wxFileName(panel->GetPath()).GetFullName();
    // The page is the parent, so the frame floats on it; each call opens a new window over the
    // current view.
    auto* window =
        new vlksgpStabilityWindow(&page, SamplesInView(panel->UpperGraph()), secondsPerUnit, name);
    window->Show();
    window->Raise();
    return window;
}

wxButton* AddStabilityButton(vlksgpTwoGraphsControl& page, wxSizer* sizer) {
    auto* button =
        new wxButton(&page, statsids::kStabilityButton, Tr("Stability...", "Stabilität..."),
                     wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    button->SetToolTip(Tr("Allan deviation of the time offsets in view",
                          "Allan-Abweichung der Zeitabweichungen in der Ansicht"));
    // Starts disabled; the graphs-drawn notification below enables it.
    button->Enable(false);
    sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    button->Bind(wxEVT_BUTTON, [&page](wxCommandEvent&) { OpenStabilityWindow(page); });
    // Enabled like the picture export: while the page shows graphs. Skip() lets
    // the page's own handler see the notification too.
    page.Bind(
        VLKSGP_GRAPHS_DRAWN,
        [button](wxCommandEvent& event) {
            // An int of 1 enables the button, and any other value disables it.
            button->Enable(event.GetInt() == 1);
            event.Skip();
        },
        statsids::kGraphPanel);
    return button;
}

void RelabelStabilityButton(vlksgpTwoGraphsControl& page) {
    // Finds the button by its id; nothing happens when the page has none.
    auto* button = dynamic_cast<wxButton*>(page.FindWindow(statsids::kStabilityButton));
    if (!button)
        return;
    // Sets both texts again through Tr, so they follow the language in effect at this call.
    button->SetLabel(Tr("Stability...", "Stabilität..."));
    button->SetToolTip(Tr("Allan deviation of the time offsets in view",
                          "Allan-Abweichung der Zeitabweichungen in der Ansicht"));
}
