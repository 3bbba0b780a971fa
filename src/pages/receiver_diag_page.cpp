/*
 * Builds and refreshes the GPS receiver diagnostics page: a two-column grid of caption and value
 * texts beside a group of three initialisation buttons. The constructor lays out the widgets with
 * placeholder names and "not available" values. Read sets the translated captions and tooltips
 * through SetTexts while the page is not labelled, then queries the buffered-variable status and
 * the GPS status record and writes the results, or the not-available text, into the value labels.
 * The buttons start disabled; Read enables them by RunsAsRoot while the page is not loaded, and
 * each one goes through SendCommand, which asks for confirmation before sending its command code.
 */
#include "pages/receiver_diag_page.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "device/status_lines.h"
#include "lang/language.h"
#include "pages/gps_diag_texts.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

// Each question pair holds the English text at index 0 and the German text at index 1; the button
// handlers pass both to SendCommand, where Tr picks the one for the current language.
const char* const kSysVarsQuestion[] = {"Do you really want to reset the GPS system parameters?",
                                        "Sollen die GPS-Systemwerte initialisiert werden?"};
const char* const kUserVarsQuestion[] = {
    "Do you really want to reset the configuration to factory settings?",
    "Soll die Konfiguration wirklich auf Standardeinstellungen zurückgesetzt werden?"};
const char* const kDacQuestion[] = {"Do you really want to initialize the DAC value?",
                                    "Soll der DAC Wert wirklich initialisiert werden?"};

// The given name serves as both the first label and the window name. Each call fills the next cell
// of the sizer, so in the two-column grid consecutive calls give the caption and then the value of
// one row.
wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const char* name) {
    auto* text =
        new wxStaticText(parent, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, 0, name);
    sizer->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    return text;
}

}  // namespace

ReceiverDiagPage::ReceiverDiagPage(wxWindow* parent, int id, PageHost& host)
    : DevicePage(parent, id, host) {
    // Two columns, with 6 px between rows and 12 px between columns.
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    bvarLabel_ = AddText(this, grid, "GpsBvarLabel");
    bvarValue_ = AddText(this, grid, "GpsBvarVal");
    modeLabel_ = AddText(this, grid, "GpsModeLabel");
    modeValue_ = AddText(this, grid, "GpsModeVal");
    satellitesLabel_ = AddText(this, grid, "GpsSvsLabel");
    satellitesValue_ = AddText(this, grid, "GpsSvsVal");
    oscillatorLabel_ = AddText(this, grid, "GpsOscTypeLabel");
    oscillatorValue_ = AddText(this, grid, "GpsOscTypeVal");
    dacLabel_ = AddText(this, grid, "GpsOscDacLabel");
    dacValue_ = AddText(this, grid, "GpsOscDacVal");
    // The value texts read "not available" until a Read succeeds in filling them.
    for (wxStaticText* value :
         {bvarValue_, modeValue_, satellitesValue_, oscillatorValue_, dacValue_})
        value->SetLabel(kTextNotAvailable);

    // The buttons are created as children of the group's static box rather than of the page, so
    // they sit inside its frame.
    initGroup_ = new wxStaticBoxSizer(wxVERTICAL, this, "Initialize");
    wxWindow* box = initGroup_->GetStaticBox();
    sysVars_ = new wxButton(box, ids::kDiagInitSysVars, "System vars");
    userVars_ = new wxButton(box, ids::kDiagInitUserVars, "User vars");
    dac_ = new wxButton(box, ids::kDiagInitDac, "Oscillator DAC");
    for (wxButton* button : {sysVars_, userVars_, dac_}) {
        initGroup_->Add(button, 0, wxEXPAND | wxALL, 3);
        // Every button starts disabled; Read enables them only when the process runs as root, and
        // only while the page is not loaded.
        button->Disable();
    }
    // Each handler passes its command code together with both language versions of its question.
    sysVars_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        SendCommand(VLK_GPS_CMD_INIT_SYS_VARS, kSysVarsQuestion[0], kSysVarsQuestion[1]);
    });
    userVars_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        SendCommand(VLK_GPS_CMD_INIT_USER_VARS, kUserVarsQuestion[0], kUserVarsQuestion[1]);
    });
    dac_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        SendCommand(VLK_GPS_CMD_INIT_DAC, kDacQuestion[0], kDacQuestion[1]);
    });

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(grid, 1, wxALL, 8);
    sizer->Add(initGroup_, 0, wxALL, 8);
    SetSizer(sizer);
}

void ReceiverDiagPage::SetTexts() {
    bvarLabel_->SetLabel(Tr("Buffered variables:", "Gepufferte Variablen:"));
    modeLabel_->SetLabel("GPS Mode:");
    satellitesLabel_->SetLabel(Tr("Satellites:", "Satelliten:"));
    const wxString satellitesTip = Tr("Number of good satellites and satellites in view",
                                      "Anzahl der guten Satelliten und der Satelliten in Sicht");
    satellitesLabel_->SetToolTip(satellitesTip);
    satellitesValue_->SetToolTip(satellitesTip);
    oscillatorLabel_->SetLabel(Tr("Type of Oscillator", "Oszillator-Typ") + ":");
    const wxString oscillatorTip =
        Tr("Oscillator quality class", "Genauigkeitsklasse des Oszillators");
    oscillatorLabel_->SetToolTip(oscillatorTip);
    oscillatorValue_->SetToolTip(oscillatorTip);
    dacLabel_->SetLabel(Tr("Oscillator DAC", "Oszillator-DAC") + ":");
    const wxString dacTip = Tr("Oscillator control values", "Werte der Oscillator-Regelung");
    dacLabel_->SetToolTip(dacTip);
    dacValue_->SetToolTip(dacTip);
    initGroup_->GetStaticBox()->SetLabel(Tr("Initialize", "Initialisierung"));
    sysVars_->SetLabel(Tr("System vars", "Systemvariablen"));
    userVars_->SetLabel(Tr("User vars", "Benutzervariablen"));
    dac_->SetLabel(Tr("Oscillator DAC", "Oszillator-DAC"));
}

void ReceiverDiagPage::Read() {
    const DeviceState& device = Device();
    // Captions and tooltips are applied in Read, not in the constructor, whenever the page reports
    // that it is not labelled.
    if (!IsLabelled())
        SetTexts();
    if (!IsLoaded()) {
        for (wxButton* button : {sysVars_, userVars_, dac_})
            button->Enable(RunsAsRoot());
    }

    // Failed readings show "N/A" and raise no message: the tick tries again.
    std::uint16_t bvar = 0;
    // For a non-GPS device the short-circuit skips the query, so the buffered variables always
    // show not available there.
    const bool bvarOk = device.isGps && vlk_get_gps_bvar_stat(device.handle, &bvar) == VLK_SUCCESS;
    bvarValue_->SetLabel(bvarOk ? FromUtf8(BufferedVariablesText(bvar).c_str())
                                : wxString(kTextNotAvailable));

    GpsStatInfo info{};
    if (vlk_get_gps_stat_info(device.handle, &info) == VLK_SUCCESS) {
        // GpsModeLine reports a red flag, and the colour is set on every reading so an earlier red
        // does not carry over.
        const StatusText mode = GpsModeLine(info.mode);
        modeValue_->SetLabel(FromUtf8(mode.text.c_str()));
        modeValue_->SetForegroundColour(mode.red ? *wxRED : *wxBLACK);
        satellitesValue_->SetLabel(SatelliteCountText(info));
        // The oscillator type comes from the stored receiver data, not from this reading, so the
        // failure branch below leaves its text unchanged.
        oscillatorValue_->SetLabel(OscillatorText(device.receiver.oscType));
        dacValue_->SetLabel(DacText(info));
    } else {
        modeValue_->SetLabel(kTextNotAvailable);
        // The colour is reset so that a red mode from an earlier reading does not tint the
        // not-available text.
        modeValue_->SetForegroundColour(*wxBLACK);
        satellitesValue_->SetLabel(kTextNotAvailable);
        dacValue_->SetLabel(kTextNotAvailable);
    }
    FinishRead(true);
}

// Nothing reaches the device unless the answer is OK or Yes; any other answer returns at once. A
// failing command is reported as a "writing" error and nothing else changes on the page.
void ReceiverDiagPage::SendCommand(std::uint16_t code, const char* questionEn,
                                   const char* questionDe) {
    const int answer = AskQuestion(MainWindow(), Tr(questionEn, questionDe));
    if (answer != wxOK && answer != wxYES)
        return;
    // code is a by-value parameter, so the device call receives the address of this local copy.
    const int rc = vlk_set_gps_cmd(Device().handle, &code);
    if (rc != VLK_SUCCESS)
        ReportDeviceError(MainWindow(), "writing", "GPS command", rc);
}
