// The programmable pulse outputs page: one tab per output, one output panel
// moved into the selected tab showing the fields of the output's mode, and
// the enable flags of the pulse and fixed-frequency outputs.
#pragma once

#include <array>

#include <vlkdevio.h>

#include "pages/device_page.h"
#include "pages/enable_flags.h"

class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxPanel;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

class PulsePage : public DevicePage {
  public:
    PulsePage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    wxNotebook* OutputNotebook() const { return outputs_; }
    wxPanel* OutputPanel() const { return panel_; }
    wxChoice* ModeChoice() const { return mode_; }
    // at() throws std::out_of_range for an index outside 0 to 5.
    wxTextCtrl* TimerText(int index) const { return timers_.at(index); }
    wxPanel* TimerPanel() const { return timerPanel_; }
    wxTextCtrl* ValueText() const { return value_; }
    wxStaticText* ValueLabel() const { return valueLabel_; }
    wxStaticText* ValueUnit() const { return valueUnit_; }
    wxTextCtrl* TimeText() const { return time_; }
    wxStaticText* TimeLabel() const { return timeLabel_; }
    wxChoice* ComPortChoice() const { return comPort_; }
    wxCheckBox* InvertBox() const { return invert_; }
    // Null while the board has outputs.
    wxStaticText* NotAvailableLabel() const { return notAvailable_; }
    wxChoice* FreqEnableChoice() const { return enableFreq_; }
    wxChoice* PulsesEnableChoice() const { return enablePulses_; }

  private:
    void SetTexts();
    void ShowNotAvailable(bool show);
    int OutputCount() const;
    int SelectedOutput() const;
    wxString ModeText(int mode) const;
    void MovePanelInto(wxWindow* tab);
    void ShowFromRecord(int output);
    void ShowModeLayout();
    void RefillModeChoice();
    void FitOutputNotebook();
    void CollectOutput(int output);
    void OnModePicked();
    void OnTimeEdited();
    void OnEdit();

    // Exists only while the not-available group is shown; ShowNotAvailable compares it with null
    // to know the current state.
    wxStaticBoxSizer* notAvailGroup_ = nullptr;
    wxStaticText* notAvailable_ = nullptr;
    wxNotebook* outputs_ = nullptr;
    // The single output panel; MovePanelInto reparents it into the selected tab, so the other tabs
    // are empty.
    wxPanel* panel_ = nullptr;
    wxStaticText* functionLabel_ = nullptr;
    wxChoice* mode_ = nullptr;
    wxPanel* timerPanel_ = nullptr;
    std::array<wxStaticText*, 6> timerLabels_{};
    std::array<wxTextCtrl*, 6> timers_{};  // on 1, off 1, on 2, off 2, on 3, off 3
    wxPanel* miscPanel_ = nullptr;
    wxStaticText* valueLabel_ = nullptr;
    wxTextCtrl* value_ = nullptr;
    wxStaticText* valueUnit_ = nullptr;
    wxStaticText* comLabel_ = nullptr;
    wxChoice* comPort_ = nullptr;
    wxStaticText* timeLabel_ = nullptr;
    // Mirrors timers_[0]: typing here copies into it, and showing a record copies from it.
    wxTextCtrl* time_ = nullptr;
    wxStaticText* timeUnit_ = nullptr;
    wxCheckBox* invert_ = nullptr;
    wxStaticBoxSizer* enableGroup_ = nullptr;
    wxStaticText* enableFreqLabel_ = nullptr;
    wxChoice* enableFreq_ = nullptr;
    wxStaticText* enablePulsesLabel_ = nullptr;
    wxChoice* enablePulses_ = nullptr;

    // Info and settings of every output as last read, edited in place by CollectOutput and sent
    // whole by Write.
    PoutInfoList list_{};
    // Index of the output whose values the controls show, or -1 before any is shown.
    int shownOutput_ = -1;
    // Mode the fields are laid out for; it reaches the record only through CollectOutput.
    int currentMode_ = 0;
    // Value box texts for modes 2 to 6 and for mode 7, kept apart because one box serves both.
    wxString pulseLengthText_;
    wxString timeoutText_;
    EnableFlagsControls enableFlags_;
};
