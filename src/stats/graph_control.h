// One statistics notebook page: the file row (history or statistics directory,
// file, open button), the two-graph panel with a button column per graph, and
// the time-axis, file and view buttons below. Keeps the history of the last ten
// files and exports the graphs as a PNG picture.
//
// The main window creates one per statistics page and links it:
//     auto* page = new vlksgpTwoGraphsControl(notebook, ids::kStatsPageLoopstats);
//     page->LinkGraph(kStatsKindLoopstats);
// and calls Relabel() when the page is shown after a language change,
// StopFileCheck() when the user leaves it, and ShowNoFileNote() when the time
// service page is brought to the front.
#pragma once

#include <map>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "stats/background_file_check.h"
#include "stats/graph_control_history.h"

class wxBitmapButton;
class wxBoxSizer;
class wxChoice;
class wxStaticText;
class vlksgpTwoGraphs;
class vlksgpAnalysisBar;

// Kinds of statistics pages.
enum : int { kStatsKindLoopstats = 0, kStatsKindVlkAdjtm = 1 };

namespace statsids {
constexpr int kSourceChoice = 10002;
constexpr int kFileChoice = 10003;
constexpr int kOpenButton = 10004;
constexpr int kGraphPanel = 10005;
constexpr int kUpperUp = 10006;
constexpr int kUpperAutoScale = 10007;
constexpr int kUpperZoomOut = 10008;
constexpr int kUpperDown = 10009;
constexpr int kLowerUp = 10010;
constexpr int kLowerAutoScale = 10011;
constexpr int kLowerZoomOut = 10012;
constexpr int kLowerDown = 10013;
// The "Select a file:" text; it has no help topic, its page answers for it.
constexpr int kFileLabel = 10014;
constexpr int kSaveImage = 5003;  // the toolkit's standard save id
constexpr int kReload = 10015;
constexpr int kEarlier = 10016;
constexpr int kTimeAutoScale = 10017;
constexpr int kTimeZoomOut = 10023;
constexpr int kLater = 10024;
constexpr int kZoomAll = 10025;
constexpr int kLock = 10026;
}  // namespace statsids

class vlksgpTwoGraphsControl : public wxPanel {
  public:
    vlksgpTwoGraphsControl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~vlksgpTwoGraphsControl() override;

    // Creates the graph panel of the kind (kStatsKindLoopstats or
    // kStatsKindVlkAdjtm) and attaches it.
    vlksgpTwoGraphs* LinkGraph(int kind);
    // Attaches a graph panel created as a child of this panel.
    void SetGraphPanel(vlksgpTwoGraphs* panel, int kind);

    // All texts in the current language.
    void Relabel();
    // The page is left: the graph panel stops re-checking its file.
    void StopFileCheck();
    // Shows the kind's note (time service logs) when no file is set yet.
    void ShowNoFileNote();

    vlksgpTwoGraphs* GraphPanel() const { return graphPanel_; }
    int Kind() const { return kind_; }
    bool IsLocked() const { return locked_; }
    const StatsFileHistory& History() const { return history_; }

    // A button of this panel by id (10004, 10006-10013, 5003, 10015-10026).
    wxBitmapButton* Button(int id) const;

    // Opens a file as if the user had picked it in the file selector.
    void OpenPath(const wxString& path);

    // Summary, outlier clip and CSV export of the visible range.
    vlksgpAnalysisBar* Analysis() const { return analysis_; }

  private:
    void CreateControls();
    wxBitmapButton* AddButton(wxWindow* parent, wxSizer* sizer, int id, const char* image,
                              bool autoDraw);
    void UpdateZoomButtons();
    void UpdateButtons();
    void AddToHistory(const wxString& path);
    bool HistoryShown() const;
    void ListSource(bool loadFirst);
    // Valid files of a directory; compressed ones not checked yet are listed and,
    // with `checkLater`, checked off the GUI thread (OnFilesChecked).
    std::vector<wxString> ListDirectory(const wxString& dir, bool checkLater);
    void OnFilesChecked(const wxString& dir);
    void SetLockLook();

    void OnSourceSelected(wxCommandEvent& event);
    void OnFileSelected(wxCommandEvent& event);
    void OnOpenFile(wxCommandEvent& event);
    void OnViewButton(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnSaveImage(wxCommandEvent& event);
    void OnToggleLock(wxCommandEvent& event);
    void OnViewChanged(wxCommandEvent& event);
    void OnGraphsDrawn(wxCommandEvent& event);

    void SelectFile();

    wxStaticText* fileLabel_ = nullptr;
    wxChoice* sourceChoice_ = nullptr;
    wxChoice* fileChoice_ = nullptr;
    wxBitmapButton* openButton_ = nullptr;
    wxWindow* placeholder_ = nullptr;
    wxBoxSizer* topRow_ = nullptr;
    wxBoxSizer* middleRow_ = nullptr;
    vlksgpTwoGraphs* graphPanel_ = nullptr;
    int kind_ = -1;
    StatsFileHistory history_;
    std::map<int, wxBitmapButton*> buttons_;
    bool locked_ = false;
    BackgroundFileCheck fileCheck_;
    vlksgpAnalysisBar* analysis_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
