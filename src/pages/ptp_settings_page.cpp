/*
 * Builds a form for the board's PTP configuration and moves it between the controls and the device
 * with the generic GPS read and write calls. Read fetches the whole configuration into config_ and
 * refills the controls only while the page is not loaded; Write starts from config_, overwrites
 * the four shown fields and sends the result back. Every edit of a control calls MarkPageChanged.
 */
#include "pages/ptp_settings_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "pages/fill_choice.h"
#include "pages/ptp_text.h"
#include "window_ids.h"

namespace {

// wxString-returning wrappers that are passed as the name callbacks of the choice helpers.
wxString ProtocolName(int index) {
    return PtpProtocolName(index);
}

wxString DelayMechanismName(int index) {
    return PtpDelayMechanismName(index);
}

void AddLabel(wxWindow* parent, wxSizer* sizer, const char* label, const char* name) {
    sizer->Add(new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, name),
               0, wxALIGN_CENTER_VERTICAL);
}

}  // namespace

PtpSettingsPage::PtpSettingsPage(wxWindow* parent, int id, PageHost& host)
    : DevicePage(parent, id, host) {
    // The labels of this page are the same in every language.
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    AddLabel(this, grid, "Domain Number:", "PtpDomainLabel");
    domain_ = new wxSpinCtrl(this, ids::kPtpDomainNumber, "0", wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 0, 255, 0);
    grid->Add(domain_);
    AddLabel(this, grid, "Network Protocol:", "PtpProtocolLabel");
    protocol_ = new wxChoice(this, ids::kPtpNetworkProtocol);
    grid->Add(protocol_, 0, wxEXPAND);
    // The checkbox carries its own text, so an empty label cell keeps it in the control column.
    grid->AddSpacer(0);
    v1_ = new wxCheckBox(this, ids::kPtpV1HardwareCompat, "V1 Hardware Compatibility");
    grid->Add(v1_);
    AddLabel(this, grid, "Delay Mechanism:", "PtpDelayMechLabel");
    delay_ = new wxChoice(this, ids::kPtpDelayMechanism);
    grid->Add(delay_, 0, wxEXPAND);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 8);
    sizer->Add(CreateRefreshSave(ids::kPtpSettingsRefresh, ids::kPtpSettingsSave), 0, wxLEFT, 3);
    SetSizer(sizer);

    const auto changed = [this](wxCommandEvent&) { MarkPageChanged(); };
    domain_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { MarkPageChanged(); });
    // Typing a number changes the value before the spin event comes.
    domain_->Bind(wxEVT_TEXT, changed);
    protocol_->Bind(wxEVT_CHOICE, changed);
    delay_->Bind(wxEVT_CHOICE, changed);
    v1_->Bind(wxEVT_CHECKBOX, changed);
}

void PtpSettingsPage::Read() {
    // Save is disabled whenever the controls are about to be refilled from the board.
    if (!IsLoaded())
        SaveButton()->Disable();
    if (!IsLabelled())
        LabelRefreshSave();
    // The controls are filled only when the page is not loaded: a language
    // change relabels the page and keeps what the user edited.
    if (!IsLoaded()) {
        PtpConfig config{};
        const int rc = vlk_generic_read_gps(Device().handle, VLK_GPS_DATA_PTP_CFG, &config,
                                            static_cast<int>(sizeof config));
        // On failure the error is reported and the controls and config_ keep their earlier
        // contents.
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "PTP Settings", rc);
            return;
        }
        config_ = config;
        // Filled from the board's supported-protocol mask and preset to its current protocol; the
        // delay mechanism choice is filled the same way.
        FillChoiceFromMask(protocol_, config.supportedNetworkProtocols, kPtpProtocolCount,
                           ProtocolName, config.networkProtocol);
        FillChoiceFromMask(delay_, config.supportedDelayMechanisms, kPtpDelayMechanismCount,
                           DelayMechanismName, config.delayMechanism);
        domain_->SetValue(config.domainNumber);
        v1_->SetValue((config.flags & VLK_PTP_CFG_V1_HW_COMPAT) != 0);
        for (wxWindow* control :
             {static_cast<wxWindow*>(domain_), static_cast<wxWindow*>(protocol_),
              static_cast<wxWindow*>(v1_), static_cast<wxWindow*>(delay_)}) {
            // The controls can be edited only when RunsAsRoot() is true.
            control->Enable(RunsAsRoot());
        }
    }
    FinishRead(false);
}

void PtpSettingsPage::Write() {
    PtpConfig config = config_;
    config.domainNumber = static_cast<std::uint8_t>(domain_->GetValue());
    const int protocol = ChosenEntryIndex(protocol_, kPtpProtocolCount, ProtocolName);
    // A negative index leaves the protocol as read; the delay mechanism below follows the same
    // rule.
    if (protocol >= 0)
        config.networkProtocol = static_cast<std::uint16_t>(protocol);
    const int delay = ChosenEntryIndex(delay_, kPtpDelayMechanismCount, DelayMechanismName);
    if (delay >= 0)
        config.delayMechanism = static_cast<std::uint8_t>(delay);
    // Only the V1 bit is changed; the other flag bits go back as read.
    if (v1_->IsChecked())
        config.flags |= VLK_PTP_CFG_V1_HW_COMPAT;
    else
        config.flags &= ~VLK_PTP_CFG_V1_HW_COMPAT;
    // Writes VLK_PTP_CFG_WRITE_SIZE bytes, while the read above asks for the full sizeof the
    // record.
    const int rc = vlk_generic_write_gps(Device().handle, VLK_GPS_DATA_PTP_CFG, &config,
                                         VLK_PTP_CFG_WRITE_SIZE);
    if (rc != VLK_SUCCESS) {
        ReportDeviceError(MainWindow(), "setting", "PTP Settings", rc);
    } else {
        // config_ follows only a successful write, so after a failure the next Write still starts
        // from the last configuration read or written.
        config_ = config;
    }
    // PageSaved runs whether or not the write succeeded.
    PageSaved();
}
