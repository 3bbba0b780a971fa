/*
 * Builds the capture events page and, on each read, moves capture events from the board into the
 * event window and the event log. Read reads the on-board FIFO or polls the GPS receiver's queue,
 * depending on the board's feature bits. AppendLines then puts the new lines into the
 * EventWindowLines model, mirrors its edit onto the text control and, while logging is on, writes
 * them to the EventLog. The check boxes and buttons change autoReadout_ and the log's state and
 * clear the labelled flag, so the next Read sets texts and tooltips again. When the frame keeps a
 * PendingLog for this page, the log's paths live there for the close sequence.
 */
#include "pages/capture_page.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/frame_services.h"
#include "images.h"
#include "ui/text.h"

namespace {
const wxColour kBlue(0, 0, 255);

// The values are set ten times a second while reading out; an unchanged text
// is left alone so that nothing is laid out or repainted for it.
void SetValueText(wxStaticText* text, const wxString& value) {
    if (text->GetLabel() != value)
        text->SetLabel(value);
}
}  // namespace

CapturePage::CapturePage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    events_ = new wxTextCtrl(this, captureids::kEventWindow, "", wxDefaultPosition, wxSize(300, -1),
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);

    // The labels given during construction are replaced by ApplyTexts on the first Read, because
    // IsLabelled stays false until FinishRead.
    auto* fifo = new wxStaticBoxSizer(wxVERTICAL, this, "UcapOnboardStaticBox");
    // The sizer is kept so Read can lay the FIFO box out again after the entries text changes
    // width.
    fifoSizer_ = fifo;
    fifoBox_ = fifo->GetStaticBox();
    fifoBox_->SetName("UcapOnboardStaticBox");
    auto* entriesRow = new wxBoxSizer(wxHORIZONTAL);
    // The captions and values are children of the static box, as wxStaticBoxSizer expects of the
    // controls it holds.
    entriesCaption_ = new wxStaticText(fifoBox_, wxID_ANY, "UcapEvents", wxDefaultPosition,
                                       wxDefaultSize, 0, "UcapEvents");
    entriesValue_ = new wxStaticText(fifoBox_, wxID_ANY, "UcapEvents", wxDefaultPosition,
                                     wxDefaultSize, 0, "UcapEvents");
    entriesRow->Add(entriesCaption_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    entriesRow->Add(entriesValue_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    clear_ = new wxButton(fifoBox_, captureids::kClear, "Clear");
    entriesRow->Add(clear_, 0, wxALIGN_CENTER_VERTICAL);
    fifo->Add(entriesRow, 0, wxGROW | wxALL, 2);

    auto* memo = new wxStaticBoxSizer(wxVERTICAL, this, "UcapMemoStaticBox");
    memoBox_ = memo->GetStaticBox();
    memoBox_->SetName("UcapMemoStaticBox");
    auto* linesRow = new wxBoxSizer(wxHORIZONTAL);
    linesCaption_ = new wxStaticText(memoBox_, wxID_ANY, "UcapEvents", wxDefaultPosition,
                                     wxDefaultSize, 0, "UcapEvents");
    linesValue_ = new wxStaticText(memoBox_, wxID_ANY, "Ucap Events", wxDefaultPosition,
                                   wxDefaultSize, 0, "Ucap Events");
    linesRow->Add(linesCaption_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    linesRow->Add(linesValue_, 1, wxALIGN_CENTER_VERTICAL);
    memo->Add(linesRow, 0, wxGROW | wxALL, 2);
    // Two rows of two: read-out with clear-window, then log with log-file.
    auto* grid = new wxFlexGridSizer(2, 2, 4, 6);
    readOut_ =
        new wxCheckBox(memoBox_, captureids::kReadOut, "UcapMemoReadCheckBox", wxDefaultPosition,
                       wxDefaultSize, 0, wxDefaultValidator, "UcapMemoReadCheckBox");
    clearWindow_ = new wxBitmapButton(memoBox_, captureids::kClearWindow,
                                      GetNamedBitmap("../../vlklib/graphics/16/clear.png"));
    logBox_ = new wxCheckBox(memoBox_, captureids::kLog, "UcapMemoLogCheckBox", wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, "UcapMemoLogCheckBox");
    logFile_ = new wxBitmapButton(memoBox_, captureids::kLogFile,
                                  GetNamedBitmap("../../vlklib/graphics/16/save.png"));
    // The log controls stay disabled until OnReadOut turns automatic read-out on. Clear-window
    // stays disabled until Read finds lines in the window.
    logBox_->Disable();
    logFile_->Disable();
    clearWindow_->Disable();
    grid->Add(readOut_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(clearWindow_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(logBox_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(logFile_, 0, wxALIGN_CENTER_VERTICAL);
    memo->Add(grid, 0, wxALL, 2);

    for (wxWindow* w : std::initializer_list<wxWindow*>{fifoBox_, memoBox_, entriesCaption_,
                                                        linesCaption_, readOut_, logBox_}) {
        w->SetForegroundColour(kBlue);
    }

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(fifo, 0, wxGROW | wxALL, 2);
    right->Add(memo, 0, wxGROW | wxALL, 2);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(events_, 1, wxGROW | wxALL, 5);
    top->Add(right, 0, wxALL, 2);
    SetSizer(top);

    clear_->Bind(wxEVT_BUTTON, &CapturePage::OnClear, this);
    clearWindow_->Bind(wxEVT_BUTTON, &CapturePage::OnClearWindow, this);
    readOut_->Bind(wxEVT_CHECKBOX, &CapturePage::OnReadOut, this);
    logBox_->Bind(wxEVT_CHECKBOX, &CapturePage::OnLog, this);
    logFile_->Bind(wxEVT_BUTTON, &CapturePage::OnLogFile, this);

    // The main window keeps the log's paths for its close sequence.
    if (PendingLog* record = host.Frame().PendingLogFor(id)) {
        // Attach moves the paths into the main window's record, and save lets the close sequence
        // run the same file choice as the button.
        log_.Attach(record);
        record->save = [this] { ChooseLogFile(); };
    }
    // Told once when lines start to go missing (a full disk, a removed
    // directory), shown after the read that found it.
    log_.SetFailureHandler([this](const wxString& message) {
        // message is captured by value, because the handler's argument is a reference that ends
        // with this call.
        CallAfter([this, message] { ShowErrorBox(MainWindow(), message); });
    });
}

bool CapturePage::FifoBoard() const {
    // Boards with the VLK_FEAT_UCAP_FIFO bit are read through the FIFO; all others through the GPS
    // event queue.
    return (Device().info.features & VLK_FEAT_UCAP_FIFO) != 0;
}

void CapturePage::ApplyTexts() {
    fifoBox_->SetLabel(Tr("On-board FIFO Buffer", "Pufferspeicher auf der Karte"));
    entriesCaption_->SetLabel(Tr("Entries used/max:", "Einträge verw./max:"));
    clear_->SetLabel(Tr("Clear", "Leeren"));
    memoBox_->SetLabel(Tr("Monitoring Buffer", "Anzeigespeicher"));
    linesCaption_->SetLabel(Tr("Entries:", "Einträge:"));
    readOut_->SetLabel(Tr("Read out automatically", "Automatisch auslesen"));
    logBox_->SetLabel(Tr("Log to file", "In Datei loggen"));
}

void CapturePage::ApplyTooltips() {
    const LogTooltips tips = LogTooltipTexts(log_);
    logBox_->SetToolTip(tips.checkBox);
    logFile_->SetToolTip(tips.button);
    clearWindow_->SetToolTip(Tr("Clear Window", "Fenster leeren"));
}

void CapturePage::Read() {
    // labelled is read once, so texts before the read and tooltips after it belong to the same
    // pass. Tooltips come last because the read may create the temporary file they name.
    const bool labelled = IsLabelled();
    if (!labelled)
        ApplyTexts();
    if (FifoBoard())
        ReadFifo();
    else
        ReadGpsQueue();
    if (!labelled)
        ApplyTooltips();
    // The counter is refreshed on every read, even when no event arrived.
    linesValue_->SetLabel(
        wxString::Format("%d/%d", lines_.LineCount(), EventWindowLines::kMaxLineCount));
    // Clear acts on the on-board FIFO, so only FIFO boards enable it and show an entries count.
    clear_->Enable(FifoBoard());
    if (!FifoBoard())
        entriesValue_->SetLabel("-");
    clearWindow_->Enable(!lines_.Empty());
    fifoSizer_->Layout();
    // FinishRead runs even when a board call above returned early; this page is read on every
    // tick, so values come in on the next one.
    FinishRead(true);
}

void CapturePage::ReadFifo() {
    const VlkHandle h = Device().handle;
    CaptureEntries entries{};
    if (vlk_get_ucap_entries(h, &entries) != VLK_SUCCESS)
        return;
    // A FIFO of n slots holds n - 1 events; the board reports the slots.
    const std::uint32_t max = entries.max ? entries.max - 1 : 0;
    std::uint32_t used = entries.used;
    if (autoReadout_) {
        std::vector<std::string> lines;
        lines.reserve(used);
        // toRead fixes the count at the start, while used counts down per event taken. If the
        // third of 5 reads fails, two lines are listed and 3/max is shown.
        const std::uint32_t toRead = used;
        for (std::uint32_t i = 0; i < toRead; ++i) {
            CaptureEvent event{};
            if (vlk_get_ucap_event(h, &event) != VLK_SUCCESS)
                break;
            lines.push_back(CaptureEventLine(event));
            --used;
        }
        // Lines read before a failed event read are still listed and logged.
        AppendLines(lines);
    }
    // Without automatic read-out the events stay on the board, and used shows the full count.
    SetValueText(entriesValue_, wxString::Format("%u/%u", used, max));
}

void CapturePage::ReadGpsQueue() {
    if (!autoReadout_)
        return;
    // The GPS queue gives one event per read, so events arrive at most one per tick.
    ChannelTime event{};
    if (vlk_get_gps_ucap(Device().handle, &event) != VLK_SUCCESS)
        return;
    if (static_cast<std::uint8_t>(event.dateTime.second) == 0xFF)
        return;
    AppendLines({CaptureEventLine(event)});
}

void CapturePage::AppendLines(const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    // The model returns the edit that brings the control in line with it: whether to clear first,
    // the text to add, and how many leading characters to drop.
    const EventWindowLines::Edit edit = lines_.Append(lines);
    // One change of the control per read-out: a burst of events costs one
    // insert and one removal, however full the window is. (No Freeze here: a
    // frozen text control lays its whole text out again when thawed.)
    if (edit.clearFirst)
        events_->Clear();
    events_->AppendText(wxString::FromAscii(edit.append.c_str()));
    // Old lines are cut from the front only after the new ones are in.
    if (edit.removeChars > 0)
        events_->Remove(0, edit.removeChars);
    if (log_.Logging()) {
        // The lines are joined into one Write, so a burst costs one open and close of the log, and
        // truncation and the header apply at most once.
        std::string all;
        for (const std::string& line : lines)
            all += line;
        const bool hadTemp = !log_.TempPath().empty();
        log_.Write(all);
        // The tooltip names the temporary file from the moment it exists.
        if (!hadTemp && !log_.TempPath().empty())
            ApplyTooltips();
    }
}

void CapturePage::OnClear(wxCommandEvent&) {
    if (!FifoBoard())
        return;
    const int code = vlk_clr_ucap_buff(Device().handle);
    if (code != VLK_SUCCESS)
        ReportDeviceError(MainWindow(), "clearing", "capture buffer", code);
}

void CapturePage::OnClearWindow(wxCommandEvent&) {
    // Clears only the display and the line model; the log file and the board's FIFO are untouched.
    events_->Clear();
    lines_.Clear();
    clearWindow_->Disable();
    linesValue_->SetLabel(
        wxString::Format("%d/%d", lines_.LineCount(), EventWindowLines::kMaxLineCount));
}

void CapturePage::OnReadOut(wxCommandEvent& event) {
    autoReadout_ = event.IsChecked();
    // Turning read-out off disables the log box. The file button stays enabled only while there is
    // something to keep: lines listed, logging on and a temporary file still on disk.
    if (autoReadout_) {
        logBox_->Enable();
        logFile_->Enable();
    } else {
        logBox_->Disable();
        logFile_->Enable(!lines_.Empty() && logBox_->IsChecked() && log_.HasTempFile());
    }
    // Clearing kLabelled makes the next Read set texts and tooltips again, and those follow the
    // log state.
    ClearFlags(pageflags::kLabelled);
}

void CapturePage::OnLog(wxCommandEvent& event) {
    // Only the enabled bit changes. Switching logging on again continues in the same temporary or
    // chosen file.
    log_.SetLogging(event.IsChecked());
    ClearFlags(pageflags::kLabelled);
}

void CapturePage::OnLogFile(wxCommandEvent&) {
    ChooseLogFile();
}

void CapturePage::ChooseLogFile() {
    // The result is not needed: the tooltips are refreshed whether the choice was made, cancelled
    // or refused.
    RunLogFileChoice(MainWindow(), log_);
    ClearFlags(pageflags::kLabelled);
    // The tooltips name the file.
    ApplyTooltips();
}

wxString CapturePage::EntriesValue() const {
    return entriesValue_->GetLabel();
}

wxString CapturePage::LinesValue() const {
    return linesValue_->GetLabel();
}
