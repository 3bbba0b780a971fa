/*
 * Shows the IRIG decoder's eight debug status bits as labelled coloured panels, with rows for the
 * raw status word, the control bits and the IRIG time. The constructor lays out two columns of
 * four label and indicator pairs above a value grid. Read relabels the rows while the page is not
 * labelled, then polls the board on every call. colours_ mirrors what each indicator shows, so
 * Read repaints only indicators that change; the accessors report the visible state from the
 * widgets and colours_.
 */
#include "pages/irig_diag_page.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "pages/irig_log.h"

namespace {

struct DebugBit {
    const char* text;
    bool bad;  // red when set, green otherwise
};
// Indexed by bit number. Read shows entry i for bit i of the status word, and a clear bit leaves
// the default background whatever `bad` says.
constexpr DebugBit kDebugBits[8] = {
    {"Osc has warmed up", false},      {"PPS output is active", false},
    {"Config set to default", false},  {"IRIG msg decoded", false},
    {"IRIG msg not consistent", true}, {"Decoder control loop locked", false},
    {"Phase jitter too large", true},  {"Invalid ref offset", true},
};

// The text is also passed as the window name of the control.
wxStaticText* Text(wxWindow* parent, const wxString& name) {
    return new wxStaticText(parent, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, 0, name);
}

}  // namespace

IrigDiagPage::IrigDiagPage(wxWindow* parent, int id, PageHost& host)
    : DevicePage(parent, id, host) {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    for (int col = 0; col < 2; ++col) {
        auto* grid = new wxFlexGridSizer(2, 4, 8);
        for (int row = 0; row < 4; ++row) {
            // Numbered by column: column 0 holds bits 0 to 3 and column 1 bits 4 to 7, so col 1,
            // row 2 is bit 6.
            const int i = col * 4 + row;
            labels_[i] = Text(this, wxString::Format("IrigDebugStatusLabel%d", i + 1));
            // Indicator ids run consecutively from kFirstIndicatorId, one per bit.
            indicators_[i] = new wxPanel(this, kFirstIndicatorId + i, wxDefaultPosition,
                                         wxSize(16, 16), wxBORDER_RAISED);
            grid->Add(labels_[i], 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
            grid->Add(indicators_[i], 0, wxALIGN_CENTER_VERTICAL);
        }
        columns->Add(grid, 0, wxALL, 8);
    }
    auto* values = new wxFlexGridSizer(2, 4, 8);
    statusCaption_ = Text(this, "IRIG Debug Status:");
    statusValue_ = Text(this, "IrigDebugStatusVal");
    cfCaption_ = Text(this, "IRIG Control Bits:");
    cfValue_ = Text(this, "IrigControlBitsVal");
    timeCaption_ = Text(this, "IRIG Time:");
    timeValue_ = Text(this, "Irig Time");
    // Added as caption and value pairs, so the two-column grid puts each caption beside its value.
    for (wxStaticText* t :
         {statusCaption_, statusValue_, cfCaption_, cfValue_, timeCaption_, timeValue_}) {
        values->Add(t, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 0);
    sizer->Add(values, 0, wxALL, 8);
    SetSizer(sizer);
}

void IrigDiagPage::ShowRow(wxStaticText* caption, wxStaticText* value, bool shown) {
    caption->Show(shown);
    value->Show(shown);
}

void IrigDiagPage::Read() {
    if (!IsLabelled()) {
        for (int i = 0; i < 8; ++i) {
            labels_[i]->SetLabel(kDebugBits[i].text);
            // Relabelling also resets each indicator to the default background and its colours_
            // entry to an invalid colour, so the next comparison repaints any bit that is set.
            indicators_[i]->SetBackgroundColour(wxNullColour);
            colours_[i] = wxColour();
        }
    }
    const DeviceState& device = Device();
    // Only IRIG reference boards are polled for the status word. Other boards show N/A but still
    // go on to the time and control bit rows.
    if (device.info.refType == VLK_REF_IRIG) {
        std::uint32_t status = 0;
        const int code =
            vlk_generic_read(device.handle, VLK_GENERIC_IRIG_DEBUG_STATUS, &status, sizeof status);
        if (code != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "IRIG Debug Status", code);
            // A failed read returns without FinishRead, and the time and control bit rows are not
            // updated.
            return;
        }
        for (int i = 0; i < 8; ++i) {
            const wxColour wanted =
                (status >> i) & 1u ? (kDebugBits[i].bad ? wxColour(255, 0, 0) : wxColour(0, 255, 0))
                                   : wxColour();
            // Validity is compared as well as value, so a switch between the default background
            // and a real colour is seen; indicators that did not change are not refreshed.
            if (wanted == colours_[i] && wanted.IsOk() == colours_[i].IsOk())
                continue;
            colours_[i] = wanted;
            // An invalid colour becomes wxNullColour, which puts back the default background.
            indicators_[i]->SetBackgroundColour(wanted.IsOk() ? wanted : wxNullColour);
            indicators_[i]->Refresh();
        }
        // Example: status 0x29 shows as "0x00000029".
        statusValue_->SetLabel(wxString::Format("0x%08X", status));
    } else {
        statusValue_->SetLabel("N/A");
    }

    const bool hasTime = (device.info.features & VLK_FEAT_IRIG_TIME) != 0;
    // The row is shown only when the feature bit is set, whatever the reference type.
    ShowRow(timeCaption_, timeValue_, hasTime);
    if (hasTime) {
        IrigTime time{};
        const int code = vlk_get_irig_time(device.handle, &time);
        if (code != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "Raw IRIG Time", code);
            return;
        }
        timeValue_->SetLabel(IrigTimeText(time, true));
    }
    const bool hasCf = (device.info.features & VLK_FEAT_IRIG_CTRL) != 0;
    ShowRow(cfCaption_, cfValue_, hasCf);
    if (hasCf) {
        std::uint32_t cf = 0;
        const int code = vlk_get_irig_ctrl_bits(device.handle, &cf);
        if (code != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "IRIG Control Bits", code);
            return;
        }
        cfValue_->SetLabel(wxString::Format("0x%08X", cf));
    }
    // Reached only when every read that ran succeeded.
    FinishRead(true);
}

wxString IrigDiagPage::RowText(int bit) const {
    // at() throws std::out_of_range for a bit outside 0 to 7 instead of reading past the array.
    return labels_.at(bit)->GetLabel();
}
wxColour IrigDiagPage::IndicatorColour(int bit) const {
    return colours_.at(bit);
}
wxString IrigDiagPage::StatusValue() const {
    return statusValue_->GetLabel();
}
wxString IrigDiagPage::ControlBitsValue() const {
    return cfValue_->GetLabel();
}
wxString IrigDiagPage::TimeValue() const {
    return timeValue_->GetLabel();
}
bool IrigDiagPage::TimeRowShown() const {
    return timeValue_->IsShown();
}
bool IrigDiagPage::ControlBitsRowShown() const {
    return cfValue_->IsShown();
}
