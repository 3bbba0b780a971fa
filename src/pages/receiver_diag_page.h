// The receiver diagnostics page of GPS receivers: the buffered variables, the
// receiver mode, satellites, oscillator type and control values, and three
// initialisation commands that are sent only after the user confirms them.
// A live page without Save.
#pragma once

#include <cstdint>

#include "pages/device_page.h"

class wxButton;
class wxStaticBoxSizer;
class wxStaticText;

class ReceiverDiagPage : public DevicePage {
  public:
    ReceiverDiagPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;

    wxStaticText* BufferedVariablesValue() const { return bvarValue_; }
    wxStaticText* ModeValue() const { return modeValue_; }
    wxStaticText* SatellitesValue() const { return satellitesValue_; }
    wxStaticText* OscillatorValue() const { return oscillatorValue_; }
    wxStaticText* DacValue() const { return dacValue_; }

  private:
    void SetTexts();
    void SendCommand(std::uint16_t code, const char* questionEn, const char* questionDe);

    wxStaticText* bvarLabel_ = nullptr;
    wxStaticText* bvarValue_ = nullptr;
    wxStaticText* modeLabel_ = nullptr;
    wxStaticText* modeValue_ = nullptr;
    wxStaticText* satellitesLabel_ = nullptr;
    wxStaticText* satellitesValue_ = nullptr;
    wxStaticText* oscillatorLabel_ = nullptr;
    wxStaticText* oscillatorValue_ = nullptr;
    wxStaticText* dacLabel_ = nullptr;
    wxStaticText* dacValue_ = nullptr;
    wxStaticBoxSizer* initGroup_ = nullptr;
    wxButton* sysVars_ = nullptr;
    wxButton* userVars_ = nullptr;
    wxButton* dac_ = nullptr;
};
