/*
 * Builds the status page's widgets and, on each Read, queries the board through the vlk_ calls,
 * stores the results in the device state's status snapshot and shows them by the rules in
 * status_lines. Read labels the page when it is not yet labelled, then reads and shows, reports
 * the finished read and calls the read observer. A failed time read keeps the device selection to
 * reconnect to, which the host polls through ReconnectPending and clears with ClearReconnect.
 * PollModulation runs on the frame's modulation timer, which ShowOptionalRows starts and stops,
 * and updates the lamp and the optional beep on each change of the modulation bit.
 */
#include "device/status_page.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "device/frame_services.h"
#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/status_lines.h"
#include "widgets/choice_press.h"
#include "widgets/lamp.h"
#include "widgets/poll_timer.h"
#include "images.h"
#include "lang/board_time.h"
#include "lang/language.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

// The colour of every row label on the page.
const wxColour kLabelBlue(0, 0, 255);
constexpr int kGaugeHeight = 12;
// The interval ShowOptionalRows starts the frame's modulation timer with.
constexpr int kModulationPollMs = 30;
// Relative image paths passed to GetNamedBitmap for the two states of the sound button.
const char* const kSoundOffImage = "../../vlklib/graphics/22/sound_off.png";
const char* const kSoundOnImage = "../../vlklib/graphics/22/sound_on.png";

// Converts the UTF-8 line to a wxString and colours it red or black by the line's flag.
void SetLine(wxStaticText* text, const StatusText& line) {
    text->SetLabel(FromUtf8(line.text.c_str()));
    text->SetForegroundColour(line.red ? *wxRED : *wxBLACK);
}

// When the image cannot be loaded, a blank 22x22 bitmap keeps the button at its usual size.
wxBitmapBundle SoundBitmap(bool on) {
    const wxBitmapBundle bitmap = GetNamedBitmap(on ? kSoundOnImage : kSoundOffImage);
    return bitmap.IsOk() ? bitmap : wxBitmapBundle::FromBitmap(wxBitmap(22, 22));
}

// The British flag selects the zone names used in the formatted board time.
std::string TimeTextOf(const DeviceTime& time, bool british) {
    return BoardTimeTextOrNa(ToBoardTimeFields(time), british);
}

}  // namespace

// Lays out a two-column grid of label and value rows on the left, with the modulation and signal
// groups stacked on the right. Labels start with placeholder names that SetTexts replaces later.
StatusPage::StatusPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    // Two columns with a vertical gap of 2 and a horizontal gap of 8 pixels; every pair of Add
    // calls below fills one row.
    auto* grid = new wxFlexGridSizer(2, 2, 8);
    deviceLabel_ = new wxStaticText(this, ids::kStatusRadioClockLabel, "RadioClockLabel",
                                    wxDefaultPosition, wxDefaultSize, 0, "RadioClockLabel");
    deviceLabel_->SetForegroundColour(kLabelBlue);
    choice_ = new wxChoice(this, ids::kDeviceChoice);
    grid->Add(deviceLabel_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(choice_, 1, wxEXPAND);
    timeLabel_ = AddRow(grid, ids::kStatusTimeLabel, "RefTimeLabel", "RefTimeVal", &timeValue_);
    syncLabel_ = AddRow(grid, ids::kStatusSyncLabel, "LastSyncLabel", "LastSyncVal", &syncValue_);
    modeLabel_ = AddRow(grid, ids::kStatusModeLabel, "ModeLabel", "ModeVal", &modeValue_);
    statusLabel_ =
        AddRow(grid, ids::kStatusStateLabel, "StatusLabel", "StatusVal1", &statusLines_[0]);
    // The second and third status lines go in the value column, with an empty spacer in the label
    // column; their ids are kStatusStateLine1 plus 1 and plus 2.
    for (int i = 1; i < 3; ++i) {
        grid->AddSpacer(0);
        const wxString name = wxString::Format("StatusVal%d", i + 1);
        statusLines_[i] = new wxStaticText(this, ids::kStatusStateLine1 + i, "", wxDefaultPosition,
                                           wxDefaultSize, 0, name);
        grid->Add(statusLines_[i]);
    }
    positionLabel_ =
        AddRow(grid, ids::kStatusPositionLabel, "PositionLabel", "PositionVal", &positionValue_);
    satellitesLabel_ = AddRow(grid, ids::kStatusSatellitesLabel, "SatellitesLabel", "SatellitesVal",
                              &satellitesValue_);
    // The value column takes the extra width when the page grows.
    grid->AddGrowableCol(1);

    modulationGroup_ = new wxStaticBoxSizer(
        new wxStaticBox(this, ids::kStatusModulationGroup, "Mod."), wxHORIZONTAL);
    // The lamp and the button are children of the group's static box, as wxStaticBoxSizer expects.
    indicator_ =
        new Lamp(modulationGroup_->GetStaticBox(), ids::kModulationIndicator, wxSize(22, 22));
    soundButton_ =
        new wxBitmapButton(modulationGroup_->GetStaticBox(), ids::kSoundButton, SoundBitmap(false));
    soundButton_->Bind(wxEVT_BUTTON, &StatusPage::OnSound, this);
    modulationGroup_->Add(indicator_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    modulationGroup_->Add(soundButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);

    signalGroup_ =
        new wxStaticBoxSizer(new wxStaticBox(this, ids::kStatusSignalGroup, "Signal"), wxVERTICAL);
    // The gauge range equals kSignalLevelMax, so SignalLevel results can be set without scaling.
    gauge_ =
        new wxGauge(signalGroup_->GetStaticBox(), ids::kSignalGauge, kSignalLevelMax,
                    wxDefaultPosition, wxSize(120, kGaugeHeight), wxGA_HORIZONTAL | wxGA_SMOOTH);
    percent_ = new wxStaticText(signalGroup_->GetStaticBox(), ids::kStatusSignalPercent, "0%",
                                wxDefaultPosition, wxDefaultSize, 0, "SignalPercent");
    signalGroup_->Add(gauge_, 0, wxEXPAND | wxALL, 4);
    signalGroup_->Add(percent_, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(modulationGroup_, 0, wxEXPAND | wxBOTTOM, 5);
    right->Add(signalGroup_, 0, wxEXPAND);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(grid, 1, wxEXPAND | wxALL, 5);
    sizer->Add(right, 0, wxALL, 5);
    SetSizer(sizer);

    // A click that opens the list looks for boards first, so a board added
    // meanwhile can be picked at once.
    OnChoicePress(choice_, [this] {
        if (onOpenList_)
            onOpenList_();
    });
    // The handler receives the selected text, not its index.
    choice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (onPick_)
            onPick_(choice_->GetStringSelection());
    });
}

// The value's id follows the label's.
wxStaticText* StatusPage::AddRow(wxSizer* grid, int labelId, const char* labelName,
                                 const char* valueName, wxStaticText** value) {
    // Returns the label so the caller can keep it for SetTexts, and writes the value widget
    // through the out parameter; the value's id is labelId + 1.
    auto* label =
        new wxStaticText(this, labelId, labelName, wxDefaultPosition, wxDefaultSize, 0, labelName);
    label->SetForegroundColour(kLabelBlue);
    *value = new wxStaticText(this, labelId + 1, valueName, wxDefaultPosition, wxDefaultSize, 0,
                              valueName);
    grid->Add(label);
    grid->Add(*value);
    return label;
}

// Either handler may be empty; the bound lambdas test them before calling.
void StatusPage::SetChoiceHandlers(std::function<void()> onOpenList,
                                   std::function<void(const wxString&)> onPick) {
    onOpenList_ = std::move(onOpenList);
    onPick_ = std::move(onPick);
}

// Sets every label and tooltip in the current language. Read calls it only while the page is not
// yet labelled.
void StatusPage::SetTexts() {
    const wxString deviceTip = Tr("Current type of the radio clock", "Aktueller Typ der Funkuhr");
    deviceLabel_->SetLabel(Tr("Radio Clock:", "Funkuhr:"));
    deviceLabel_->SetToolTip(deviceTip);
    choice_->SetToolTip(deviceTip);
    timeLabel_->SetLabel(Tr("Radio Clock Time:", "Funkuhrzeit:"));
    const wxString syncTip =
        Tr("Last synchronization of the radio clock", "Letzte Synchronisation der Funkuhr");
    syncLabel_->SetLabel(Tr("Last Sync:", "Letzte Synchronisation:"));
    syncLabel_->SetToolTip(syncTip);
    syncValue_->SetToolTip(syncTip);
    modeLabel_->SetLabel("Mode:");
    statusLabel_->SetLabel(Tr("State:", "Status:"));
    statusLabel_->SetToolTip(
        Tr("current state of the radio clock", "aktueller Status der Funkuhr"));
    const wxString positionTip = Tr("Position of the GPS receiver", "Position des GPS Empfängers");
    positionLabel_->SetLabel("Position:");
    positionLabel_->SetToolTip(positionTip);
    positionValue_->SetToolTip(positionTip);
    const wxString satellitesTip = Tr("Number of good satellites and satellites in view",
                                      "Anzahl der guten Satelliten und der Satelliten in Sicht");
    satellitesLabel_->SetLabel(Tr("Satellites:", "Satelliten:"));
    satellitesLabel_->SetToolTip(satellitesTip);
    satellitesValue_->SetToolTip(satellitesTip);
    signalGroup_->GetStaticBox()->SetToolTip(
        Tr("current field strength of the receiver", "aktuelle Feldstärke des Empfängers"));
    modulationGroup_->GetStaticBox()->SetToolTip(
        Tr("current modulation of the receiver (should flash exactly once per second)",
           "aktuelle Modulation des Empfängers (muss genau einmal pro Sekunde blinken)"));
    soundButton_->SetToolTip(
        Tr("enable or disable modulation signal on internal speaker or soundcard",
           "An- und Abschalten des Modulations-Tons auf dem internen Lautspecher oder Soundkarte"));
}

// The modulation and signal groups are shown only for an open board that has that feature, while
// the GPS rows follow isGps alone. The third argument of Show is true because both groups sit in a
// nested sizer, not directly in the page's sizer.
void StatusPage::ShowOptionalRows() {
    const DeviceState& device = Device();
    const bool open = device.IsOpen();
    GetSizer()->Show(modulationGroup_, open && device.hasModulation, true);
    GetSizer()->Show(signalGroup_, open && device.hasSignalLevel, true);
    for (wxWindow* w :
         {static_cast<wxWindow*>(positionLabel_), static_cast<wxWindow*>(positionValue_),
          static_cast<wxWindow*>(satellitesLabel_), static_cast<wxWindow*>(satellitesValue_)}) {
        w->Show(device.isGps);
    }
    // The timer runs only while the modulation group can be shown, so PollModulation does not
    // query the port otherwise.
    PollTimer& modulationPoll = Host().Frame().ModulationPoll();
    if (open && device.hasModulation)
        modulationPoll.Start(kModulationPollMs);
    else
        modulationPoll.Stop();
}

// The order matters: labels and optional rows first, then the reading, then FinishRead, then the
// observer, which sees the updated snapshot.
void StatusPage::Read() {
    if (!IsLabelled()) {
        SetTexts();
        ShowOptionalRows();
    }
    ReadAndShow();
    FinishRead(true);
    if (onRead_)
        onRead_();
}

// Reads the time, the last sync time, then the GPS status and position into the snapshot, and only
// afterwards fills the widgets from it.
void StatusPage::ReadAndShow() {
    DeviceState& device = Device();
    StatusSnapshot& snap = device.status;
    const bool british = UsesBritishZoneNames(device.info);

    // The && skips the vlk call for a closed board.
    snap.timeValid = device.IsOpen() && vlk_get_time(device.handle, &snap.time) == VLK_SUCCESS;
    // Cleared on every read so an old sync text is not shown after a failed time read.
    snap.syncValid = false;
    if (snap.timeValid) {
        snap.timeText = TimeTextOf(snap.time, british);
        // A sync record whose month is 0 counts as no synchronisation yet.
        snap.syncValid = vlk_get_sync_time(device.handle, &snap.syncTime) == VLK_SUCCESS &&
                         snap.syncTime.month != 0;
        if (snap.syncValid) {
            snap.syncText = TimeTextOf(snap.syncTime, british);
            if (snap.syncTime.status & VLK_TM_MANUAL)
                snap.syncText += "  (man.)";
        }
        lastReadOk_ = true;
        reconnect_ = false;
    } else {
        // Only the first failure after a good read saves the selection, so repeated failures keep
        // the board that was lost instead of a later selection.
        if (lastReadOk_) {
            reconnectText_ = choice_->GetStringSelection();
            lastReadOk_ = false;
        }
        // Lets pending UI events run before the reconnect is flagged.
        wxYieldIfNeeded();
        reconnect_ = true;
    }

    // The signal level counts only when the time record, which carries the signal byte, was read.
    snap.signalValid = device.hasSignalLevel && snap.timeValid;
    snap.signalLevel = snap.signalValid ? SignalLevel(snap.time.signal) : 0;

    // Kept separately from the snapshot so the mode line uses this read's result.
    bool satellitesRead = false;
    if (device.isGps) {
        satellitesRead = vlk_get_gps_stat_info(device.handle, &snap.satellites) == VLK_SUCCESS;
        snap.satellitesValid = satellitesRead;
        // A failed read leaves the old satellites text in the snapshot, but satellitesValid false
        // shows N/A instead.
        if (satellitesRead)
            snap.satellitesText = SatellitesText(snap.satellites);
        snap.positionValid = vlk_get_gps_pos(device.handle, &snap.position) == VLK_SUCCESS;
        if (snap.positionValid) {
            // The buffer is zeroed and only 99 bytes are offered to vlk_str_pos, so the text stays
            // terminated within the 100 bytes.
            char text[100] = {};
            vlk_str_pos(text, 99, &snap.position, 0);
            snap.positionText = text;
        }
    } else {
        snap.satellitesValid = false;
        snap.positionValid = false;
    }
    if (device.oldFirmware && device.IsOpen()) {
        // Old firmware latches the next reading on this read; the record itself is of no use.
        DeviceTime scratch{};
        vlk_get_time(device.handle, &scratch);
    }

    timeValue_->SetLabel(snap.timeValid ? FromUtf8(snap.timeText.c_str())
                                        : wxString(kTextNotAvailable));
    syncValue_->SetLabel(snap.syncValid ? FromUtf8(snap.syncText.c_str())
                                        : wxString(kTextNotAvailable));

    ModeInputs mode;
    mode.open = device.IsOpen();
    mode.isGps = device.isGps;
    mode.isIrig = device.info.refType == VLK_REF_IRIG;
    mode.timeValid = snap.timeValid;
    // These fields are copied even when the time read failed; ModeLine reads them only behind
    // timeValid, signalValid or satellitesRead.
    mode.status = snap.time.status;
    mode.signalByte = snap.time.signal;
    mode.signalValid = snap.signalValid;
    mode.signalLevel = snap.signalLevel;
    mode.satellitesRead = satellitesRead;
    mode.gpsMode = snap.satellites.mode;
    SetLine(modeValue_, ModeLine(mode));
    // Hides both groups for a closed board on every read, because ShowOptionalRows runs only while
    // the page is being labelled.
    if (!device.IsOpen()) {
        GetSizer()->Show(signalGroup_, false, true);
        GetSizer()->Show(modulationGroup_, false, true);
    }
    const auto lines = StatusLines(snap.timeValid, snap.time.status, device.isGps);
    for (int i = 0; i < 3; ++i)
        SetLine(statusLines_[i], lines[i]);

    // The IRIG warning is checked only with a valid time record, so a failed read leaves the
    // remembered invalid bit unchanged.
    if (snap.timeValid)
        ShowWarningIfDue(snap.time.status);

    satellitesValue_->SetLabel(snap.satellitesValid ? FromUtf8(snap.satellitesText.c_str())
                                                    : wxString(kTextNotAvailable));
    // The position text is converted with its length through FromDevice, not as UTF-8 like the
    // other values.
    positionValue_->SetLabel(snap.positionValid
                                 ? FromDevice(snap.positionText.c_str(), snap.positionText.size())
                                 : wxString(kTextNotAvailable));
    // The range is set again on each read; the background turns red below kSignalLevelWeak, for
    // example at level 19 but not at 20.
    if (device.hasSignalLevel) {
        gauge_->SetRange(kSignalLevelMax);
        gauge_->SetValue(snap.signalLevel);
        percent_->SetLabel(SignalPercentText(snap.signalLevel));
        gauge_->SetBackgroundColour(snap.signalLevel >= kSignalLevelWeak ? *wxWHITE : *wxRED);
    }
}

// Returns early when TickRead returns false. A non-IRIG board clears the remembered bit, so a
// later IRIG board whose invalid bit is already set warns on its first due read.
void StatusPage::ShowWarningIfDue(std::uint8_t status) {
    if (!TickRead())
        return;
    if (Device().info.refType != VLK_REF_IRIG) {
        lastRefInvalid_ = false;
        return;
    }
    if (!IrigWarningDue(lastRefInvalid_, status))
        return;
    const wxString first =
        Tr("Please note that the IRIG receiver status may read\n\"Ref. Time is Invalid\" if the "
           "receiver's "
           "on-board date\ndoes not correspond to the date (day-of-year number)\ntransmitted by "
           "the IRIG source.",
           "Wenn im Status des IRIG-Empfängers \"Referenzzeit nicht gültig\"\nangezeigt wird, kann "
           "der Grund "
           "dafür sein, dass das Datum\nauf der Einsteckkarte nicht mit dem vom "
           "IRIG-Generator\ngesendeten Datum "
           "(bzw. dem Jahrestag) übereinstimmt.");
    const wxString second =
        Tr("Use the setup menu \"Set board time\" to set the on-board\ndate to match the date "
           "transmitted by your "
           "IRIG generator.",
           "Stellen Sie mit Hilfe des Menüs \"Funkuhrzeit setzen\"\ndas Datum auf der Karte so "
           "ein, dass es mit "
           "dem vom IRIG-Generator\nausgesendeten Datum Übereinstimmt.");
    // Both paragraphs appear in one box, separated by a blank line.
    ShowWarningBox(MainWindow(), first + "\n\n" + second, wxOK);
}

// Acts only when the modulation bit changes, so the lamp is set once per edge and the bell sounds
// once per rising edge. A failed port read counts as the bit being off.
void StatusPage::PollModulation() {
    const DeviceState& device = Device();
    if (!device.hasModulation || !device.IsOpen())
        return;
    std::uint8_t port = 0;
    if (vlk_get_status_port(device.handle, &port) != VLK_SUCCESS)
        port = 0;
    const bool bit = (port & VLK_STATUS_PORT_MODULATION) != 0;
    if (bit == lastModulation_)
        return;
    // The lamp gets wxNullColour when the bit is off, which IndicatorLit reports as not lit.
    indicator_->SetColour(bit ? *wxGREEN : wxNullColour);
    if (soundOn_ && bit)
        wxBell();
    lastModulation_ = bit;
}

bool StatusPage::IndicatorLit() const {
    return indicator_->Colour() == *wxGREEN;
}

void StatusPage::OnSound(wxCommandEvent&) {
    soundOn_ = !soundOn_;
    SetSoundImage();
}

void StatusPage::SetSoundImage() {
    soundButton_->SetBitmapLabel(SoundBitmap(soundOn_));
}

wxString StatusPage::TimeValue() const {
    return timeValue_->GetLabel();
}
wxString StatusPage::SyncValue() const {
    return syncValue_->GetLabel();
}
wxString StatusPage::ModeValue() const {
    return modeValue_->GetLabel();
}
// at() throws std::out_of_range for an index outside 0 to 2.
wxString StatusPage::StatusLine(int index) const {
    return statusLines_.at(index)->GetLabel();
}
wxString StatusPage::PositionValue() const {
    return positionValue_->GetLabel();
}
wxString StatusPage::SatellitesValue() const {
    return satellitesValue_->GetLabel();
}
wxString StatusPage::SignalPercent() const {
    return percent_->GetLabel();
}
int StatusPage::GaugeValue() const {
    return gauge_->GetValue();
}

// The same bookkeeping as a failed time read in ReadAndShow, without the yield.
void StatusPage::MarkBoardLost() {
    if (lastReadOk_) {
        reconnectText_ = choice_->GetStringSelection();
        lastReadOk_ = false;
    }
    reconnect_ = true;
}
