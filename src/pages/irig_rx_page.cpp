/*
 * Edits an IRIG receiver's code format, its time offset to UTC, the optional serial UTC option and
 * the TFOM setting. On first load Read fetches the receiver info, the reference offset and the
 * option info, keeping info_ and opt_ as the base that Write changes. ApplyCodeRule enables or
 * hides controls as irig::ReceiverCodeRule decides for the chosen code. Write sends the offset,
 * the option and the receiver settings as separate calls, updating cached records only on success.
 * The device's irigOffsetOutOfRange flag brings up a single warning that selects this page, reads
 * it again and focuses the offset.
 */
#include "pages/irig_rx_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/frame_services.h"
#include "device/runs_as_root.h"
#include "pages/fill_choice.h"
#include "pages/irig_settings.h"
#include "ui/text.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace {

// Names come from a fixed table, so callers pass indexes below irig::kCodeCount, as the fill and
// lookup loops do.
wxString ReceiverCodeName(int index) {
    return irig::kReceiverCodeNames[index];
}

}  // namespace

IrigRxPage::IrigRxPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    codeLabel_ = new wxStaticText(this, wxID_ANY, "IRIG RX Code Format");
    code_ = new wxChoice(this, ids::kIrigRxCodeChoice);
    offsetLabel_ = new wxStaticText(this, wxID_ANY, "IRIG Time Offset to UTC");
    offset_ = new wxTextCtrl(this, ids::kIrigRxOffsetText, wxEmptyString, wxDefaultPosition,
                             wxSize(80, -1));
    auto* unit = new wxStaticText(this, wxID_ANY, "hh:mm");
    // The label is a placeholder; Read replaces it with the translated text while the page is not
    // labelled.
    utc_ = new wxCheckBox(this, ids::kIrigRxUtcCheckBox, "IrigRxUtcCheckBox", wxDefaultPosition,
                          wxDefaultSize, 0, wxDefaultValidator, "IrigRxUtcCheckBox");
    tfom_ = new wxCheckBox(this, ids::kIrigRxTfomCheckBox, "IrigRxTfomCheckBox", wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, "IrigRxTfomCheckBox");

    auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
    offsetRow->Add(offset_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    offsetRow->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    grid->Add(codeLabel_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(code_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(offsetLabel_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(offsetRow, 0, wxALIGN_CENTER_VERTICAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 5);
    sizer->Add(utc_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    sizer->Add(tfom_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    sizer->Add(CreateRefreshSave(ids::kIrigReceiverRefresh, ids::kIrigReceiverSave));
    SetSizer(sizer);

    // Every edit marks the page changed; a new code first reapplies the code rule, so the
    // dependent controls follow it.
    code_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCodeChanged(); });
    offset_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { MarkPageChanged(); });
    utc_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { MarkPageChanged(); });
    tfom_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { MarkPageChanged(); });
}

int IrigRxPage::ChosenCode() const {
    // Found through the selected text, because the choice lists only supported codes; -1 when the
    // text matches no code name.
    return ChosenEntryIndex(code_, irig::kCodeCount, ReceiverCodeName);
}

void IrigRxPage::ApplyCodeRule() {
    const DeviceState& device = Device();
    // The rule depends on the chosen code, the out-of-range flag, root rights, the board type and
    // firmware, and the flags last read.
    const irig::ReceiverControls c =
        irig::ReceiverCodeRule(ChosenCode(), device.irigOffsetOutOfRange, RunsAsRoot(),
                               device.info.typeNumber, device.info.firmwareRev, info_.flags);
    offset_->Enable(c.offsetEnabled);
    tfom_->Show(c.tfomShown);
    if (c.tfomShown) {
        tfom_->Enable(c.tfomEnabled);
        // The TFOM box is set only while it is shown; a hidden box keeps its previous state.
        tfom_->SetValue(c.tfomChecked);
    }
    // Needed because showing or hiding the box changes the space the sizer hands out.
    Layout();
}

void IrigRxPage::OnCodeChanged() {
    ApplyCodeRule();
    MarkPageChanged();
}

void IrigRxPage::Read() {
    DeviceState& device = Device();
    if (!IsLoaded()) {
        // Cleared first, so a failed read leaves the code and offset empty instead of holding
        // earlier values.
        code_->Clear();
        offset_->ChangeValue(wxEmptyString);
        IrigInfo info{};
        int rc = vlk_get_irig_rx_info(device.handle, &info);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "IRIG RX settings", rc);
            return;
        }
        std::int16_t offset = 0;
        rc = vlk_get_ref_offs(device.handle, &offset);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "ref offset", rc);
            return;
        }
        // An out-of-range offset is recorded on the device state, where it later brings up the
        // warning; an offset in range does not clear it here.
        if (!irig::OffsetInRange(offset))
            device.irigOffsetOutOfRange = true;
        offset_->ChangeValue(irig::OffsetText(offset));
        OptInfo opt{};
        rc = vlk_get_opt_info(device.handle, &opt);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "opt. settings", rc);
            return;
        }
        // info_ and opt_ are replaced only after all three reads succeeded.
        info_ = info;
        opt_ = opt;
        const bool utcSupported = (opt.supported & VLK_OPT_SERIAL_UTC) != 0;
        utc_->Show(utcSupported);
        if (utcSupported) {
            utc_->SetValue((opt.settings & VLK_OPT_SERIAL_UTC) != 0);
            utc_->Enable(RunsAsRoot());
        }
        offset_->Enable(RunsAsRoot());
        // info.code selects the board's current format, or the first supported one when that code
        // is not in the mask.
        FillChoiceFromMask(code_, info.supportedCodes, irig::kCodeCount, ReceiverCodeName,
                           info.code);
        // Applied after filling, so the rule sees the board's own code.
        ApplyCodeRule();
        code_->Enable(RunsAsRoot());
        // Nothing differs from the board yet, so saving starts disabled.
        SaveButton()->Disable();
    }
    if (!IsLabelled()) {
        codeLabel_->SetLabel(Tr("IRIG Code Format", "IRIG Code-Format"));
        offsetLabel_->SetLabel(Tr("IRIG Time Offset to UTC", "IRIG Zeitoffset zu UTC"));
        utc_->SetLabel(Tr("Send serial UTC", "Seriell UTC ausgeben"));
        tfom_->SetLabel(Tr("Ignore incoming TFOM code", "Ignoriere eingehendes TFOM Code"));
        tfom_->SetToolTip(Tr("Accept signal even if source is not synchronized",
                             "Eingangssignal akzeptieren, auch wenn Quelle nicht synchron"));
        LabelRefreshSave();
        Layout();
    }
    FinishRead(false);
}

void IrigRxPage::Write() {
    DeviceState& device = Device();
    // A lambda, because the settings must be taken again after RefreshOrDiscard may have reloaded
    // the controls. Without a chosen code, the code and flags last read go back unchanged.
    const auto settingsNow = [this] {
        IrigSettings s{info_.code, info_.flags};
        const int code = ChosenCode();
        if (code >= 0) {
            s.code = static_cast<std::uint16_t>(code);
            s.flags = irig::ReceiverFlagsToWrite(code, tfom_->IsChecked(), info_.flags);
        }
        return s;
    };
    IrigSettings settings = settingsNow();

    // The text is converted to device ASCII before parsing, so the parser sees plain bytes.
    const int minutes = irig::ParseOffsetText(ToDeviceAscii(offset_->GetValue()));
    if (!irig::OffsetInRange(minutes)) {
        ShowErrorBox(MainWindow(), "Error: IRIG ref offset out of range");
        RefreshOrDiscard();
        // The other settings are still written: as the page holds them now,
        // which is the board's own again if the user let it be read anew.
        settings = settingsNow();
    } else {
        // An accepted offset clears the out-of-range flag even when the write that follows fails.
        device.irigOffsetOutOfRange = false;
        const std::int16_t value = static_cast<std::int16_t>(minutes);
        const int rc = vlk_set_ref_offs(device.handle, &value);
        if (rc != VLK_SUCCESS)
            ReportDeviceError(MainWindow(), "setting", "ref offset", rc);
    }

    if (opt_.supported & VLK_OPT_SERIAL_UTC) {
        // Starts from the option flags last read or written, so other bits are kept and only the
        // serial UTC bit follows the box.
        OptSettings opt{opt_.settings};
        if (utc_->IsChecked())
            opt.flags |= VLK_OPT_SERIAL_UTC;
        else
            opt.flags &= ~VLK_OPT_SERIAL_UTC;
        // opt_.settings takes the new flags only when the write succeeded.
        const int rc = vlk_set_opt_settings(device.handle, &opt);
        if (rc != VLK_SUCCESS)
            ReportDeviceError(MainWindow(), "setting", "opt. settings", rc);
        else
            opt_.settings = opt.flags;
    }

    // The receiver settings are sent even when one of the earlier writes failed.
    const int rc = vlk_set_irig_rx_settings(device.handle, &settings);
    if (rc != VLK_SUCCESS) {
        ReportDeviceError(MainWindow(), "setting", "IRIG RX settings", rc);
    } else {
        info_.code = settings.code;
        info_.flags = settings.flags;
    }
    // Called whatever the individual results were.
    PageSaved();
}

void IrigRxPage::AfterDeviceOpened() {
    // Both hooks warn while the flag is set; ShowNotConfiguredWarning clears it, so the warning
    // appears once.
    if (Device().irigOffsetOutOfRange)
        ShowNotConfiguredWarning();
}

void IrigRxPage::OnMainWindowFocus() {
    if (Device().irigOffsetOutOfRange)
        ShowNotConfiguredWarning();
}

bool IrigRxPage::SelectThisPage() {
    wxNotebookExtended* notebook = Host().Frame().DeviceNotebook();
    if (!notebook)
        return false;
    // wxNOT_FOUND means this page is not in the device notebook.
    const int index = notebook->FindPageById(GetId());
    const int old = notebook->GetSelection();
    if (index == wxNOT_FOUND)
        return false;
    if (index == old)
        return true;
    // Ask the way a click on the tab does, so unsaved changes elsewhere are
    // not lost without the question.
    wxBookCtrlEvent changing(wxEVT_NOTEBOOK_PAGE_CHANGING, notebook->GetId(), index, old);
    changing.SetEventObject(notebook);
    // A handler can veto the change; IsAllowed then returns false and the selection stays as it
    // is.
    notebook->GetEventHandler()->ProcessEvent(changing);
    if (!changing.IsAllowed())
        return false;
    // ChangeSelection switches without sending events, so the changed event is sent by hand below.
    notebook->ChangeSelection(index);
    wxBookCtrlEvent changed(wxEVT_NOTEBOOK_PAGE_CHANGED, notebook->GetId(), index, old);
    changed.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(changed);
    return true;
}

void IrigRxPage::ShowNotConfiguredWarning() {
    // warning_ stays set until the box is closed, so a call that arrives meanwhile returns at
    // once.
    if (warning_)
        return;
    warning_ = true;
    DeviceState& device = Device();
    if (SelectThisPage()) {
        // Read afresh while the flag is still set, so the offset text is open
        // for input even with a code that carries its own offset.
        ClearFlags(pageflags::kLoaded | pageflags::kLabelled | pageflags::kChanged);
        Host().ReadCurrentPage();
    }
    // Cleared after the read: the reader sets it again for an offset that is
    // still not configured, and a warning that re-arms itself would come back
    // with every focus change.
    device.irigOffsetOutOfRange = false;
    // The offset gets focus only when this page is current and the code rule left the field
    // enabled.
    if (Host().IsCurrentPage(*this) && offset_->IsEnabled())
        offset_->SetFocus();
    ShowWarningBox(
        MainWindow(),
        Tr("The IRIG receiver has not yet been configured!\n\nPlease make sure the correct IRIG "
           "Code Format has been\nselected, and enter the correct IRIG Time Offset from "
           "UTC\naccording to the settings of the IRIG generator.",
           "Der IRIG-Empfänger wurde noch nicht konfiguriert!\n\nDas ausgewählte IRIG Code-Format "
           "sowie der\nIRIG-Zeitoffset zu UTC müssen den Einstellungen\ndes verwendeten "
           "IRIG-Generators entsprechen.") +
            "\n\n" +
            Tr("Please note that the IRIG receiver status may read\n\"Ref. Time is Invalid\" if "
               "the receiver's on-board date\ndoes not correspond to the date (day-of-year "
               "number)\ntransmitted by the IRIG source.",
               "Wenn im Status des IRIG-Empfängers \"Referenzzeit nicht gültig\"\nangezeigt wird, "
               "kann der Grund dafür sein, dass das Datum\nauf der Einsteckkarte nicht mit dem "
               "vom IRIG-Generator\ngesendeten Datum (bzw. dem Jahrestag) übereinstimmt."));
    // Cleared only after the modal box returns.
    warning_ = false;
}
