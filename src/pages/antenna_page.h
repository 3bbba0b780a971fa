// The antenna page of GPS receivers: the antenna's connection state, the
// times of its last disconnection and reconnection, the clock offset found
// when it came back, and the antenna cable length where the board keeps one.
// A live page: the tick reads the state again every second.
#pragma once

#include "pages/device_page.h"

class wxStaticText;
class wxTextCtrl;

class AntennaPage : public DevicePage {
  public:
    AntennaPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    wxStaticText* StateValue() const { return stateValue_; }
    wxStaticText* DisconnectedValue() const { return disconnectedValue_; }
    wxStaticText* ReconnectedValue() const { return reconnectedValue_; }
    wxStaticText* OffsetValue() const { return offsetValue_; }
    wxTextCtrl* CableLength() const { return cable_; }
    wxStaticText* CableLabel() const { return cableLabel_; }

  private:
    void SetTexts();
    void ShowState();

    wxStaticText* stateLabel_ = nullptr;
    wxStaticText* stateValue_ = nullptr;
    wxStaticText* disconnectedLabel_ = nullptr;
    wxStaticText* disconnectedValue_ = nullptr;
    wxStaticText* reconnectedLabel_ = nullptr;
    wxStaticText* reconnectedValue_ = nullptr;
    wxStaticText* offsetLabel_ = nullptr;
    wxStaticText* offsetValue_ = nullptr;
    wxStaticText* cableLabel_ = nullptr;
    wxTextCtrl* cable_ = nullptr;
    wxStaticText* cableUnit_ = nullptr;
};
