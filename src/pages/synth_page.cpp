/*
 * Builds the synthesizer page: four frequency digit spins with a movable decimal point, a range
 * spin button that sets the unit and point position, a sign button with four phase digits, an
 * output-enable choice and a state line. Read loads the device record while the page is not loaded
 * and spreads it over the controls. UpdateDisplay derives the point, unit, sign text and red
 * marking from the controls, and ShowState reads the live state unless there are unsaved changes.
 * Write builds the record from the digits through synth::RecordToWrite, writes the enable flag,
 * and reads again.
 */
#include "pages/synth_page.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "pages/synth_logic.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

// Each digit spin ranges 0 to 9 and starts at 0.
wxSpinCtrl* Digit(wxWindow* parent, int id) {
    return new wxSpinCtrl(parent, id, "0", wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS | wxALIGN_RIGHT, 0, 9, 0);
}

// Digits are read most significant first, the order synth::Digits and synth::ValueOf use.
std::array<int, 4> ValuesOf(const std::array<wxSpinCtrl*, 4>& spins) {
    std::array<int, 4> digits{};
    for (int i = 0; i < 4; ++i)
        digits[i] = spins[i]->GetValue();
    return digits;
}

// Value 1234 sets the spins to 1, 2, 3, 4. A negative phase such as -450 shows 0450, because
// Digits drops the sign; the sign button carries it.
void ShowDigits(const std::array<wxSpinCtrl*, 4>& spins, int value) {
    const std::array<int, 4> digits = synth::Digits(value);
    for (int i = 0; i < 4; ++i)
        spins[i]->SetValue(digits[i]);
}

}  // namespace

SynthPage::SynthPage(wxWindow* parent, int id, PageHost& host)
    : DevicePage(parent, id, host), enableFlags_(nullptr, nullptr, nullptr, nullptr) {
    group_ = new wxStaticBoxSizer(wxVERTICAL, this, "SynthGroupBox");
    wxWindow* box = group_->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 4, 8);

    freqLabel_ = new wxStaticText(box, wxID_ANY, "SynthFreq", wxDefaultPosition, wxDefaultSize, 0,
                                  "SynthFreq");
    freqRow_ = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 4; ++i) {
        freqDigits_[i] = Digit(box, ids::kSynthFreqDigitFirst + i);
        freqRow_->Add(freqDigits_[i], 0, wxALIGN_CENTER_VERTICAL);
    }
    freqPoint_ =
        new wxStaticText(box, wxID_ANY, ".", wxDefaultPosition, wxDefaultSize, 0, "SynthFreqPoint");
    // Inserted after the first digit, so the row starts with three decimals until UpdateDisplay
    // moves the point for the actual range.
    freqRow_->Insert(1, freqPoint_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    unit_ =
        new wxTextCtrl(box, ids::kSynthUnit, "Hz", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    // Sized for the widest unit text, so the box keeps its width when the range changes.
    unit_->SetInitialSize(unit_->GetSizeFromTextSize(unit_->GetTextExtent("MHz").x));
    range_ = new wxSpinButton(box, ids::kSynthRange, wxDefaultPosition, wxDefaultSize,
                              wxSP_VERTICAL | wxSP_ARROW_KEYS);
    freqRow_->Add(unit_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    freqRow_->Add(range_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(freqLabel_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(freqRow_);

    phaseLabel_ = new wxStaticText(box, wxID_ANY, "SynthPhase", wxDefaultPosition, wxDefaultSize, 0,
                                   "SynthPhase");
    auto* phaseRow = new wxBoxSizer(wxHORIZONTAL);
    signText_ =
        new wxTextCtrl(box, ids::kSynthSign, "+ ", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    // Sized for the minus text, so the box keeps its width when the sign changes.
    signText_->SetInitialSize(signText_->GetSizeFromTextSize(signText_->GetTextExtent("- ").x));
    sign_ = new wxSpinButton(box, ids::kSynthSignButton, wxDefaultPosition, wxDefaultSize,
                             wxSP_VERTICAL | wxSP_ARROW_KEYS);
    // Value 0 means plus and 1 means minus.
    sign_->SetRange(0, 1);
    phaseRow->Add(signText_, 0, wxALIGN_CENTER_VERTICAL);
    phaseRow->Add(sign_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    for (int i = 0; i < 4; ++i) {
        phaseDigits_[i] = Digit(box, ids::kSynthPhaseDigitFirst + i);
        // The phase point is fixed before the last digit, since the phase is in tenths of a
        // degree: digits 1, 2, 3, 4 read 123.4.
        if (i == 3) {
            phasePoint_ = new wxStaticText(box, wxID_ANY, ".", wxDefaultPosition, wxDefaultSize, 0,
                                           "SynthPhasePoint");
            phaseRow->Add(phasePoint_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
        }
        phaseRow->Add(phaseDigits_[i], 0, wxALIGN_CENTER_VERTICAL);
    }
    phaseUnit_ = new wxStaticText(box, wxID_ANY, "SynthPUnit", wxDefaultPosition, wxDefaultSize, 0,
                                  "SynthPUnit");
    phaseRow->Add(phaseUnit_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    grid->Add(phaseLabel_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(phaseRow);

    enableLabel_ = new wxStaticText(box, wxID_ANY, "SynthEnableLabel", wxDefaultPosition,
                                    wxDefaultSize, 0, "SynthEnableLabel");
    enable_ = new wxChoice(box, ids::kSynthEnable);
    grid->Add(enableLabel_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(enable_);
    group_->Add(grid, 0, wxALL, 5);

    auto* stateRow = new wxBoxSizer(wxHORIZONTAL);
    stateLabel_ = new wxStaticText(this, wxID_ANY, "SynthStateLabel", wxDefaultPosition,
                                   wxDefaultSize, 0, "SynthStateLabel");
    state_ = new wxStaticText(this, wxID_ANY, "N/A", wxDefaultPosition, wxDefaultSize, 0,
                              "SynthStateVal");
    stateRow->Add(stateLabel_, 0, wxRIGHT, 8);
    stateRow->Add(state_);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group_, 0, wxALL, 5);
    sizer->Add(stateRow, 0, wxALL, 5);
    sizer->Add(CreateRefreshSave(ids::kSynthRefresh, ids::kSynthSave));
    SetSizer(sizer);

    // Only the fourth slot receives the enable choice; the other three stay null.
    enableFlags_ = EnableFlagsControls(nullptr, nullptr, nullptr, enable_);

    for (wxSpinCtrl* spin : freqDigits_)
        spin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { OnDigit(); });
    for (wxSpinCtrl* spin : phaseDigits_)
        spin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { OnDigit(); });
    range_->Bind(wxEVT_SPIN, [this](wxSpinEvent&) { OnRangeOrSign(); });
    sign_->Bind(wxEVT_SPIN, [this](wxSpinEvent&) { OnRangeOrSign(); });
    // The enable choice changes nothing that UpdateDisplay derives, so it only marks the page
    // changed.
    enable_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { MarkPageChanged(); });
}

// A point at row position i+1 follows digit i and leaves 3-i digits after it; position 2 gives 2
// decimals. 0 is returned when the point is at none of positions 1 to 4.
int SynthPage::FrequencyDecimals() const {
    // The point sits right after the first digit it follows in the row.
    for (int i = 0; i < 4; ++i) {
        wxSizerItem* item = freqRow_->GetItem(static_cast<size_t>(i + 1));
        if (item && item->GetWindow() == freqPoint_)
            return 3 - i;
    }
    return 0;
}

void SynthPage::SetTexts() {
    group_->GetStaticBox()->SetLabel(Tr("Frequency Synthesizer", "Frequenz-Synthesizer"));
    freqLabel_->SetLabel(Tr("Frequency:", "Frequenz:"));
    phaseLabel_->SetLabel("Phase:");
    phaseUnit_->SetLabel(FromUtf8("° el."));
    enableLabel_->SetLabel(Tr("Enable Output:", "Ausgang freischalten:"));
    stateLabel_->SetLabel(Tr("State:", "Status:"));
}

void SynthPage::UpdateDisplay() {
    // updating_ makes a call that arrives while an update is running return at once.
    if (updating_)
        return;
    updating_ = true;
    const int range = range_->GetValue();
    const synth::RangeView view = synth::ViewOfRange(range);
    // The point goes in front of the last `decimals` digits.
    const int pointAfter = 4 - view.decimals;
    if (pointAfter >= 1 && pointAfter <= 3 && FrequencyDecimals() != view.decimals) {
        freqRow_->Detach(freqPoint_);
        freqRow_->Insert(static_cast<size_t>(pointAfter), freqPoint_, 0,
                         wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
        freqRow_->Layout();
    }
    // ChangeValue sets the text without sending a text-change event.
    unit_->ChangeValue(view.unit);
    signText_->ChangeValue(sign_->GetValue() == 1 ? "- " : "+ ");

    const wxColour freqColour =
        synth::FrequencyTooHigh(synth::ValueOf(ValuesOf(freqDigits_)), range) ? *wxRED : *wxBLACK;
    for (wxSpinCtrl* spin : freqDigits_)
        spin->SetForegroundColour(freqColour);
    freqPoint_->SetForegroundColour(freqColour);
    unit_->SetForegroundColour(freqColour);

    const wxColour phaseColour =
        synth::PhaseTooLarge(synth::ValueOf(ValuesOf(phaseDigits_))) ? *wxRED : *wxBLACK;
    for (wxSpinCtrl* spin : phaseDigits_)
        spin->SetForegroundColour(phaseColour);
    signText_->SetForegroundColour(phaseColour);
    phasePoint_->SetForegroundColour(phaseColour);
    // These windows are repainted explicitly so their new colour shows.
    for (wxWindow* w : {static_cast<wxWindow*>(freqPoint_), static_cast<wxWindow*>(phasePoint_),
                        static_cast<wxWindow*>(unit_), static_cast<wxWindow*>(signText_)})
        w->Refresh();
    updating_ = false;
}

void SynthPage::ShowState() {
    // While the page has unsaved edits, the note replaces the state and no device call is made.
    if (IsChanged()) {
        state_->SetLabel(Tr("(unsaved changes)", "(ungepeicherte Änderungen)"));
        state_->SetForegroundColour(*wxRED);
        return;
    }
    const DeviceState& device = Device();
    SynthState state{};
    const int rc = vlk_get_synth_state(device.handle, &state);
    // After a failed reading the error is reported and the label keeps its previous text.
    if (rc != VLK_SUCCESS) {
        ReportDeviceError(MainWindow(), "getting", "synthesizer status", rc);
        return;
    }
    synth::StateView view;
    // For a state the table does not know, text and colour stay as they were.
    if (!synth::ViewOfState(state, view))
        return;
    state_->SetLabel(Tr(view.english.c_str(), view.german.c_str()));
    // The colours are in the order of StateView::Colour (Grey, Red, Blue, Cyan, Green), so the
    // enum value indexes them.
    static const wxColour kColours[] = {wxColour("GREY"), *wxRED, *wxBLUE, *wxCYAN, *wxGREEN};
    state_->SetForegroundColour(kColours[view.colour]);
    state_->Refresh();
}

void SynthPage::Read() {
    const DeviceState& device = Device();
    enableFlags_.Read(device, IsLoaded(), IsLabelled(), MainWindow());
    if (!IsLoaded()) {
        SynthRecord record{};
        const int rc = vlk_get_synth(device.handle, &record);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", "synthesizer config", rc);
            return;
        }
        // Only the settings group depends on root; the state line lies outside it.
        group_->GetStaticBox()->Enable(RunsAsRoot());
        // The range limits are set once, on the first successful load.
        if (!rangeSet_) {
            range_->SetRange(0, synth::kMaxRange);
            rangeSet_ = true;
        }
        ShowDigits(freqDigits_, record.freq);
        // The range is set before UpdateDisplay so the point and unit follow the loaded range.
        range_->SetValue(record.range);
        ShowDigits(phaseDigits_, record.phase);
        // ShowDigits drops the sign, so a negative phase is carried by setting the sign button to
        // 1.
        sign_->SetValue(record.phase < 0 ? 1 : 0);
        UpdateDisplay();
        if (SaveButton())
            SaveButton()->Disable();
    }
    if (!IsLabelled()) {
        SetTexts();
        // UpdateDisplay runs again after the captions are applied.
        UpdateDisplay();
        LabelRefreshSave();
    }
    // The state line is refreshed on every Read, not only on loading.
    ShowState();
    FinishRead(true);
}

void SynthPage::Write() {
    const DeviceState& device = Device();
    // The record is written only when the device reports the synthesizer feature; the enable flag
    // is written either way.
    if (device.info.features & VLK_FEAT_SYNTH) {
        const SynthRecord record =
            synth::RecordToWrite(synth::ValueOf(ValuesOf(freqDigits_)), range_->GetValue(),
                                 synth::ValueOf(ValuesOf(phaseDigits_)), sign_->GetValue() == 1);
        const int rc = vlk_set_synth(device.handle, &record);
        if (rc != VLK_SUCCESS)
            ReportDeviceError(MainWindow(), "setting", "synthesizer config", rc);
    }
    enableFlags_.Write(device, MainWindow());
    PageSaved();
    // Read is called again after the save.
    Read();
}

void SynthPage::OnDigit() {
    if (!IsLoaded())
        return;
    UpdateDisplay();
    MarkPageChanged();
    // Read runs after MarkPageChanged, so its ShowState call comes after the change is marked;
    // because the page stays loaded, Read does not reload the record.
    Read();
}

void SynthPage::OnRangeOrSign() {
    if (!IsLoaded())
        return;
    // Unlike OnDigit, range and sign changes do not call Read, so the state line is not refreshed
    // here.
    UpdateDisplay();
    MarkPageChanged();
}
