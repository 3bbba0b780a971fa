// The serial ports page: one tab per port of the board, one set of controls
// moved into the selected tab, baud rate, framing, time string and its mode,
// and the serial-output enable flag.
#pragma once

#include <vlkdevio.h>

#include "pages/device_page.h"
#include "pages/enable_flags.h"

class wxChoice;
class wxNotebook;
class wxPanel;
class wxStaticText;

class SerialPage : public DevicePage {
  public:
    SerialPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    wxNotebook* PortNotebook() const { return ports_; }
    wxPanel* ControlsPanel() const { return controls_; }
    wxChoice* BaudChoice() const { return baud_; }
    wxChoice* FramingChoice() const { return framing_; }
    wxChoice* StringChoice() const { return string_; }
    wxChoice* ModeChoice() const { return mode_; }
    wxChoice* EnableChoice() const { return enable_; }
    wxStaticText* EnableLabel() const { return enableLabel_; }

  private:
    void SetTexts();
    int PortCount() const;
    int StringTypeCount() const;
    wxString StringTypeName(int index) const;
    wxString ModeText(int index) const;
    int SelectedPort() const;
    void MoveControlsInto(wxWindow* tab);
    void FitPortNotebook();
    void ShowPort(int port);
    void CollectPort(int port);
    // Refills the Mode choice for the string type shown; the port's stored mode is selected if
    // listed.
    void RebuildModes(int port);
    void OnValueChoice();
    void OnModeChoice();

    wxStaticText* enableLabel_ = nullptr;
    wxChoice* enable_ = nullptr;
    wxNotebook* ports_ = nullptr;
    wxPanel* controls_ = nullptr;
    wxStaticText* baudLabel_ = nullptr;
    wxChoice* baud_ = nullptr;
    wxStaticText* framingLabel_ = nullptr;
    wxChoice* framing_ = nullptr;
    wxStaticText* stringLabel_ = nullptr;
    wxChoice* string_ = nullptr;
    wxStaticText* modeLabel_ = nullptr;
    wxChoice* mode_ = nullptr;

    PortConfigRecord config_{};
    int shownPort_ = -1;
    EnableFlagsControls enableFlags_;
};
