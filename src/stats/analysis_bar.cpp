/*
 * A row of three controls for one two-graph panel. The summary button opens a single summary
 * window or raises it, the checkbox turns outlier clipping of both value scales on or off, and the
 * export button writes the upper graph's samples in view to CSV. Attach binds to the panel's
 * view-changed and graphs-drawn events, and the handlers Skip them so the events travel on. panel_
 * and summary_ are weak references, so they read as null once those windows are destroyed.
 * Attaching a panel destroys any open summary window, because that window was created for the
 * previous panel.
 */
#include "stats/analysis_bar.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "stats/csv_export.h"
#include "stats/view_samples.h"
#include "ui/modal.h"
#include "ui/text.h"

vlksgpAnalysisBar::vlksgpAnalysisBar(wxWindow* parent) : wxPanel(parent, statsids::kAnalysisBar) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    summaryButton_ = new wxButton(this, statsids::kSummaryButton, "Summary...", wxDefaultPosition,
                                  wxDefaultSize, wxBU_EXACTFIT);
    row->Add(summaryButton_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    exportButton_ = new wxButton(this, statsids::kExportCsv, "Export CSV...", wxDefaultPosition,
                                 wxDefaultSize, wxBU_EXACTFIT);
    row->Add(exportButton_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    clip_ = new wxCheckBox(this, statsids::kClipOutliers, "Clip outliers");
    row->Add(clip_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    SetSizer(row);
    summaryButton_->Bind(wxEVT_BUTTON, &vlksgpAnalysisBar::OnSummary, this);
    exportButton_->Bind(wxEVT_BUTTON, &vlksgpAnalysisBar::OnExportCsv, this);
    clip_->Bind(wxEVT_CHECKBOX, &vlksgpAnalysisBar::OnClip, this);
    // Both buttons wait for a graphs-drawn event that carries 1, so nothing is summarised or
    // exported before the panel has drawn its data.
    summaryButton_->Enable(false);
    exportButton_->Enable(false);
    Relabel();
}

vlksgpAnalysisBar::~vlksgpAnalysisBar() {
    // Unbinding first keeps the panel from calling handlers of an object being destroyed.
    Detach();
    if (summary_)
        summary_->Destroy();
}

void vlksgpAnalysisBar::Detach() {
    if (!panel_)
        return;
    panel_->Unbind(VLKSGP_VIEW_CHANGED, &vlksgpAnalysisBar::OnViewChanged, this);
    panel_->Unbind(VLKSGP_GRAPHS_DRAWN, &vlksgpAnalysisBar::OnGraphsDrawn, this);
    panel_ = nullptr;
}

void vlksgpAnalysisBar::Attach(vlksgpTwoGraphs* panel, int kind) {
    // Detaching first means the handlers are never bound twice, even when the same panel is
    // attached again.
    Detach();
    if (summary_)
        summary_->Destroy();
    panel_ = panel;
    kind_ = kind;
    if (!panel)
        return;
    // The panel's notifications travel up to the control panel; these
    // handlers look at them on the way and let them go on.
    panel->Bind(VLKSGP_VIEW_CHANGED, &vlksgpAnalysisBar::OnViewChanged, this);
    panel->Bind(VLKSGP_GRAPHS_DRAWN, &vlksgpAnalysisBar::OnGraphsDrawn, this);
    // A new panel takes over the checkbox's current state, so clipping stays as the user left it
    // when the panel is replaced; nothing is redrawn here.
    for (vlksgpGraph* g : {&panel->UpperGraph(), &panel->LowerGraph()})
        g->ValueScale().clipOutliers = clip_->GetValue();
}

void vlksgpAnalysisBar::Relabel() {
    summaryButton_->SetLabel(Tr("Summary...", "Übersicht..."));
    summaryButton_->SetToolTip(
        Tr("Statistics of the samples in view", "Statistik der sichtbaren Messwerte"));
    exportButton_->SetLabel(Tr("Export CSV...", "CSV-Export..."));
    exportButton_->SetToolTip(Tr("Save the samples in view as a CSV file",
                                 "Die sichtbaren Messwerte als CSV-Datei speichern"));
    clip_->SetLabel(Tr("Clip outliers", "Ausreißer kappen"));
    clip_->SetToolTip(
        Tr("Scale each graph to the 1 to 99 percentile range of the samples in "
           "view; points beyond it are marked at the frame",
           "Jeden Graphen auf den Bereich der 1- bis 99-Perzentile der sichtbaren "
           "Messwerte skalieren; Punkte außerhalb werden am Rand markiert"));
    if (summary_)
        summary_->Relabel();
    Layout();
}

bool vlksgpAnalysisBar::IsClipping() const {
    return clip_->GetValue();
}

void vlksgpAnalysisBar::OnViewChanged(wxCommandEvent& event) {
    event.Skip();
    if (summary_)
        summary_->ViewMayHaveChanged(true);
}

void vlksgpAnalysisBar::OnGraphsDrawn(wxCommandEvent& event) {
    event.Skip();
    // Any value other than 1 counts as not drawn and disables both buttons.
    const bool drawn = event.GetInt() == 1;
    summaryButton_->Enable(drawn);
    exportButton_->Enable(drawn);
    // Also reached when new data arrived or the panel was resized: the key
    // check in the window keeps that from computing anything twice.
    if (summary_)
        summary_->ViewMayHaveChanged(drawn);
}

void vlksgpAnalysisBar::OnSummary(wxCommandEvent&) {
    if (!panel_)
        return;
    if (!summary_) {
        // Created once with the top-level window as parent; while the weak reference still points
        // at it, later clicks only show and raise the existing window.
        summary_ = new vlksgpSummaryWindow(wxGetTopLevelParent(this), panel_);
    }
    summary_->Show();
    summary_->Raise();
}

void vlksgpAnalysisBar::OnClip(wxCommandEvent&) {
    if (!panel_)
        return;
    const bool on = clip_->GetValue();
    for (vlksgpGraph* g : {&panel_->UpperGraph(), &panel_->LowerGraph()}) {
        g->ValueScale().clipOutliers = on;
        // Each scale gets the new setting and is flagged dirty before the graphs are invalidated
        // and reset, so the next draw works from the changed setting.
        g->ValueScale().dirty = true;
    }
    // Like auto scale: the value axes that are not locked go back to the
    // automatic view, which now is (or no longer is) the clipped one.
    panel_->InvalidateGraphs();
    panel_->ResetGraphs(kBothGraphs, kValueAxis);
    panel_->Redraw();
}

void vlksgpAnalysisBar::OnExportCsv(wxCommandEvent&) {
    if (!panel_ || !panel_->IsDataValid())
        return;
    ui::FileRequest request;
    request.parent = this;
    request.message =
        Tr("Export the visible range as CSV", "Sichtbaren Bereich als CSV exportieren");
    // The default file name is the panel's path with ".csv" added.
    request.defaultFile = panel_->GetPath() + ".csv";
    request.wildcard = wxString::Format("CSV %s (*.csv)|*.csv", Tr("Files", "Dateien"));
    request.defaultExtension = "csv";
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString target = ui::ChooseFile(request);
    // An empty answer means the user cancelled the dialog.
    if (target.empty())
        return;
    csvexport::Result result;
    {
        // The busy cursor is limited to the write, so it is gone before any error message appears.
        wxBusyCursor busy;
        // Only the upper graph's samples in view are written; ColumnsForKind picks the time
        // service log columns for kind 1 and the loop statistics columns otherwise.
        result = csvexport::WriteCsv(SamplesInView(panel_->UpperGraph()),
                                     csvexport::ColumnsForKind(kind_), ToFsPath(target));
    }
    // On failure WriteCsv has removed its temporary file, so a file already at the target is left
    // as it was.
    if (!result.ok) {
        ui::ShowMessage(
            this,
            wxString::Format(Tr("The file \"%s\" could not be written: %s\nNothing was changed.",
                                "Die Datei \"%s\" konnte nicht geschrieben werden: %s\nEs wurde "
                                "nichts verändert."),
                             target, wxString(result.error.c_str())),
            Tr("Statistics Error", "Statistics Fehler"), wxOK | wxICON_ERROR);
    }
}
