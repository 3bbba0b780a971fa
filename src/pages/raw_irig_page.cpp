/*
 * Shows the raw IRIG frame a board receives, its decoded time, control bits and SBS value, and can
 * log each frame's time and fields to a file. Read runs from a periodic tick but queries the board
 * only when the PC second has changed or the page is not loaded. It fills the two bit views from
 * halves of one frame row and the labels from separate queries. The log_ object holds the logging
 * state and file, and WriteLog adds a row per read while logging is on. SetPcClock replaces the
 * second source used for both timing and log stamps.
 */
#include "pages/raw_irig_page.h"

#include <ctime>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/frame_services.h"
#include "images.h"
#include "pages/irig_log.h"
#include "ui/text.h"
#include "widgets/raw_data_show.h"

namespace {

// Shared by every page; while null, PcNow uses std::time.
RawIrigPage::PcClock g_pcClock = nullptr;

long long PcNow() {
    // Whole seconds; Read compares successive values to detect a new second.
    return g_pcClock ? g_pcClock() : static_cast<long long>(std::time(nullptr));
}

wxStaticText* Text(wxWindow* parent, const char* name) {
    return new wxStaticText(parent, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, 0, name);
}

}  // namespace

void RawIrigPage::SetPcClock(PcClock clock) {
    g_pcClock = clock;
}

RawIrigPage::RawIrigPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    upper_ = new vlkRawDataShow(this, rawirigids::kUpperView, wxDefaultPosition, wxSize(100, 30),
                                wxTAB_TRAVERSAL, "Raw Data");
    lower_ = new vlkRawDataShow(this, rawirigids::kLowerView, wxDefaultPosition, wxSize(100, 30),
                                wxTAB_TRAVERSAL, "Raw Data");
    timeCaption_ = Text(this, "IRIG Time:");
    timeValue_ = Text(this, "IrigRawTime");
    cfCaption_ = Text(this, "CF Bits:");
    cfValue_ = Text(this, "RawIrigCF");
    sbsCaption_ = Text(this, "SBS:");
    sbsValue_ = Text(this, "LabelRawIrigSBS");
    logBox_ = new wxCheckBox(this, rawirigids::kLog, "Log to file");
    logFile_ = new wxBitmapButton(this, rawirigids::kLogFile,
                                  GetNamedBitmap("../../vlklib/graphics/16/save.png"));

    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    timeRow->Add(timeCaption_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    timeRow->Add(timeValue_, 1, wxALIGN_CENTER_VERTICAL);
    timeRow->AddStretchSpacer(1);
    timeRow->Add(Text(this, "P: "), 0, wxALIGN_CENTER_VERTICAL);
    timeRow->Add(Text(this, "Position Identifier"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
    timeRow->Add(Text(this, "I: "), 0, wxALIGN_CENTER_VERTICAL);
    timeRow->Add(Text(this, "Index Bit"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);

    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    bottomRow->Add(cfCaption_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    bottomRow->Add(cfValue_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
    bottomRow->Add(logBox_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    bottomRow->Add(logFile_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
    bottomRow->AddStretchSpacer(1);
    bottomRow->Add(sbsCaption_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    bottomRow->Add(sbsValue_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(upper_, 1, wxGROW | wxLEFT | wxRIGHT, 5);
    sizer->Add(timeRow, 0, wxGROW | wxALL, 3);
    sizer->Add(lower_, 1, wxGROW | wxLEFT | wxRIGHT, 5);
    sizer->Add(bottomRow, 0, wxGROW | wxALL, 3);
    SetSizer(sizer);

    logBox_->Bind(wxEVT_CHECKBOX, &RawIrigPage::OnLog, this);
    logFile_->Bind(wxEVT_BUTTON, &RawIrigPage::OnLogFile, this);

    // A pending log record for this page id is taken over, and its save request opens the log file
    // choice.
    if (PendingLog* record = host.Frame().PendingLogFor(id)) {
        log_.Attach(record);
        record->save = [this] { ChooseLogFile(); };
    }
    // Told once when lines start to go missing (a full disk, a removed
    // directory), shown after the read that found it.
    log_.SetFailureHandler([this](const wxString& message) {
        // CallAfter defers the error box until the current handler returns, so the read finishes
        // first.
        CallAfter([this, message] { ShowErrorBox(MainWindow(), message); });
    });
}

wxString RawIrigPage::IrigTimeValue() const {
    return timeValue_->GetLabel();
}
wxString RawIrigPage::ControlBitsValue() const {
    return cfValue_->GetLabel();
}
wxString RawIrigPage::SbsValue() const {
    return sbsValue_->GetLabel();
}

void RawIrigPage::ApplyTooltips() {
    logBox_->SetLabel(Tr("Log to file", "In Datei loggen"));
    const LogTooltips tips = LogTooltipTexts(log_);
    logBox_->SetToolTip(tips.checkBox);
    logFile_->SetToolTip(tips.button);
}

void RawIrigPage::Read() {
    // The frame changes once a second, so the tick reads it when the PC's
    // second has changed; a page that is not loaded (first shown, refreshed,
    // after a failure) reads at once, or it would show nothing, or its old
    // frame, until the next second.
    const long long now = PcNow();
    if (now != lastSecond_ || !IsLoaded()) {
        // Updated before any query, so a failed read is not repeated within the same second.
        lastSecond_ = now;
        const DeviceState& device = Device();
        const std::uint32_t features = device.info.features;
        const bool hasRaw = (features & VLK_FEAT_RAW_IRIG) != 0;
        const bool hasTime = (features & VLK_FEAT_IRIG_TIME) != 0;
        IrigFrameBits bits{};
        if (hasRaw) {
            RawIrigData raw{};
            // A failed read shows all bits as 0.
            vlk_get_raw_irig_data(device.handle, &raw);
            bits = FrameBitsOf(raw);
            const std::string row = IrigFrameRow(bits);
            // The row's first 50 characters go to the upper view and the next 50 to the lower one.
            upper_->SetData(row.data(), 50);
            lower_->SetData(row.data() + 50, 50);
            // Scale labels are set once per load, not every second.
            if (!IsLoaded()) {
                upper_->ClearScale();
                upper_->AddScaleLabel(1, 8, "Seconds", false);
                upper_->AddScaleLabel(10, 17, "Minutes", false);
                upper_->AddScaleLabel(20, 26, "Hours", false);
                upper_->AddScaleLabel(30, 41, "Days", false);
                lower_->ClearScale();
                lower_->AddScaleLabel(0, 28, "Control Functions", true);
                lower_->AddScaleLabel(0, 8, "Year", false);
                lower_->AddScaleLabel(30, 48, "SBS", false);
            }
            upper_->Redraw();
            lower_->Redraw();
        }
        IrigTime time{};
        if (hasTime) {
            const int code = vlk_get_irig_time(device.handle, &time);
            if (code != VLK_SUCCESS) {
                // The zeroed time is shown and, while logging, logged; its day of 0 makes WriteLog
                // treat it as no signal.
                time = IrigTime{};
                ReportDeviceError(MainWindow(), "getting", "Raw IRIG Time", code);
            }
            timeValue_->SetLabel(IrigTimeText(time, false));
        }
        if (features & VLK_FEAT_IRIG_CTRL) {
            std::uint32_t cf = 0;
            const int code = vlk_get_irig_ctrl_bits(device.handle, &cf);
            if (code != VLK_SUCCESS) {
                ReportDeviceError(MainWindow(), "getting", "IRIG Control Bits", code);
                // This return skips the SBS label, the log and FinishRead for this second.
                return;
            }
            // Eight hex digits: 0x1F shows as "0x0000001F".
            cfValue_->SetLabel(wxString::Format("0x%08X", cf));
        }
        // SBS is decoded from the raw bits and the log row needs the time, so both features are
        // required.
        if (hasTime && hasRaw) {
            const IrigFrameFields fields = DecodeIrigFields(bits);
            sbsValue_->SetLabel(wxString::Format("%d", fields.sbs));
            if (log_.Logging())
                WriteLog(time, fields);
        }
    }
    // Tooltips follow the language and the log state and are reapplied whenever the labelled flag
    // is cleared.
    if (!IsLabelled())
        ApplyTooltips();
    FinishRead(true);
}

void RawIrigPage::WriteLog(const IrigTime& time, const IrigFrameFields& fields) {
    std::string text;
    // A day of year of 0 is taken as no signal; only the first read of an outage writes the
    // no-signal line, and later ones write empty text until a time with a day returns.
    if (time.yday != 0) {
        text = IrigLogRow(LocalPcDateTime(PcNow()), time, fields);
        noSignalLogged_ = false;
    } else if (!noSignalLogged_) {
        text = kIrigNoSignalLine;
        noSignalLogged_ = true;
    }
    // Checked before writing, since Write may create the temporary file.
    const bool hadTemp = !log_.TempPath().empty();
    log_.Write(text, IrigLogHeader());
    // The tooltip names the temporary file from the moment it exists.
    if (!hadTemp && !log_.TempPath().empty())
        ApplyTooltips();
}

void RawIrigPage::OnLog(wxCommandEvent& event) {
    log_.SetLogging(event.IsChecked());
    // Clearing the labelled flag makes the next Read reapply the tooltips for the new log state.
    ClearFlags(pageflags::kLabelled);
}

void RawIrigPage::OnLogFile(wxCommandEvent&) {
    ChooseLogFile();
}

void RawIrigPage::ChooseLogFile() {
    RunLogFileChoice(MainWindow(), log_);
    ClearFlags(pageflags::kLabelled);
    // Applied at once as well, since the choice may change the log state the tooltips describe.
    ApplyTooltips();
}
