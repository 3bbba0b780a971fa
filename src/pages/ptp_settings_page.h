// The PTP settings page: domain number, network protocol, delay mechanism and
// the V1 hardware compatibility switch of the board's PTP port.
#pragma once

#include <vlkdevio.h>

#include "pages/device_page.h"

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

class PtpSettingsPage : public DevicePage {
  public:
    PtpSettingsPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    wxSpinCtrl* Domain() const { return domain_; }
    wxChoice* Protocol() const { return protocol_; }
    wxChoice* DelayMechanism() const { return delay_; }
    wxCheckBox* V1HardwareCompat() const { return v1_; }

  private:
    wxSpinCtrl* domain_ = nullptr;
    wxChoice* protocol_ = nullptr;
    wxCheckBox* v1_ = nullptr;
    wxChoice* delay_ = nullptr;
    // The configuration as last read: what the page does not show is written back unchanged.
    PtpConfig config_{};
};
