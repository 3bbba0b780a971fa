/*
 * Builds and drives the network page: a DHCP box, three static address fields inside a group box,
 * and a grid of the interface's live values with a coloured link square. Read fetches interface
 * info and live state on every call, but fetches the stored settings only while the page is
 * unloaded. Ticks therefore refresh the state without touching edits. Write parses all three
 * fields and sends the settings only when every one parses. Which static fields are enabled
 * depends on canDhcp_, the DHCP box and root rights, and is recomputed after loading and on each
 * toggle.
 */
#include "pages/network_page.h"

#include <cstdint>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "lang/language.h"
#include "pages/network_address_text.h"
#include "window_ids.h"

namespace {

// The link indicator: green while the port has a link, red without.
const wxColour kLinkUp(0, 192, 0);
const wxColour kLinkDown(*wxRED);

// Returns the label so callers can keep it and change its text later. The name becomes the
// control's window name.
wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, const char* label, const char* name) {
    auto* text =
        new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, name);
    sizer->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    return text;
}

}  // namespace

NetworkPage::NetworkPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    dhcp_ = new wxCheckBox(this, ids::kNetworkUseDhcp, "Use DHCP");
    staticGroup_ = new wxStaticBoxSizer(wxVERTICAL, this, "Static IP Configuration");
    wxWindow* box = staticGroup_->GetStaticBox();
    // Two columns, label then field, with gaps of 4 and 8 pixels.
    auto* staticGrid = new wxFlexGridSizer(2, 4, 8);
    // The fields are children of the group's static box, which is the parent a wxStaticBoxSizer
    // expects for its contents.
    const auto addField = [&](const char* label, const char* name, int fieldId,
                              wxStaticText** labelOut) {
        *labelOut = AddText(box, staticGrid, label, name);
        auto* text = new wxTextCtrl(box, fieldId, "0.0.0.0", wxDefaultPosition, wxSize(130, -1));
        text->SetMaxLength(15);
        // Read fills the fields with ChangeValue, which sends no text event, so only typing marks
        // the page changed.
        text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { MarkPageChanged(); });
        staticGrid->Add(text);
        return text;
    };
    // The labels of this page are the same in every language.
    address_ = addField("Static IP Adderss:", "IpStaticAddrLabel", ids::kNetworkStaticAddress,
                        &addressLabel_);
    netmask_ =
        addField("Netmask:", "IpStaticMaskLabel", ids::kNetworkStaticNetmask, &netmaskLabel_);
    gateway_ = addField("Gateway:", "IpStaticGwLabel", ids::kNetworkStaticGateway, &gatewayLabel_);
    staticGroup_->Add(staticGrid, 0, wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(dhcp_, 0, wxBOTTOM, 6);
    left->Add(staticGroup_, 0, wxEXPAND);

    auto* state = new wxFlexGridSizer(2, 6, 10);
    AddText(this, state, "Port Link State:", "LanLinkLabel");
    link_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(16, 16), wxBORDER_SUNKEN,
                        "LanLinkState");
    state->Add(link_, 0, wxALIGN_CENTER_VERTICAL);
    AddText(this, state, "MAC Address:", "LanMacLabel");
    // Shows the not-available text until the first successful interface read.
    macValue_ = AddText(this, state, kTextNotAvailable, "LanMacVal");
    AddText(this, state, "IP Address:", "IpAddrLabel");
    addressValue_ = AddText(this, state, "0.0.0.0", "IpAddrVal");
    AddText(this, state, "Netmask:", "IpMaskLabel");
    netmaskValue_ = AddText(this, state, "0.0.0.0", "IpMaskVal");
    AddText(this, state, "Gateway:", "IpGwLabel");
    gatewayValue_ = AddText(this, state, "0.0.0.0", "IpGwVal");

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxALL, 8);
    columns->Add(state, 0, wxALL, 8);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns);
    sizer->Add(CreateRefreshSave(ids::kNetworkRefresh, ids::kNetworkSave), 0, wxLEFT, 3);
    SetSizer(sizer);

    dhcp_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDhcpToggled(); });
}

wxColour NetworkPage::LinkColour() const {
    return link_->GetBackgroundColour();
}

void NetworkPage::EnableStaticFields() {
    // DHCP counts as in use only where the interface can do it.
    const bool staticConfig = !(canDhcp_ && dhcp_->IsChecked());
    // The group box and labels follow the DHCP state alone; the text fields also need root rights.
    staticGroup_->GetStaticBox()->Enable(staticConfig);
    for (wxWindow* label : {addressLabel_, netmaskLabel_, gatewayLabel_})
        label->Enable(staticConfig);
    for (wxWindow* text : {address_, netmask_, gateway_})
        text->Enable(staticConfig && RunsAsRoot());
}

void NetworkPage::OnDhcpToggled() {
    EnableStaticFields();
    MarkPageChanged();
}

void NetworkPage::Read() {
    const DeviceState& device = Device();
    if (!IsLabelled())
        LabelRefreshSave();

    // The interface info is reread on every call, so the MAC address and canDhcp_ stay current. On
    // failure both keep their last values. This read comes before the settings because the DHCP
    // box value depends on canDhcp_.
    LanIfInfo lan{};
    int rc = vlk_get_lan_if_info(device.handle, &lan);
    if (rc != VLK_SUCCESS) {
        ReportDeviceError(MainWindow(), "getting", "network information", rc);
    } else {
        canDhcp_ = (lan.flags & VLK_LAN_IF_CAN_DHCP) != 0;
        dhcp_->Enable(canDhcp_ && RunsAsRoot());
        macValue_->SetLabel(MacText(lan.macAddress));
    }

    if (!IsLoaded()) {
        Ip4Settings settings{};
        rc = vlk_get_ip4_settings(device.handle, &settings);
        if (rc != VLK_SUCCESS) {
            // Left unloaded: Save must never send the placeholders as the board's settings.
            ReportDeviceError(MainWindow(), "getting", "network settings", rc);
            return;
        }
        address_->ChangeValue(Ip4Text(settings.address));
        netmask_->ChangeValue(Ip4Text(settings.netmask));
        gateway_->ChangeValue(Ip4Text(settings.gateway));
        // The box is shown checked only where the interface can do DHCP.
        dhcp_->SetValue(canDhcp_ && (settings.flags & VLK_IP4_DHCP) != 0);
        EnableStaticFields();
        SaveButton()->Disable();
    }

    Ip4State state{};
    rc = vlk_get_ip4_state(device.handle, &state);
    bool live = false;
    if (rc != VLK_SUCCESS) {
        // The tick stops here; the page is read again when shown anew or refreshed.
        ReportDeviceError(MainWindow(), "getting", "network state", rc);
        ClearFlags(pageflags::kLive);
    } else {
        wxString address = Ip4Text(state.address);
        if (state.flags & VLK_IP4_DHCP)
            address += " (DHCP)";
        addressValue_->SetLabel(address);
        netmaskValue_->SetLabel(Ip4Text(state.netmask));
        gatewayValue_->SetLabel(Ip4Text(state.gateway));
        // The refresh makes the new background colour show at once.
        link_->SetBackgroundColour((state.flags & VLK_IP4_LINK_UP) ? kLinkUp : kLinkDown);
        link_->Refresh();
        live = true;
    }
    FinishRead(live);
}

void NetworkPage::Write() {
    Ip4Settings settings{};
    // The flags come from the DHCP box alone; no other bit is sent.
    settings.flags = dhcp_->IsChecked() ? VLK_IP4_DHCP : 0;
    bool failed = false;
    const struct {
        wxTextCtrl* text;
        std::uint32_t* value;
        const char* object;
    } fields[] = {
        {address_, &settings.address, "ip address"},
        {netmask_, &settings.netmask, "netmask"},
        {gateway_, &settings.gateway, "gateway address"},
    };
    // Every field is parsed even after one fails, so each unreadable field gets its own report
    // with code -1.
    for (const auto& field : fields) {
        // Typed text reaches the board only as four checked numbers.
        if (!ParseIp4Text(field.text->GetValue().ToStdString(), *field.value)) {
            ReportDeviceError(MainWindow(), "reading", field.object, -1);
            failed = true;
        }
    }
    // Computed from whatever parsed. After a failure nothing is sent, so the value goes unused.
    settings.broadcast = BroadcastOf(settings.address, settings.netmask);
    if (!failed) {
        const int rc = vlk_set_ip4_settings(Device().handle, &settings);
        if (rc != VLK_SUCCESS)
            ReportDeviceError(MainWindow(), "setting", "network settings", rc);
    }
    // PageSaved runs even when nothing was sent or the board refused the settings.
    PageSaved();
}
