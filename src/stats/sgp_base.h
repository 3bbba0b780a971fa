// The statistics panel base: the loading side. It decides when its file must be
// (re)read, runs the read in a worker thread, keeps the last complete read on
// screen while the next one fills, swaps the new samples in and keeps the load
// state and message that the window side draws.
//
// The window side (drawing, zoom, notices, gauges) is added by subclasses through
// the protected hooks below; the loading side never draws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "stats/graph_model.h"
#include "stats/read_thread.h"
#include "stats/samples.h"
#include "stats/sources.h"

// Window and event ids of the statistics panels.
enum : int {
    kStatsFileCheckTimerId = 25000,
    kStatsNoticeTimerId = 25001,
    kStatsBigGaugeId = 25002,
    kStatsSmallGaugeId = 25003,
    kStatsReadDoneId = 25004,
};

// Load states.
enum : int {
    kLoadShowingData = 0,  // the graphs
    kLoadReReading = 1,    // the old graphs and the small gauge
    kLoadLoading = 2,      // loading screen and big gauge
    kLoadMessage = 3,      // message screen
};

// Message modes.
enum : int { kMessageNone = 0, kMessageNotice = 2, kMessageError = 3 };

// Paths between wx and the engine (file-system encoding).
std::string ToFsPath(const wxString& path);
wxString FromFsPath(const std::string& path);

class vlksgpBase : public wxPanel {
  public:
    vlksgpBase(wxWindow* parent, wxWindowID id, std::unique_ptr<StatsSource> source,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    ~vlksgpBase() override;

    // --- Source kind (delegated to the source object) ---
    const StatsSource& Source() const { return *source_; }
    virtual std::vector<std::string> GetStatsDirectories() const;
    virtual bool IsValidStatisticsFile(const wxString& path) const;
    virtual CompressionKind GetCompressionKind(const wxString& path) const;
    virtual std::int64_t GetFileSize(const wxString& path) const;
    virtual bool FileExists(const wxString& path) const;
    virtual std::vector<wxString> ListStatisticsFiles(const wxString& dir) const;
    virtual bool DirectoryHasValidFile(const wxString& dir) const;
    wxString KindName() const;
    // Sets the value-axis titles of the graphs from the source (current language).
    virtual void SetAxisTitles();

    // --- Loading ---
    // Makes path the current file; the next check reads it. Call Update() after.
    virtual void SetFile(const wxString& path);
    // Decides whether to (re)read and starts the read; false when an error
    // message was set.
    virtual bool CheckAndLoad();
    virtual bool StartReading();
    // Asks the running read to stop; does not wait.
    virtual void StopReading();
    // Makes the finished read the front samples and hands them to the graphs.
    virtual void SwapBuffers();
    // The window's update: base behaviour, CheckAndLoad(), Redraw().
    void Update() override;
    // Stops the periodic re-check (the page is no longer shown).
    void StopFileCheck();

    // --- State for the window side and the control panel ---
    int GetLoadState() const { return loadState_; }
    int GetMessageMode() const { return messageMode_; }
    const wxString& GetMessage() const { return message_; }
    // Shows the message or notice again in the current language (after a switch).
    void RelabelMessage();
    bool IsDataValid() const { return dataValid_; }
    const wxString& GetPath() const { return path_; }
    std::int64_t GetLastSize() const { return lastSize_; }
    CompressionKind GetCompression() const { return compression_; }
    bool IsReady() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }
    bool IsReading() const { return static_cast<bool>(job_); }
    // Sequence number of the running read, 0 when none runs.
    std::uint64_t CurrentReadSequence() const { return job_ ? job_->sequence : 0; }
    bool IsFileCheckRunning() const { return fileCheckTimer_.IsRunning(); }
    int FileCheckInterval() const { return fileCheckTimer_.GetInterval(); }
    // True while a small file loads: nothing is drawn (no paint, no redraw).
    bool SuppressDrawing() const;
    // "Loading  <path>  (x.xxMB)" in the current language.
    wxString LoadingText() const;
    vlksgpGraph& UpperGraph() { return *upperGraph_; }
    const vlksgpGraph& UpperGraph() const { return *upperGraph_; }
    const SampleStore& FrontSamples() const { return front_; }

  protected:
    // ===== Hooks and state for the window side =====
    // All graphs of the panel, upper first; graph i shows value column i.
    virtual std::vector<vlksgpGraph*> Graphs();
    // Invalidate() on every graph.
    virtual void InvalidateGraphs();
    // Draws the panel now; the base only schedules a repaint.
    virtual void Redraw();
    // After new samples were handed to the graphs.
    virtual void OnSamplesSwapped() {}
    // Gives the graphs their unit sets and titles from the source; subclasses that
    // add graphs call it again once their graphs exist.
    void ConfigureGraphs();
    // Drops the samples of a store and gives its memory back.
    virtual void ClearSamples(SampleStore& store);

    void OnFileCheckTimer(wxTimerEvent& event);
    void OnReadDone(wxCommandEvent& event);

    std::unique_ptr<StatsSource> source_;
    std::unique_ptr<vlksgpGraph> upperGraph_;
    wxTimer fileCheckTimer_;
    wxTimer noticeTimer_;  // handled by the window side (notice boxes)
    int messageMode_ = kMessageNone;
    int loadState_ = kLoadShowingData;
    wxString message_;
    bool ready_ = false;
    bool dataValid_ = false;
    bool forceReload_ = true;
    wxString path_;
    std::int64_t lastSize_ = 0;
    CompressionKind compression_ = CompressionKind::Plain;
    SampleStore front_;  // what the graphs show; GUI thread only

  private:
    void EnterError(const wxString& text);

    std::shared_ptr<ReadJob> job_;  // the read the panel waits for, if any
    std::uint64_t nextSequence_ = 1;

    wxDECLARE_EVENT_TABLE();
};
