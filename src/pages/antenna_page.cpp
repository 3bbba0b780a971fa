/*
 * Shows a GPS antenna's connection state and, where the board supports it, edits the antenna cable
 * length. The constructor builds a two-column grid with N/A placeholders and a refresh and save
 * row. Read does its one-time setup only before the page is loaded: it sets the cable controls'
 * visibility and reads the stored length. It then sets the labels when the page is not yet
 * labelled and refreshes the state on every call. Write parses the edited length and sends it to
 * the board.
 */
#include "pages/antenna_page.h"

#include <string>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "lang/language.h"
#include "pages/gps_diag_texts.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

// The text's label and window name both start as `name`; value texts get N/A below, and SetTexts
// replaces the labels.
wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const char* name) {
    auto* text =
        new wxStaticText(parent, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, 0, name);
    sizer->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    return text;
}

}  // namespace

AntennaPage::AntennaPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    stateLabel_ = AddText(this, grid, "GpsAntStateLabel");
    stateValue_ = AddText(this, grid, "GpsAntStateVal");
    disconnectedLabel_ = AddText(this, grid, "GpsAntDisconnLabel");
    disconnectedValue_ = AddText(this, grid, "GpsAntDisconnVal");
    reconnectedLabel_ = AddText(this, grid, "GpsAntReconnLabel");
    reconnectedValue_ = AddText(this, grid, "GpsAntReconnVal");
    offsetLabel_ = AddText(this, grid, "GpsAntOffsetLabel");
    offsetValue_ = AddText(this, grid, "GpsAntOffsetVal");
    cableLabel_ = AddText(this, grid, "GpsAntCableLenLabel");
    auto* cableRow = new wxBoxSizer(wxHORIZONTAL);
    cable_ = new wxTextCtrl(this, ids::kAntennaCableLength, "", wxDefaultPosition, wxSize(80, -1));
    // Five characters fit the widest value of the 16-bit length that is read and written below.
    cable_->SetMaxLength(5);
    cableRow->Add(cable_, 0, wxALIGN_CENTER_VERTICAL);
    cableUnit_ = new wxStaticText(this, wxID_ANY, "m");
    cableRow->Add(cableUnit_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    grid->Add(cableRow);
    for (wxStaticText* value : {stateValue_, disconnectedValue_, reconnectedValue_, offsetValue_})
        value->SetLabel(kTextNotAvailable);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 8);
    sizer->Add(CreateRefreshSave(ids::kAntennaRefresh, ids::kAntennaSave), 0, wxLEFT, 3);
    SetSizer(sizer);

    // ChangeValue in Read raises no text event, so only edits by the user mark the page changed.
    cable_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { MarkPageChanged(); });
}

void AntennaPage::SetTexts() {
    stateLabel_->SetLabel(Tr("Antenna State:", "Antennenstatus:"));
    disconnectedLabel_->SetLabel(Tr("Antenna disconnected", "Antenne abgesteckt") + ":");
    reconnectedLabel_->SetLabel(Tr("Antenna reconnected", "Antenne wieder angeschlossen") + ":");
    offsetLabel_->SetLabel(Tr("Offset at reconnect:", "Offset bei Wiederanschluss:"));
    cableLabel_->SetLabel(Tr("Length of antenna cable:", "Länge des Antennenkabels:"));
    LabelRefreshSave();
}

void AntennaPage::Read() {
    if (!IsLoaded()) {
        const DeviceState& device = Device();
        const bool hasCable = (device.info.features & VLK_FEAT_ANT_CABLE_LEN) != 0;
        for (wxWindow* w :
             {static_cast<wxWindow*>(cableLabel_), static_cast<wxWindow*>(cable_),
              static_cast<wxWindow*>(cableUnit_), static_cast<wxWindow*>(SaveButton())}) {
            // Boards without the cable-length feature hide the label, field, unit and save button
            // together, since the length is the only thing this page writes.
            w->Show(hasCable);
        }
        if (hasCable) {
            std::uint16_t metres = 0;
            const int rc = vlk_get_gps_ant_cable_len(device.handle, &metres);
            if (rc != VLK_SUCCESS) {
                ReportDeviceError(MainWindow(), "getting", "antenna cable length", rc);
                // Returning here skips labelling, the state refresh and FinishRead for this call.
                return;
            }
            cable_->ChangeValue(wxString::Format("%u", unsigned{metres}));
            cable_->Enable(RunsAsRoot());
        }
        SaveButton()->Disable();
    }
    if (!IsLabelled())
        SetTexts();
    // The state is read on every call, not only at load, so the shown state follows the board.
    ShowState();
    FinishRead(true);
}

void AntennaPage::ShowState() {
    // A failed reading shows "N/A" and raises no message: the tick tries again.
    AntennaInfo info{};
    const bool ok = vlk_get_gps_ant_info(Device().handle, &info) == VLK_SUCCESS;
    const AntennaTexts texts = AntennaTextsOf(ok, info);
    stateValue_->SetLabel(FromUtf8(texts.state.c_str()));
    // AntennaTextsOf decides through texts.red whether the state is drawn red; otherwise it is
    // black.
    stateValue_->SetForegroundColour(texts.red ? *wxRED : *wxBLACK);
    disconnectedValue_->SetLabel(FromUtf8(texts.disconnected.c_str()));
    reconnectedValue_->SetLabel(FromUtf8(texts.reconnected.c_str()));
    offsetValue_->SetLabel(FromUtf8(texts.offset.c_str()));
}

void AntennaPage::Write() {
    std::uint16_t metres = 0;
    // On a parse failure the message is reported with code -1, and the field keeps the user's
    // text.
    if (!ParseCableLength(cable_->GetValue().ToStdString(), metres)) {
        // Nothing is written and the edit stays, so the user can correct it.
        ReportDeviceError(MainWindow(), "reading", "antenna cable length", -1);
        return;
    }
    const int rc = vlk_set_gps_ant_cable_len(Device().handle, &metres);
    if (rc != VLK_SUCCESS)
        ReportDeviceError(MainWindow(), "setting", "antenna cable length", rc);
    // PageSaved is reached after a write error as well as after success. Only a parse failure
    // skips it.
    PageSaved();
}
