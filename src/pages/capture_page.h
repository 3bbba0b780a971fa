// The capture events page: reads the board's capture events (from the FIFO of
// boards with one, one at a time from the event queue of GPS receivers), lists
// them in the event window and can write each one to the capture event log.
#pragma once

#include <string>
#include <vector>

#include "pages/capture_lines.h"
#include "pages/capture_log.h"
#include "pages/device_page.h"

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

namespace captureids {
constexpr int kEventWindow = 10223;
constexpr int kClear = 10224;
constexpr int kReadOut = 10225;
constexpr int kLogFile = 10226;
constexpr int kClearWindow = 10227;
constexpr int kLog = 10018;
}  // namespace captureids

class CapturePage : public DevicePage {
  public:
    CapturePage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool ReadsInBackground() const override { return autoReadout_; }
    bool ReadOnEveryTick() const override { return true; }

    // Lists events (each a complete line) as one append: the window, then the
    // log, then the oldest lines beyond the cap are dropped.
    void AppendLines(const std::vector<std::string>& lines);

    // The user's "Save log as" / "Choose a log file"; also run by the close
    // sequence when the user wants the temporary log kept.
    void ChooseLogFile();

    EventLog& Log() { return log_; }
    const EventWindowLines& Lines() const { return lines_; }
    wxTextCtrl* EventWindow() const { return events_; }
    // What the user sees and clicks.
    wxString EntriesValue() const;
    wxString LinesValue() const;
    wxButton* ClearButton() const { return clear_; }
    wxCheckBox* ReadOutBox() const { return readOut_; }
    wxCheckBox* LogBox() const { return logBox_; }
    wxBitmapButton* ClearWindowButton() const { return clearWindow_; }
    wxBitmapButton* LogFileButton() const { return logFile_; }

  private:
    void ApplyTexts();
    void ApplyTooltips();
    void ReadFifo();
    void ReadGpsQueue();
    void OnClear(wxCommandEvent& event);
    void OnClearWindow(wxCommandEvent& event);
    void OnReadOut(wxCommandEvent& event);
    void OnLog(wxCommandEvent& event);
    void OnLogFile(wxCommandEvent& event);

    bool FifoBoard() const;

    wxTextCtrl* events_ = nullptr;
    wxStaticBox* fifoBox_ = nullptr;
    wxStaticBoxSizer* fifoSizer_ = nullptr;
    wxStaticText* entriesCaption_ = nullptr;
    wxStaticText* entriesValue_ = nullptr;
    wxButton* clear_ = nullptr;
    wxStaticBox* memoBox_ = nullptr;
    wxStaticText* linesCaption_ = nullptr;
    wxStaticText* linesValue_ = nullptr;
    wxCheckBox* readOut_ = nullptr;
    wxBitmapButton* clearWindow_ = nullptr;
    wxCheckBox* logBox_ = nullptr;
    wxBitmapButton* logFile_ = nullptr;

    EventWindowLines lines_;
    EventLog log_{"vlkmon-capture"};
    bool autoReadout_ = false;
};
