// The time zone and daylight-saving page: the board's time scale, the names
// and offsets of its zone with and without daylight saving, and when daylight
// saving begins and ends (a rule for every year, or fixed dates of one year).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

#include <vlkdevio.h>

#include "pages/device_page.h"

class wxButton;
class wxChoice;
class wxRadioBox;
class wxRadioButton;
class wxSizer;
class wxSpinCtrl;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

class TimezonePage : public DevicePage {
  public:
    TimezonePage(wxWindow* parent, int id, PageHost& host);

    void Read() override;
    bool HasWriter() const override { return true; }
    void Write() override;

    // One switching row of the daylight-saving group (begin or end).
    struct SwitchRow {
        wxStaticText* label = nullptr;
        wxChoice* weekday = nullptr;
        wxStaticText* after = nullptr;
        wxSpinCtrl* day = nullptr;
        wxStaticText* in = nullptr;
        wxSpinCtrl* month = nullptr;
        wxSpinCtrl* year = nullptr;
        wxChoice* monthName = nullptr;
        wxStaticText* at = nullptr;
        wxTextCtrl* time = nullptr;
    };

    // Controls, for tests and accessibility.
    wxRadioBox* ScaleBox() const { return scaleBox_; }
    wxTextCtrl* NameNoDst() const { return nameNoDst_; }
    wxTextCtrl* NameDst() const { return nameDst_; }
    wxTextCtrl* StandardOffset() const { return offset_; }
    wxTextCtrl* DstOffset() const { return dstOffset_; }
    wxButton* PresetCetButton() const { return presetCet_; }
    wxButton* PresetUtcButton() const { return presetUtc_; }
    wxRadioButton* CalculatedButton() const { return calculated_; }
    wxRadioButton* FixedButton() const { return fixed_; }
    const SwitchRow& BeginRow() const { return rows_[0]; }
    const SwitchRow& EndRow() const { return rows_[1]; }

  private:
    void BuildScaleBox();
    SwitchRow BuildRow(wxWindow* box, wxSizer* sizer, int firstId, int day, int month);
    void SetTexts();
    void FillNames();
    void FillFromRecord(const TzdlRecord& record);
    void SwitchLayout();
    void ApplyEnableRule();
    bool ReadScale();
    DeviceDateTime RowDate(const SwitchRow& row, bool automatic) const;

    void OnScalePicked(wxCommandEvent& event);
    void OnPreset(bool cet);
    void OnLayoutRadio();
    void OnChanged(wxCommandEvent& event);
    void OnMonthSpin(SwitchRow& row);
    void OnMonthName(SwitchRow& row);
    // Fills a text without marking the page changed.
    void ShowText(wxTextCtrl* text, const wxString& value);

    wxSizer* scaleSizer_ = nullptr;
    wxRadioBox* scaleBox_ = nullptr;
    std::uint32_t supportedScales_ = 1u << VLK_TSCALE_UTC;
    wxStaticText* nameNoDstLabel_ = nullptr;
    wxStaticText* nameDstLabel_ = nullptr;
    std::array<wxStaticText*, 2> offsetLabels_{};
    std::array<wxStaticText*, 2> unitLabels_{};
    wxTextCtrl* nameNoDst_ = nullptr;
    wxTextCtrl* offset_ = nullptr;
    wxTextCtrl* nameDst_ = nullptr;
    wxTextCtrl* dstOffset_ = nullptr;
    wxButton* presetCet_ = nullptr;
    wxButton* presetUtc_ = nullptr;
    wxStaticBox* dstGroup_ = nullptr;
    std::array<SwitchRow, 2> rows_;
    wxRadioButton* calculated_ = nullptr;
    wxRadioButton* fixed_ = nullptr;
    // How many characters may be typed into a text, and how many the last
    // fill put there.
    std::map<wxTextCtrl*, std::size_t> typedLimits_;
    std::map<wxTextCtrl*, std::size_t> shownLengths_;
};
