/*
 * Builds a read-only grid of fourteen labelled values for the board's PTP state and refreshes them
 * on each Read. Read fetches one PtpState record, turns it into texts with PtpStateTextsOf and
 * copies each text into its static control. Every value control carries a window name, which Value
 * uses to find it.
 */
#include "pages/ptp_state_page.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "lang/language.h"
#include "pages/ptp_text.h"

PtpStatePage::PtpStatePage(wxWindow* parent, int id, PageHost& host)
    : DevicePage(parent, id, host) {
    // Two columns of label and value; the labels are the same in every language.
    grid_ = new wxFlexGridSizer(4, 5, 10);
    protocol_ = Add("Network Protocol:", "PtpNetworkProtVal");
    gmIdentity_ = Add("GM Identity:", "PtpGmMacVal");
    version_ = Add("PTP Prot. Version:", "PtpVersionVal");
    // The offset is added by hand because its value cell holds two texts, the sign and the
    // magnitude, in a horizontal row.
    grid_->Add(new wxStaticText(this, wxID_ANY, "Offset:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
    offsetSign_ = new wxStaticText(this, wxID_ANY, "+", wxDefaultPosition, wxDefaultSize, 0,
                                   "PtpOffsetSignVal");
    offset_ = new wxStaticText(this, wxID_ANY, kTextNotAvailable, wxDefaultPosition, wxDefaultSize,
                               0, "PtpOffsetToMasterVal");
    offsetRow->Add(offsetSign_, 0, wxRIGHT, 2);
    offsetRow->Add(offset_);
    grid_->Add(offsetRow, 0, wxALIGN_CENTER_VERTICAL);
    portState_ = Add("PTP Port State:", "PtpPortStateVal");
    pathDelay_ = Add("Path Delay:", "PtpDelayToMasterVal");
    delayMechanism_ = Add("Delay Mechanism:", "PtpDelayMechVal");
    interval_ = Add("Delay Request Interval:", "PtpCfgDelreqIntVal");
    timeSource_ = Add("GM Time Source:", "PtpSourceVal");
    timescale_ = Add("Timescale:", "PtpTimescaleVal");
    accuracy_ = Add("Clock Accuracy:", "PtpClkAccuracyVal");
    utcOffset_ = Add("UTC Offset:", "PtpUtcOffsVal");
    oscDac_ = Add("Osc. DAC:", "PtpOscDacVal");
    leap_ = Add("Leap Second Ann:", "PtpLSAnnVal");

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid_, 0, wxALL, 8);
    SetSizer(sizer);
}

// Adds a label cell and a value cell; the value shows kTextNotAvailable until the first successful
// read.
wxStaticText* PtpStatePage::Add(const char* label, const char* valueName) {
    grid_->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* value = new wxStaticText(this, wxID_ANY, kTextNotAvailable, wxDefaultPosition,
                                   wxDefaultSize, 0, valueName);
    // Room for the widest values, so the columns do not jump as the offset changes.
    value->SetMinSize(wxSize(150, -1));
    grid_->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    return value;
}

wxString PtpStatePage::Value(const char* name) const {
    // Searches this page's children by window name; the const_cast is there because the lookup
    // takes a non-const parent. An unknown name or a window that is not a static text gives an
    // empty string.
    const wxWindow* window = FindWindowByName(name, const_cast<PtpStatePage*>(this));
    const auto* text = dynamic_cast<const wxStaticText*>(window);
    return text ? text->GetLabel() : wxString();
}

void PtpStatePage::Read() {
    PtpState state{};
    const int rc = vlk_generic_read_gps(Device().handle, VLK_GPS_DATA_PTP_STATE, &state,
                                        static_cast<int>(sizeof state));
    if (rc != VLK_SUCCESS) {
        // Reported once: the tick stops rereading until the page is shown anew.
        ReportDeviceError(MainWindow(), "getting", "PTP_STATUS", rc);
        ClearFlags(pageflags::kLive);
        FinishRead(false);
        return;
    }
    const PtpStateTexts t = PtpStateTextsOf(state);
    // Pairs each control with its text so that one loop sets them all; the pointers point into t,
    // which lives until the end of Read.
    const std::pair<wxStaticText*, const std::string*> values[] = {
        {protocol_, &t.protocol},
        {gmIdentity_, &t.gmIdentity},
        {version_, &t.version},
        {offsetSign_, &t.offsetSign},
        {offset_, &t.offset},
        {portState_, &t.portState},
        {pathDelay_, &t.pathDelay},
        {delayMechanism_, &t.delayMechanism},
        {interval_, &t.delayReqInterval},
        {timeSource_, &t.timeSource},
        {timescale_, &t.timescale},
        {accuracy_, &t.clockAccuracy},
        {utcOffset_, &t.utcOffset},
        {oscDac_, &t.oscDac},
        {leap_, &t.leapSecond},
    };
    for (const auto& [text, value] : values)
        text->SetLabel(wxString::FromUTF8(value->c_str()));
    FinishRead(true);
}
