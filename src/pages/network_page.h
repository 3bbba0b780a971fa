// The network page of boards with a network port: the MAC address, the static
// IPv4 configuration or DHCP, and the interface's live state with its link.
// The tick rereads the state while the board answers.
#pragma once

#include <wx/colour.h>

#include "pages/device_page.h"

class wxCheckBox;
class wxPanel;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

class NetworkPage : public DevicePage {
  public:
    NetworkPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    wxCheckBox* UseDhcp() const { return dhcp_; }
    wxTextCtrl* StaticAddress() const { return address_; }
    wxTextCtrl* StaticNetmask() const { return netmask_; }
    wxTextCtrl* StaticGateway() const { return gateway_; }
    wxStaticText* MacValue() const { return macValue_; }
    wxStaticText* AddressValue() const { return addressValue_; }
    wxStaticText* NetmaskValue() const { return netmaskValue_; }
    wxStaticText* GatewayValue() const { return gatewayValue_; }
    wxColour LinkColour() const;

  private:
    void EnableStaticFields();
    void OnDhcpToggled();

    wxCheckBox* dhcp_ = nullptr;
    wxStaticBoxSizer* staticGroup_ = nullptr;
    wxStaticText* addressLabel_ = nullptr;
    wxStaticText* netmaskLabel_ = nullptr;
    wxStaticText* gatewayLabel_ = nullptr;
    wxTextCtrl* address_ = nullptr;
    wxTextCtrl* netmask_ = nullptr;
    wxTextCtrl* gateway_ = nullptr;
    wxPanel* link_ = nullptr;
    wxStaticText* macValue_ = nullptr;
    wxStaticText* addressValue_ = nullptr;
    wxStaticText* netmaskValue_ = nullptr;
    wxStaticText* gatewayValue_ = nullptr;
    bool canDhcp_ = false;
};
