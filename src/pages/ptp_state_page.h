// The PTP state page: a live display of the port state, the offset and path
// delay to the master and the grandmaster's properties.
#pragma once

#include "pages/device_page.h"

class wxStaticText;

class PtpStatePage : public DevicePage {
  public:
    PtpStatePage(wxWindow* parent, int id, PageHost& host);

    void Read() override;

    // The value text with this window name ("PtpOffsetToMasterVal", ...).
    wxString Value(const char* name) const;

  private:
    wxStaticText* Add(const char* label, const char* valueName);

    wxSizer* grid_ = nullptr;
    wxStaticText* protocol_ = nullptr;
    wxStaticText* gmIdentity_ = nullptr;
    wxStaticText* version_ = nullptr;
    wxStaticText* offsetSign_ = nullptr;
    wxStaticText* offset_ = nullptr;
    wxStaticText* portState_ = nullptr;
    wxStaticText* pathDelay_ = nullptr;
    wxStaticText* delayMechanism_ = nullptr;
    wxStaticText* interval_ = nullptr;
    wxStaticText* timeSource_ = nullptr;
    wxStaticText* timescale_ = nullptr;
    wxStaticText* accuracy_ = nullptr;
    wxStaticText* utcOffset_ = nullptr;
    wxStaticText* oscDac_ = nullptr;
    wxStaticText* leap_ = nullptr;
};
