// The raw IRIG data page: the last received frame bit by bit in two frame
// views, the IRIG time, the control bits and the straight binary seconds, and
// the IRIG log with one row per second.
#pragma once

#include <vlkdevio.h>

#include "pages/capture_log.h"
#include "pages/device_page.h"

class vlkRawDataShow;
struct IrigFrameFields;
class wxBitmapButton;
class wxCheckBox;
class wxStaticText;

namespace rawirigids {
constexpr int kUpperView = 10248;
constexpr int kLowerView = 10158;
constexpr int kLog = 10249;
constexpr int kLogFile = 10021;
}  // namespace rawirigids

class RawIrigPage : public DevicePage {
  public:
    RawIrigPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool ReadsInBackground() const override { return log_.Logging(); }
    bool ReadOnEveryTick() const override { return true; }

    void ChooseLogFile();

    EventLog& Log() { return log_; }
    vlkRawDataShow* UpperView() const { return upper_; }
    vlkRawDataShow* LowerView() const { return lower_; }
    wxString IrigTimeValue() const;
    wxString ControlBitsValue() const;
    wxString SbsValue() const;
    wxCheckBox* LogBox() const { return logBox_; }
    wxBitmapButton* LogFileButton() const { return logFile_; }

    // The PC clock the page reads once per second by (UTC seconds); tests
    // replace it to step through seconds. nullptr restores the real clock.
    using PcClock = long long (*)();
    static void SetPcClock(PcClock clock);

  private:
    void ApplyTooltips();
    void WriteLog(const IrigTime& time, const IrigFrameFields& fields);
    void OnLog(wxCommandEvent& event);
    void OnLogFile(wxCommandEvent& event);

    vlkRawDataShow* upper_ = nullptr;
    vlkRawDataShow* lower_ = nullptr;
    wxStaticText* timeCaption_ = nullptr;
    wxStaticText* timeValue_ = nullptr;
    wxStaticText* cfCaption_ = nullptr;
    wxStaticText* cfValue_ = nullptr;
    wxStaticText* sbsCaption_ = nullptr;
    wxStaticText* sbsValue_ = nullptr;
    wxCheckBox* logBox_ = nullptr;
    wxBitmapButton* logFile_ = nullptr;

    EventLog log_{"vlkmon-irig"};
    long long lastSecond_ = -1;
    bool noSignalLogged_ = false;
};
