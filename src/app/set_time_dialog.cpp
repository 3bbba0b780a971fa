/*
 * Builds the set board time dialog, reads the board's time zone into one record shared by all
 * openings, and pre-fills the fields with the board's local time at the PC clock's present
 * instant. Set writes the entered local time. Transfer samples the PC clock until a reading is
 * accepted, lets PlanTransfer choose the write moment, and converts that UTC instant to board
 * time. GPS receivers are written with vlk_set_gps_time and other boards with vlk_set_time;
 * failures are reported against the main window, and Finish closes the dialog whether it was shown
 * modal or not.
 */
#include "app/set_time_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/pc_clock.h"
#include "app/set_time_logic.h"
#include "device/device_errors.h"
#include "device/device_state.h"
#include "images.h"
#include "lang/language.h"
#include "pages/tzdl_text.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

const wxColour kLabelBlue(0, 0, 255);
// Object name passed to ReportDeviceError when a write fails.
const char* const kObject = "on-board time";
// A clock that stops would keep the sampling loop of Transfer spinning; after
// this many readings the last one is taken as it is.
constexpr int kMaxClockSamples = 100000;

// The one zone record of the program: an opening that cannot read the
// board's zone keeps what the previous opening found.
TzdlRecord& DialogZone() {
    // Value-initialized once and then kept for the whole run; only a successful read in LoadZone
    // or a ResetZone call changes it.
    static TzdlRecord zone{};
    return zone;
}

// True when any one of the given feature bits is set.
bool Feature(const DeviceState& device, std::uint32_t bits) {
    return (device.info.features & bits) != 0;
}

bool IsGps(const DeviceState& device) {
    return device.info.refType == VLK_REF_GPS;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(vlkmonSetTimeDialog, wxDialog)
    EVT_BUTTON(wxID_OK, vlkmonSetTimeDialog::OnSet)
    EVT_BUTTON(wxID_CANCEL, vlkmonSetTimeDialog::OnCancel)
wxEND_EVENT_TABLE()
// clang-format on

vlkmonSetTimeDialog::vlkmonSetTimeDialog(wxWindow* mainWindow, const DeviceState& device,
                                         const wxString& deviceName)
    : mainWindow_(mainWindow), device_(device) {
    // Two-step creation, because the base class was default-constructed in the initializer list.
    wxDialog::Create(mainWindow, ids::kSetTimeDialog, Tr("Set board time", "Funkuhrzeit setzen"),
                     wxDefaultPosition, wxSize(350, 250), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Controls come first because PreFill writes into them, and Fit needs the sizer that
    // CreateControls installs.
    CreateControls(deviceName);
    SetNamedIcon(*this, "../../vlklib/graphics/valtrenk_icon.xpm");
    // The zone must be loaded before PreFill, which converts the PC time with it.
    LoadZone();
    PreFill();
    GetSizer()->Fit(this);
    // Fit sizes the dialog to its content, and SetSizeHints keeps resizing from going below that
    // size.
    GetSizer()->SetSizeHints(this);
    CentreOnScreen();
}

const TzdlRecord& vlkmonSetTimeDialog::Zone() {
    return DialogZone();
}

void vlkmonSetTimeDialog::ResetZone() {
    DialogZone() = TzdlRecord{};
}

void vlkmonSetTimeDialog::CreateControls(const wxString& deviceName) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    deviceLabel_ = new wxStaticText(this, wxID_ANY, deviceName, wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE_HORIZONTAL, "RefStatDeviceLabel");
    deviceLabel_->SetFont(
        wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Sans"));
    top->Add(deviceLabel_, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "");
    // Controls inside the box are children of its static box, not of the dialog.
    wxWindow* parent = box->GetStaticBox();
    // Date and time each in one run of controls, so the month stays beside the
    // day however wide the time spins are.
    auto* grid = new wxFlexGridSizer(2, 3, 6, 6);
    // Tr picks the English or German text for the current language.
    auto* dateLabel = new wxStaticText(parent, wxID_ANY, Tr("New date", "Neues Datum") + ":",
                                       wxDefaultPosition, wxDefaultSize, 0, "DateLabel");
    dateLabel->SetForegroundColour(kLabelBlue);
    // Only 1..31 is enforced here; whether the day exists in the chosen month and year is checked
    // in OnSet.
    day_ = new wxSpinCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                          1, 31, 1, "Day");
    month_ = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                          wxDefaultValidator, "Month");
    // The selection index is month − 1; PreFill and OnSet convert with −1 and +1.
    for (int m = 0; m < 12; ++m)
        month_->Append(FromUtf8(PickPair(kMonthNames, m, Lang().languageIndex)));
    // Years 1990..2999 can be entered, but MakeDeviceTime keeps only the last two digits for
    // non-GPS boards.
    year_ = new wxSpinCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                           1990, 2999, 2000, "Year");
    auto* date = new wxBoxSizer(wxHORIZONTAL);
    date->Add(day_, 0, wxALIGN_CENTER_VERTICAL);
    date->Add(month_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    date->Add(year_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    grid->Add(dateLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(date, 0, wxALIGN_CENTER_VERTICAL);
    // Empty third column in the date row, so that the time row's format hint sits in that column
    // alone.
    grid->AddSpacer(0);

    auto* timeLabel = new wxStaticText(parent, wxID_ANY, Tr("New time", "Neue Zeit") + ":",
                                       wxDefaultPosition, wxDefaultSize, 0, "TimeLabel");
    timeLabel->SetForegroundColour(kLabelBlue);
    auto* times = new wxBoxSizer(wxHORIZONTAL);
    hour_ = new wxSpinCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                           0, 23, 0, "Hour");
    minute_ = new wxSpinCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 0, 59, 0, "Minute");
    second_ = new wxSpinCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 0, 59, 0, "Second");
    // As wide as their values: GTK refuses narrower spin controls.
    for (auto [spin, widest] : {std::pair<wxSpinCtrl*, const char*>{day_, "31"},
                                {year_, "2999"},
                                {hour_, "23"},
                                {minute_, "59"},
                                {second_, "59"}})
        spin->SetInitialSize(spin->GetSizeFromTextSize(spin->GetTextExtent(widest)));
    times->Add(hour_);
    times->Add(minute_, 0, wxLEFT, 2);
    times->Add(second_, 0, wxLEFT, 2);
    grid->Add(timeLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(times, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(parent, wxID_ANY, "[hh:mm:ss]", wxDefaultPosition, wxDefaultSize, 0,
                               "[hh:mm:ss]"),
              0, wxALIGN_CENTER_VERTICAL);
    box->Add(grid, 0, wxALL, 5);

    dst_ = new wxCheckBox(parent, wxID_ANY, Tr("Daylight saving enabled", "Sommerzeit aktiv"),
                          wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "DstEnbLabel");
    dst_->SetForegroundColour(kLabelBlue);
    box->Add(dst_, 0, wxALL, 5);
    // Id wxID_OK sends its clicks through the event table to OnSet.
    set_ = new wxButton(parent, wxID_OK, Tr("Set", "Setzen"), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, "Set");
    box->Add(set_, 0, wxALIGN_RIGHT | wxALL, 5);
    top->Add(box, 0, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Uses wxID_ANY, so it is bound to OnTransfer directly rather than through the event table.
    transfer_ = new wxButton(
        this, wxID_ANY, Tr("Transfer current PC time to device", "PC Zeit zum Gerät übertragen"),
        wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
        "Transfer current PC time to clock");
    transfer_->Bind(wxEVT_BUTTON, &vlkmonSetTimeDialog::OnTransfer, this);
    cancel_ = new wxButton(this, wxID_CANCEL, Tr("Cancel", "Abbruch"), wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, "Abbrechen");
    buttons->Add(transfer_, 0, wxRIGHT, 10);
    buttons->Add(cancel_);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
    // Enter and Escape produce the OK and Cancel ids, which reach OnSet and OnCancel like button
    // clicks.
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
}

// The source of the zone is chosen in this order: a board with a zone record reads the whole
// record; a non-IRIG board with a zone code maps the code; any other non-IRIG board reads its
// firmware text; an IRIG receiver reads its reference offset. A failed device read leaves the
// previous record in place, while the firmware path always replaces it.
void vlkmonSetTimeDialog::LoadZone() {
    TzdlRecord& zone = DialogZone();
    const VlkHandle handle = device_.handle;
    if (Feature(device_, VLK_FEAT_TZDL)) {
        TzdlRecord record{};
        if (vlk_get_gps_tzdl(handle, &record) == VLK_SUCCESS)
            zone = record;
    } else if (device_.info.refType != VLK_REF_IRIG) {
        if (Feature(device_, VLK_FEAT_TZCODE)) {
            std::uint8_t code = 0;
            if (vlk_get_tzcode(handle, &code) == VLK_SUCCESS)
                zone = ZoneForTzCode(code, device_.info.refType, zone);
        } else {
            // The firmware id field need not end in a null byte; strnlen stops at the array size.
            const std::string firmware(
                device_.info.firmwareId,
                strnlen(device_.info.firmwareId, sizeof device_.info.firmwareId));
            zone = ZoneForFirmwareText(firmware);
        }
    } else {
        std::int16_t minutes = 0;
        // The reference offset comes in minutes and becomes a UTC-based zone with that offset.
        if (vlk_get_ref_offs(handle, &minutes) == VLK_SUCCESS)
            zone = ZoneForRefOffset(minutes);
    }
}

void vlkmonSetTimeDialog::PreFill() {
    bool dstNow = false;
    // Board local time at the present PC instant; dstNow receives whether the zone is in daylight
    // saving then.
    const CivilFields local = BoardLocalTime(DialogZone(), pcclock::NowMicros(), &dstNow);
    day_->SetValue(local.day);
    month_->SetSelection(local.month - 1);
    year_->SetValue(local.year);
    hour_->SetValue(local.hour);
    minute_->SetValue(local.minute);
    second_->SetValue(local.second);
    // Boards with a zone record know their daylight-saving state themselves.
    const bool shown = !Feature(device_, VLK_FEAT_TZDL) && ZoneHasDst(DialogZone());
    // A hidden box makes OnSet decide daylight saving from the zone through LocalTimeIsDst.
    dst_->Show(shown);
    // A hidden box is always left unchecked.
    dst_->SetValue(shown && dstNow);
}

// A hidden box counts as unchecked, whatever value it holds.
bool vlkmonSetTimeDialog::DstBoxChecked() const {
    return dst_->IsShown() && dst_->GetValue();
}

void vlkmonSetTimeDialog::ReportResult(int rc) {
    // Only failures are reported; a successful write shows nothing.
    if (rc != VLK_SUCCESS)
        ReportDeviceError(mainWindow_, "setting", kObject, rc);
}

void vlkmonSetTimeDialog::Finish(int code) {
    // The return code is set first, so a caller that showed the dialog non-modally can still read
    // it after Hide.
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void vlkmonSetTimeDialog::OnSet(wxCommandEvent&) {
    CivilFields local;
    local.day = day_->GetValue();
    // Selection 0..11 becomes month 1..12.
    local.month = month_->GetSelection() + 1;
    local.year = year_->GetValue();
    local.hour = hour_->GetValue();
    local.minute = minute_->GetValue();
    local.second = second_->GetValue();
    // Example: 31 February 2023 fails because DaysInMonth gives 28; a warning names the month
    // length, and the dialog stays open with nothing written.
    if (!DateExists(local.year, local.month, local.day)) {
        // Nothing is written; the dialog stays open for the correction.
        const wxString monthName = month_->GetString(local.month - 1);
        ShowWarningBox(this, wxString::Format(Tr("%d %s %d does not exist: %s %d has %d days.",
                                                 "Den %d. %s %d gibt es nicht: Der %s %d hat %d "
                                                 "Tage."),
                                              local.day, monthName, local.year, monthName,
                                              local.year, DaysInMonth(local.year, local.month)));
        return;
    }
    int rc;
    if (IsGps(device_)) {
        // GPS receivers get only date and time, with no daylight-saving flag or hundredths.
        const ChannelTime record = MakeChannelTime(local);
        rc = vlk_set_gps_time(device_.handle, &record);
    } else {
        // A hidden box means the zone decides; in the hour that repeats when
        // daylight saving ends the box (or the daylight-saving reading) wins.
        const bool dst = dst_->IsShown() ? dst_->GetValue() : LocalTimeIsDst(DialogZone(), local);
        // Hundredths are 0 because the entered time is a whole second.
        const DeviceTime record = MakeDeviceTime(local, 0, dst);
        rc = vlk_set_time(device_.handle, &record);
    }
    ReportResult(rc);
    // Closes with OK even when the write failed and an error box was shown.
    Finish(wxID_OK);
}

void vlkmonSetTimeDialog::OnTransfer(wxCommandEvent&) {
    const bool gps = IsGps(device_);
    // GPS receivers are never written with hundredths, so they always wait for the next whole
    // second.
    const bool hundredths = !gps && Feature(device_, VLK_FEAT_SET_TIME_HUNDREDTHS);
    // Its millisecond part is 0, and AcceptClockSample never accepts 0, so the first reading is
    // only judged on its own value.
    std::int64_t previous = 0;  // 1970-01-01 00:00:00.000
    TransferStep step;
    for (int samples = 0;; ++samples) {
        const std::int64_t reading = pcclock::NowMicros();
        // After kMaxClockSamples rejected readings, the current one is used even though it was not
        // accepted.
        if (!AcceptClockSample(reading, previous) && samples < kMaxClockSamples) {
            previous = reading;
            continue;
        }
        // On a restart the plan has no write time; the loop sleeps 300 ms and starts sampling
        // again with fresh counters.
        step = PlanTransfer(reading, hundredths);
        // Waits until the planned second begins, for example 211 ms for a reading at .789 s;
        // boards that take hundredths get a 0 ms wait.
        pcclock::SleepMs(step.sleepMs);
        if (!step.restart)
            break;
        previous = 0;
        samples = 0;
    }
    bool dst = false;
    // The written instant, not the moment of the click, is converted; dst comes from the zone
    // rules and never from the checkbox.
    const CivilFields local = BoardLocalTime(DialogZone(), step.writeUtcMicros, &dst);
    int rc;
    if (gps) {
        const ChannelTime record = MakeChannelTime(local);
        rc = vlk_set_gps_time(device_.handle, &record);
    } else {
        // The board's own daylight-saving state at the written instant, so the
        // repeated hour in autumn is read the right way.
        const DeviceTime record = MakeDeviceTime(local, step.hundredths, dst);
        rc = vlk_set_time(device_.handle, &record);
    }
    ReportResult(rc);
    // Closes with OK whether or not the write succeeded.
    Finish(wxID_OK);
}

void vlkmonSetTimeDialog::OnCancel(wxCommandEvent&) {
    // Nothing is written to the board.
    Finish(wxID_CANCEL);
}
