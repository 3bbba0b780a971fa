/*
 * Builds one statistics page from wx controls and connects it to a graph panel that is linked
 * later. CreateControls lays out the rows and registers each bitmap button in buttons_, and
 * Relabel, the enable logic and the handlers all reach the buttons through Button(). SetGraphPanel
 * swaps the placeholder for the real panel, fills the source list and loads a first file. Clicks
 * go through the event table to handlers that act on graphPanel_. The panel's VLKSGP_VIEW_CHANGED
 * and VLKSGP_GRAPHS_DRAWN notifications flow back to recompute which buttons are enabled.
 */
#include "stats/graph_control.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "images.h"
#include "stats/stability_window.h"
#include "stats/analysis_bar.h"
#include "stats/two_graphs.h"
#include "stats/two_graphs_view.h"
#include "ui/text.h"

namespace {

constexpr const char kOpenImage[] = "../../vlklib/graphics/22/open.png";
// The lock button swaps between these two images in SetLockLook, according to locked_.
constexpr const char kLockImage[] = "../../vlklib/graphics/16/lock.png";
constexpr const char kUnlockImage[] = "../../vlklib/graphics/16/unlock.png";

// English and German text of one tooltip; Relabel picks between them with Tr.
struct ButtonText {
    int id;
    const char* en;
    const char* de;
};

// Tooltips of the buttons whose text never depends on state.
constexpr ButtonText kTooltips[] = {
    {statsids::kUpperUp, "Scroll up", "Hoch scrollen"},
    {statsids::kUpperAutoScale, "Auto scale", "Automatisch skalieren"},
    {statsids::kUpperZoomOut, "Zoom Out", "Herauszoomen"},
    {statsids::kUpperDown, "Scroll down", "Runter scrollen"},
    {statsids::kLowerUp, "Scroll up", "Hoch scrollen"},
    {statsids::kLowerAutoScale, "Auto scale", "Automatisch skalieren"},
    {statsids::kLowerZoomOut, "Zoom Out", "Herauszoomen"},
    {statsids::kLowerDown, "Scroll down", "Runter scrollen"},
    {statsids::kSaveImage, "Save as an image", "Als Bild speichern"},
    {statsids::kReload, "Reload", "Erneut laden"},
    {statsids::kEarlier, "Scroll left", "Nach links scrollen"},
    {statsids::kTimeAutoScale, "Auto scale", "Automatisch skalieren"},
    {statsids::kTimeZoomOut, "Zoom Out", "Herauszoomen"},
    {statsids::kLater, "Scroll right", "Nach rechts scrollen"},
    {statsids::kZoomAll, "Zoom All", "Vollansicht"},
};

// What each view button does to the graph panel.
struct ViewAction {
    int id;
    // Selects which graph panel method OnViewButton calls: ScrollGraphs, ResetGraphs or
    // ZoomOutGraphs.
    enum { Scroll, Reset, ZoomOut } op;
    // Graph selection passed through to the panel: the upper graph, the lower graph or both.
    unsigned mask;
    unsigned arg;  // directions or axes
};

// Each view button id appears once, so OnViewButton acts on the first match only. Zoom All resets
// both axes of both graphs, while Time Auto Scale resets only the time axis.
constexpr ViewAction kViewActions[] = {
    {statsids::kUpperUp, ViewAction::Scroll, kUpperGraph, graphview::kUp},
    {statsids::kUpperDown, ViewAction::Scroll, kUpperGraph, graphview::kDown},
    {statsids::kUpperAutoScale, ViewAction::Reset, kUpperGraph, kValueAxis},
    {statsids::kUpperZoomOut, ViewAction::ZoomOut, kUpperGraph, kValueAxis},
    {statsids::kLowerUp, ViewAction::Scroll, kLowerGraph, graphview::kUp},
    {statsids::kLowerDown, ViewAction::Scroll, kLowerGraph, graphview::kDown},
    {statsids::kLowerAutoScale, ViewAction::Reset, kLowerGraph, kValueAxis},
    {statsids::kLowerZoomOut, ViewAction::ZoomOut, kLowerGraph, kValueAxis},
    {statsids::kEarlier, ViewAction::Scroll, kBothGraphs, graphview::kEarlier},
    {statsids::kLater, ViewAction::Scroll, kBothGraphs, graphview::kLater},
    {statsids::kTimeAutoScale, ViewAction::Reset, kBothGraphs, kTimeAxis},
    {statsids::kTimeZoomOut, ViewAction::ZoomOut, kBothGraphs, kTimeAxis},
    {statsids::kZoomAll, ViewAction::Reset, kBothGraphs, kTimeAxis | kValueAxis},
};

wxBitmapBundle NamedBitmap(const char* name) {
    return GetNamedBitmap(name);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(vlksgpTwoGraphsControl, wxPanel)
    EVT_CHOICE(statsids::kSourceChoice, vlksgpTwoGraphsControl::OnSourceSelected)
    EVT_CHOICE(statsids::kFileChoice, vlksgpTwoGraphsControl::OnFileSelected)
    EVT_BUTTON(statsids::kOpenButton, vlksgpTwoGraphsControl::OnOpenFile)
    EVT_BUTTON(statsids::kUpperUp, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kUpperAutoScale, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kUpperZoomOut, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kUpperDown, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kLowerUp, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kLowerAutoScale, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kLowerZoomOut, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kLowerDown, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kSaveImage, vlksgpTwoGraphsControl::OnSaveImage)
    EVT_BUTTON(statsids::kReload, vlksgpTwoGraphsControl::OnReload)
    EVT_BUTTON(statsids::kEarlier, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kTimeAutoScale, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kTimeZoomOut, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kLater, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kZoomAll, vlksgpTwoGraphsControl::OnViewButton)
    EVT_BUTTON(statsids::kLock, vlksgpTwoGraphsControl::OnToggleLock)
    EVT_COMMAND(statsids::kGraphPanel, VLKSGP_VIEW_CHANGED, vlksgpTwoGraphsControl::OnViewChanged)
    EVT_COMMAND(statsids::kGraphPanel, VLKSGP_GRAPHS_DRAWN, vlksgpTwoGraphsControl::OnGraphsDrawn)
wxEND_EVENT_TABLE()
// clang-format on

vlksgpTwoGraphsControl::vlksgpTwoGraphsControl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel") {
    // wxToolTip::Enable acts on the whole application; the tooltips set by Relabel and SetLockLook
    // only show while it is on.
    wxToolTip::Enable(true);
    // CreateControls must come first, because Relabel reaches every button through Button(), whose
    // map lookup throws for an id not added yet.
    CreateControls();
    Relabel();
}

vlksgpTwoGraphsControl::~vlksgpTwoGraphsControl() = default;

// Registering the button in buttons_ is what makes it reachable through Button(). The returned
// pointer lets a caller keep it or disable it at once.
wxBitmapButton* vlksgpTwoGraphsControl::AddButton(wxWindow* parent, wxSizer* sizer, int id,
                                                  const char* image, bool autoDraw) {
    // With autoDraw the button gets wxBU_AUTODRAW; otherwise it is drawn without a border.
    auto* button = new wxBitmapButton(parent, id, NamedBitmap(image), wxDefaultPosition,
                                      wxDefaultSize, autoDraw ? wxBU_AUTODRAW : wxBORDER_NONE);
    sizer->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    buttons_[id] = button;
    return button;
}

void vlksgpTwoGraphsControl::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    topRow_ = new wxBoxSizer(wxHORIZONTAL);
    top->Add(topRow_, 0, wxGROW | wxALL, 2);
    // Placeholder text; Relabel replaces it in the current language right after construction.
    fileLabel_ = new wxStaticText(this, statsids::kFileLabel, "Select a file:");
    fileLabel_->SetForegroundColour(wxColour(0, 0, 255));
    topRow_->Add(fileLabel_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sourceChoice_ = new wxChoice(this, statsids::kSourceChoice);
    // Index 0 is the history entry; HistoryShown treats any selection at or below 0 as history.
    // SetGraphPanel rebuilds this list.
    sourceChoice_->Append("History");
    sourceChoice_->SetSelection(0);
    topRow_->Add(sourceChoice_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fileChoice_ = new wxChoice(this, statsids::kFileChoice);
    topRow_->Add(fileChoice_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    openButton_ = AddButton(this, topRow_, statsids::kOpenButton, kOpenImage, false);

    middleRow_ = new wxBoxSizer(wxHORIZONTAL);
    top->Add(middleRow_, 1, wxGROW | wxALL, 0);
    // Holds the graph's place in the middle row until SetGraphPanel detaches and destroys it.
    placeholder_ = new wxPanel(this, statsids::kGraphPanel);
    placeholder_->SetBackgroundColour(*wxWHITE);
    middleRow_->Add(placeholder_, 1, wxGROW | wxALL, 4);
    auto* column = new wxBoxSizer(wxVERTICAL);
    middleRow_->Add(column, 0, wxGROW | wxALL, 0);
    // One row per graph. Column i of a row pairs with images[i].
    const int groups[2][4] = {{statsids::kUpperUp, statsids::kUpperAutoScale,
                               statsids::kUpperZoomOut, statsids::kUpperDown},
                              {statsids::kLowerUp, statsids::kLowerAutoScale,
                               statsids::kLowerZoomOut, statsids::kLowerDown}};
    const char* images[4] = {
        "../../vlklib/graphics/16/up.png", "../../vlklib/graphics/16/fit-vertical.png",
        "../../vlklib/graphics/16/zoom_out.png", "../../vlklib/graphics/16/down.png"};
    // Four buttons one above the other are taller than a graph at the window's
    // opening and smallest size; two by two (up over down, auto scale over zoom
    // out) they fit beside their graph.
    for (const auto& group : groups) {
        auto* groupSizer = new wxBoxSizer(wxVERTICAL);
        column->Add(groupSizer, 1, wxGROW | wxALL, 0);
        groupSizer->AddStretchSpacer(1);
        // The two stretch spacers around this 2 by 2 grid centre it vertically within its graph's
        // half of the column.
        auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
        groupSizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL);
        // The flex grid fills row by row, so the order 0, 1, 3, 2 puts up and auto scale on the
        // first row and down and zoom out below them.
        for (int i : {0, 1, 3, 2})
            AddButton(this, grid, group[i], images[i], false);
        groupSizer->AddStretchSpacer(1);
    }

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottom, 0, wxGROW | wxALL, 2);
    auto* fileGroup = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(fileGroup, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    AddButton(this, fileGroup, statsids::kSaveImage, "../../vlklib/graphics/16/save.png", true);
    AddButton(this, fileGroup, statsids::kReload, "../../vlklib/graphics/16/restore.png", true);
    AddStabilityButton(*this, fileGroup);
    // The analyses sit beside the file buttons: a row of their own would take
    // its height from the graphs.
    analysis_ = new vlksgpAnalysisBar(this);
    fileGroup->Add(analysis_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    auto* timeGroup = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(timeGroup, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    timeGroup->AddStretchSpacer(1);
    AddButton(this, timeGroup, statsids::kEarlier, "../../vlklib/graphics/16/leftarrow.png", true);
    AddButton(this, timeGroup, statsids::kTimeAutoScale,
              "../../vlklib/graphics/16/fit-horizontal.png", true);
    AddButton(this, timeGroup, statsids::kTimeZoomOut, "../../vlklib/graphics/16/zoom_out.png",
              false);
    AddButton(this, timeGroup, statsids::kLater, "../../vlklib/graphics/16/rightarrow.png", false);
    timeGroup->AddStretchSpacer(1);
    auto* viewGroup = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(viewGroup, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    viewGroup->AddStretchSpacer(1);
    AddButton(this, viewGroup, statsids::kZoomAll, "../../vlklib/graphics/16/fullscreen.png",
              false);
    // The lock stays disabled until OnGraphsDrawn reports drawn graphs.
    AddButton(this, viewGroup, statsids::kLock, kUnlockImage, false)->Enable(false);
}

vlksgpTwoGraphs* vlksgpTwoGraphsControl::LinkGraph(int kind) {
    const long style = wxBORDER_SUNKEN | wxTAB_TRAVERSAL;
    vlksgpTwoGraphs* panel = nullptr;
    // Any kind other than kStatsKindVlkAdjtm gets a loopstats panel.
    if (kind == kStatsKindVlkAdjtm)
        panel = new vlksgpVlkAdjtm(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    else
        panel = new vlksgpLoopstats(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    SetGraphPanel(panel, kind);
    return panel;
}

void vlksgpTwoGraphsControl::SetGraphPanel(vlksgpTwoGraphs* panel, int kind) {
    kind_ = kind;
    // The window to replace is the current graph panel or, before the first link, the placeholder.
    wxWindow* old = graphPanel_ ? static_cast<wxWindow*>(graphPanel_) : placeholder_;
    if (old && old != panel) {
        // The window is detached from the sizer before Destroy, so the sizer keeps no item for a
        // window that is going away.
        middleRow_->Detach(old);
        old->Destroy();
    }
    // From here on only graphPanel_ counts as the window to replace.
    placeholder_ = nullptr;
    graphPanel_ = panel;
    // Inserted at index 0 so that the graph sits left of the button column.
    middleRow_->Insert(0, panel, 1, wxGROW | wxALL, 4);
    panel->SetWindowStyle(wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    // The panel's notifications carry its id; the event table expects this one.
    panel->SetId(statsids::kGraphPanel);
    middleRow_->Layout();

    sourceChoice_->Clear();
    sourceChoice_->Append(Tr("History", "Verlauf"));
    // A directory becomes a source entry only when the panel finds a valid statistics file in it.
    for (const std::string& dir : panel->GetStatsDirectories()) {
        const wxString wxDir = FromFsPath(dir);
        if (panel->DirectoryHasValidFile(wxDir))
            sourceChoice_->Append(wxDir);
    }
    analysis_->Attach(panel, kind);
    // The history for this kind must be open before the selection below checks its entries.
    history_.Open(kind);
    panel->SetReady(true);
    // With no directory listed (count 1) the history is selected. Otherwise it is selected only
    // when it has entries. For example, two directories and an empty history select index 1, the
    // first directory.
    const bool history = sourceChoice_->GetCount() < 2 || !history_.Entries().empty();
    sourceChoice_->SetSelection(history ? 0 : 1);
    // Loads the first file of the chosen source, which then enters the history.
    ListSource(true);
    Relabel();
    Layout();
    Refresh();
}

void vlksgpTwoGraphsControl::Relabel() {
    // Read before the history entry is renamed and set again afterwards, so the chosen source
    // stays selected.
    const int selection = sourceChoice_->GetSelection();
    sourceChoice_->SetString(0, Tr("History", "Verlauf"));
    if (selection != wxNOT_FOUND)
        sourceChoice_->SetSelection(selection);
    fileLabel_->SetLabel(Tr("Select a file:", "Wählen Sie eine Datei aus:"));
    for (const ButtonText& t : kTooltips) {
        // Every id in kTooltips has a button from CreateControls, so the lookup finds it.
        Button(t.id)->SetToolTip(Tr(t.en, t.de));
    }
    // Before a panel is linked, the open button's tooltip and the panel texts are left alone.
    if (graphPanel_) {
        const wxString kindName = graphPanel_->KindName();
        openButton_->SetToolTip(
            wxString::Format(Tr("Select a %s file to be openend",
                                "Wählen Sie eine %s Datei aus, die geöffnet werden soll"),
                             kindName));
        graphPanel_->RelabelMessage();
        graphPanel_->SetAxisTitles();
        graphPanel_->Redraw();
    }
    // The lock's tooltip depends on locked_ as well as on the language, so it is set there rather
    // than from kTooltips.
    SetLockLook();
    RelabelStabilityButton(*this);
    analysis_->Relabel();
    // Translated labels change width, so the rows are laid out again.
    Layout();
}

void vlksgpTwoGraphsControl::SetLockLook() {
    wxBitmapButton* lock = Button(statsids::kLock);
    // The image shows the current state; the tooltip names what a click would do.
    lock->SetBitmapLabel(NamedBitmap(locked_ ? kLockImage : kUnlockImage));
    lock->SetToolTip(locked_ ? Tr("Unlock the View", "Ansicht entsperren")
                             : Tr("Lock the View", "Ansicht sperren"));
}

wxBitmapButton* vlksgpTwoGraphsControl::Button(int id) const {
    // Looked up in our own table: the page's id may equal a button id (10017).
    return buttons_.at(id);
}

void vlksgpTwoGraphsControl::StopFileCheck() {
    if (graphPanel_)
        graphPanel_->StopFileCheck();
}

void vlksgpTwoGraphsControl::ShowNoFileNote() {
    // Only a panel without a file shows the note, and an empty note shows nothing.
    if (!graphPanel_ || !graphPanel_->GetPath().empty())
        return;
    const std::string note = graphPanel_->Source().NoFileNote();
    if (!note.empty())
        graphPanel_->ShowMessage(wxString::FromUTF8(note), kMessageError);
}

// ---------------------------------------------------------------- buttons

void vlksgpTwoGraphsControl::OnViewButton(wxCommandEvent& event) {
    if (!graphPanel_)
        return;
    // Ids without an entry in kViewActions fall through and do nothing.
    for (const ViewAction& a : kViewActions) {
        if (a.id != event.GetId())
            continue;
        switch (a.op) {
            case ViewAction::Scroll:
                graphPanel_->ScrollGraphs(a.mask, a.arg);
                break;
            case ViewAction::Reset:
                graphPanel_->ResetGraphs(a.mask, a.arg);
                break;
            case ViewAction::ZoomOut:
                graphPanel_->ZoomOutGraphs(a.mask, a.arg);
                break;
        }
        return;
    }
}

void vlksgpTwoGraphsControl::OnReload(wxCommandEvent&) {
    if (graphPanel_)
        graphPanel_->Update();
}

void vlksgpTwoGraphsControl::OnToggleLock(wxCommandEvent&) {
    if (!graphPanel_)
        return;
    // The state before the toggle decides whether both graphs' value axes are unlocked or locked.
    const bool wasLocked = locked_;
    locked_ = !locked_;
    if (wasLocked)
        graphPanel_->UnlockGraphs(kBothGraphs, kValueAxis);
    else
        graphPanel_->LockGraphs(kBothGraphs, kValueAxis);
    // Locking changes which scroll, zoom-out and auto-scale buttons may be used, and SetLockLook
    // then swaps the image and tooltip.
    UpdateButtons();
    SetLockLook();
}

void vlksgpTwoGraphsControl::OnViewChanged(wxCommandEvent&) {
    // Only the auto-scale and Zoom All buttons depend on the zoom state that a view change alters.
    UpdateZoomButtons();
}

void vlksgpTwoGraphsControl::OnGraphsDrawn(wxCommandEvent& event) {
    // Any value other than 1 counts as not drawn and disables save, reload and lock.
    const bool drawn = event.GetInt() == 1;
    for (int id : {statsids::kSaveImage, statsids::kReload, statsids::kLock}) {
        Button(id)->Enable(drawn);
    }
    // The enable state also depends on an error message the panel may have shown while drawing.
    UpdateButtons();
}

void vlksgpTwoGraphsControl::UpdateZoomButtons() {
    if (!graphPanel_)
        return;
    const vlksgpGraph& upper = graphPanel_->UpperGraph();
    const vlksgpGraph& lower = graphPanel_->LowerGraph();
    const bool err = graphPanel_->GetMessageMode() == kMessageError;
    // An error message disables everything here. Zoom All needs the time axis zoomed and at least
    // one zoomed, unlocked value axis. For example, time zoomed, upper value axis zoomed but
    // locked and lower not zoomed enables Time Auto Scale but not Zoom All.
    const bool timeZoomed = ((upper.zoomedAxes | lower.zoomedAxes) & kTimeAxis) && !err;
    const bool z1 = (upper.zoomedAxes & kValueAxis) && !err && !(upper.lockedAxes & kValueAxis);
    const bool z2 = (lower.zoomedAxes & kValueAxis) && !err && !(lower.lockedAxes & kValueAxis);
    Button(statsids::kTimeAutoScale)->Enable(timeZoomed);
    Button(statsids::kUpperAutoScale)->Enable(z1);
    Button(statsids::kLowerAutoScale)->Enable(z2);
    Button(statsids::kZoomAll)->Enable(timeZoomed && (z1 || z2));
}

void vlksgpTwoGraphsControl::UpdateButtons() {
    if (!graphPanel_)
        return;
    const bool err = graphPanel_->GetMessageMode() == kMessageError;
    // A graph's scroll and zoom-out buttons are free when no error is shown and its value axis is
    // not locked.
    const bool upperFree = !err && !(graphPanel_->UpperGraph().lockedAxes & kValueAxis);
    const bool lowerFree = !err && !(graphPanel_->LowerGraph().lockedAxes & kValueAxis);
    // The zoom buttons are recomputed first; the loops below set only the other buttons.
    UpdateZoomButtons();
    for (int id : {statsids::kUpperUp, statsids::kUpperDown, statsids::kUpperZoomOut})
        Button(id)->Enable(upperFree);
    for (int id : {statsids::kLowerUp, statsids::kLowerDown, statsids::kLowerZoomOut})
        Button(id)->Enable(lowerFree);
    // The lock covers value axes only, so the time buttons depend on the error state alone.
    for (int id : {statsids::kEarlier, statsids::kLater, statsids::kTimeZoomOut})
        Button(id)->Enable(!err);
}
