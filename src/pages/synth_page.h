// The synthesizer page: output frequency as four digits and a range, phase as
// four digits and a sign, the synthesizer's enable flag and its live state.
#pragma once

#include <array>

#include "pages/device_page.h"
#include "pages/enable_flags.h"

// The members below only hold pointers to these classes, so forward declarations are enough and
// keep the wx headers out of this header.
class wxChoice;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxBoxSizer;

class SynthPage : public DevicePage {
  public:
    SynthPage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    // Always true, so this page always has a writer; Write below is the matching override.
    bool HasWriter() const override { return true; }
    void Write() override;

    // As shown; for tests and accessibility.
    std::array<wxSpinCtrl*, 4> FrequencyDigits() const { return freqDigits_; }
    std::array<wxSpinCtrl*, 4> PhaseDigits() const { return phaseDigits_; }
    wxSpinButton* RangeButton() const { return range_; }
    wxSpinButton* SignButton() const { return sign_; }
    wxTextCtrl* UnitText() const { return unit_; }
    wxTextCtrl* SignText() const { return signText_; }
    wxStaticText* FrequencyPoint() const { return freqPoint_; }
    wxStaticText* PhasePoint() const { return phasePoint_; }
    wxStaticText* StateText() const { return state_; }
    wxChoice* EnableChoice() const { return enable_; }
    // Digits shown after the frequency's decimal point.
    int FrequencyDecimals() const;

  private:
    void SetTexts();
    void UpdateDisplay();
    void ShowState();
    void OnDigit();
    void OnRangeOrSign();

    wxStaticBoxSizer* group_ = nullptr;
    wxStaticText* freqLabel_ = nullptr;
    wxBoxSizer* freqRow_ = nullptr;
    // Empty braces value-initialise all four entries to null, so they stay null until the controls
    // are created.
    std::array<wxSpinCtrl*, 4> freqDigits_{};
    wxStaticText* freqPoint_ = nullptr;
    wxTextCtrl* unit_ = nullptr;
    wxSpinButton* range_ = nullptr;
    wxStaticText* phaseLabel_ = nullptr;
    wxTextCtrl* signText_ = nullptr;
    wxSpinButton* sign_ = nullptr;
    // Same null start as the frequency digits, one entry per phase digit.
    std::array<wxSpinCtrl*, 4> phaseDigits_{};
    wxStaticText* phasePoint_ = nullptr;
    wxStaticText* phaseUnit_ = nullptr;
    wxStaticText* enableLabel_ = nullptr;
    wxChoice* enable_ = nullptr;
    wxStaticText* stateLabel_ = nullptr;
    wxStaticText* state_ = nullptr;

    // Held by value, so it lives exactly as long as the page.
    EnableFlagsControls enableFlags_;
    bool updating_ = false;
    bool rangeSet_ = false;
};
