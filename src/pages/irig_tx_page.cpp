/*
 * Shows and edits the board's IRIG generator settings: a code choice filled from the codes the
 * board supports, a local-time box, and a TFOM box whose state the shared code rule sets. Read
 * fetches the settings only while the page is unloaded and keeps them in info_. Both the code rule
 * and Write build on that copy. A successful Write updates it, so later rule runs and writes start
 * from what the board now holds.
 */
#include "pages/irig_tx_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "pages/fill_choice.h"
#include "pages/irig_settings.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

wxString GeneratorCodeName(int index) {
    return irig::kGeneratorCodeNames[index];
}

}  // namespace

IrigTxPage::IrigTxPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    codeLabel_ = new wxStaticText(this, wxID_ANY, "IRIG TX Code Format");
    code_ = new wxChoice(this, ids::kIrigTxCodeChoice);
    // This label and the TFOM box's label are replaced with the current language's text on the
    // first labelled Read.
    localTime_ = new wxCheckBox(this, ids::kIrigTxLocalTimeCheckBox, "IrigTxLocTimeCheckBox",
                                wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "IrigTxLocTimeCheckBox");
    tfom_ = new wxCheckBox(this, ids::kIrigTxTfomCheckBox, "IrigTxTfomCheckBox", wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, "IrigTxTfomCheckBox");

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(codeLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    row->Add(code_, 0, wxALIGN_CENTER_VERTICAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxALL, 5);
    sizer->Add(localTime_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    sizer->Add(tfom_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    sizer->Add(CreateRefreshSave(ids::kIrigGeneratorRefresh, ids::kIrigGeneratorSave));
    SetSizer(sizer);

    // A new code reruns the rule, which resets the TFOM box from the flags last read, so an
    // unsaved change to that box is lost when the code changes.
    code_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        ApplyCodeRule();
        MarkPageChanged();
    });
    localTime_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { MarkPageChanged(); });
    tfom_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { MarkPageChanged(); });
}

int IrigTxPage::ChosenCode() const {
    return ChosenEntryIndex(code_, irig::kCodeCount, GeneratorCodeName);
}

void IrigTxPage::ApplyCodeRule() {
    const irig::GeneratorControls c =
        irig::GeneratorCodeRule(ChosenCode(), RunsAsRoot(), info_.flags);
    tfom_->Enable(c.tfomEnabled);
    tfom_->SetValue(c.tfomChecked);
}

void IrigTxPage::Read() {
    DeviceState& device = Device();
    // Settings are fetched only while unloaded, so a reread does not overwrite unsaved edits.
    if (!IsLoaded()) {
        code_->Clear();
        IrigInfo info{};
        const int rc = vlk_get_irig_tx_info(device.handle, &info);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "IRIG TX settings", rc);
            // This return also skips labelling and FinishRead, leaving the code choice empty.
            return;
        }
        // info_ must be set and the choice filled before ApplyCodeRule, because the rule reads
        // both.
        info_ = info;
        localTime_->Enable(RunsAsRoot());
        localTime_->SetValue((info.flags & VLK_IRIG_TX_LOCAL_TIME) != 0);
        FillChoiceFromMask(code_, info.supportedCodes, irig::kCodeCount, GeneratorCodeName,
                           info.code);
        ApplyCodeRule();
        code_->Enable(RunsAsRoot());
        SaveButton()->Disable();
    }
    if (!IsLabelled()) {
        localTime_->SetLabel(
            Tr("Transmit local time instead of UTC", "Ortszeit statt UTC aussenden"));
        tfom_->SetLabel(Tr("Output TFOM always as 'sync'", "TFOM immer als 'sync' ausgeben"));
        LabelRefreshSave();
        Layout();
    }
    // Passes false, as the network page does when its live state could not be read.
    FinishRead(false);
}

void IrigTxPage::Write() {
    // Starting from info_ keeps the board's code when nothing is chosen. The flags are then
    // computed for the code actually sent.
    IrigSettings s{info_.code, info_.flags};
    const int code = ChosenCode();
    if (code >= 0)
        s.code = static_cast<std::uint16_t>(code);
    s.flags = irig::GeneratorFlagsToWrite(s.code, localTime_->IsChecked(), tfom_->IsChecked(),
                                          info_.flags);
    const int rc = vlk_set_irig_tx_settings(Device().handle, &s);
    if (rc != VLK_SUCCESS) {
        ReportDeviceError(MainWindow(), "setting", "IRIG TX settings", rc);
    } else {
        // Only a successful write updates the copy; PageSaved runs either way.
        info_.code = s.code;
        info_.flags = s.flags;
    }
    PageSaved();
}
