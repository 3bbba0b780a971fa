/*
 * Builds and drives the time-zone page: a radio box of time scales, name and offset texts for the
 * zone with and without daylight saving, two preset buttons, and a daylight-saving group whose
 * begin and end rows show either a weekday rule or a fixed month and year. Read loads the scale
 * and the TZDL record from the board, FillFromRecord puts the record into the controls, and Write
 * rebuilds a record from the controls and sends it back. ShowText records how long each filled
 * text is in shownLengths_, which OnChanged combines with typedLimits_ to trim typed input. The
 * calculated/fixed radios choose both which row controls show and whether the dates are written
 * with VLK_DTT_AUTOMATIC.
 */
#include "pages/timezone_page.h"

#include <algorithm>
#include <cstring>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "lang/language.h"
#include "pages/tzdl_text.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

// Spin controls as wide as their widest value (GTK refuses narrower ones).
void FitSpin(wxSpinCtrl* spin, const char* widest) {
    // GetTextExtent measures the widest value, and GetSizeFromTextSize adds the spin control's own
    // arrows and border around it.
    spin->SetInitialSize(spin->GetSizeFromTextSize(spin->GetTextExtent(widest)));
}

// Object names for ReportDeviceError, paired with the verb "getting" or "setting".
const char* const kObjectScale = "time scale parameter";
const char* const kObjectTzdl = "time zone / daylight saving parameters";
// Index i is the scale number: radio item i, bit i of supportedScales and currentScale all refer
// to the same scale.
const char* const kScaleNames[3] = {"UTC/local", "GPS", "TAI"};
constexpr int kScaleCount = 3;
// Offsets into a switching row's id block.
constexpr int kRowDay = 1;
constexpr int kRowMonth = 2;
constexpr int kRowYear = 3;
constexpr int kRowMonthName = 4;
constexpr int kRowTime = 5;

wxString ScaleTip() {
    return Tr(
        "Time scale on which the internal time of the board is based on.\r\rUTC/local = "
        "Legal time (default setting)\rGPS time = Raw time from GPS satellites (for special "
        "purposes only!)\rTAI = \"Temps Atomique International\", atomic time scale (for "
        "special purposes only!)",
        "Zeitskala auf welcher die interne Zeit des Empfängers basiert.\r\rUTC/local = "
        "Amtliche Zeit (Default Einstellung)\rGPS Zeit = Roh-Zeit aus den GPS Satelliten "
        "(nur für spezielle Anwendungen!)\rTAI = \"Temps Atomique International\", "
        "Atom-Zeitskala (nur für spezielle Anwendungen!) ");
}

wxString ScaleLabel() {
    return Tr("Time Scale", "Zeitskala");
}

// Without this feature bit the scale box stays disabled and Write skips the scale entirely.
bool HasTimeScale(const DeviceState& device) {
    return (device.info.features & VLK_FEAT_TIME_SCALE) != 0;
}

// Refills a choice with a pair table's names in the current language,
// keeping the selection.
void FillPairChoice(wxChoice* choice, const char* const* table, int count) {
    // Clear drops the selection, so it is saved first and restored only if there was one; a
    // weekday chosen before a language switch stays chosen.
    const int selection = choice->GetSelection();
    choice->Clear();
    for (int k = 0; k < count; ++k)
        choice->Append(FromUtf8(PickPair(table, k, Lang().languageIndex)));
    if (selection != wxNOT_FOUND)
        choice->SetSelection(selection);
}

// Indices outside the choice clear the selection, e.g. a board month of 0 gives index -1 and no
// month name.
void SelectIndex(wxChoice* choice, int index) {
    choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index
                                                                                    : wxNOT_FOUND);
}

}  // namespace

TimezonePage::TimezonePage(wxWindow* parent, int id, PageHost& host)
    : DevicePage(parent, id, host) {
    // The device notebook is low: the scale, the zone and the presets share
    // the first row, the daylight-saving group and the buttons the second.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    scaleSizer_ = new wxBoxSizer(wxVERTICAL);
    topRow->Add(scaleSizer_, 0, wxRIGHT, 15);
    // The radio box goes into scaleSizer_, which already sits in topRow, so a rebuilt box keeps
    // its place.
    BuildScaleBox();

    // Five columns per zone row: label, name, "Offset:", offset and unit; the row argument indexes
    // offsetLabels_ and unitLabels_.
    auto* zone = new wxFlexGridSizer(5, 4, 6);
    auto addZoneRow = [&](const char* labelName, int nameId, int nameLength, int offsetId,
                          wxStaticText** label, wxTextCtrl** name, wxTextCtrl** offset, int row) {
        *label = new wxStaticText(this, wxID_ANY, labelName, wxDefaultPosition, wxDefaultSize, 0,
                                  labelName);
        *name = new wxTextCtrl(this, nameId, "", wxDefaultPosition, wxSize(70, -1));
        // A name may be typed up to nameLength characters: 4 without daylight saving, 5 with it.
        typedLimits_[*name] = nameLength;
        offsetLabels_[row] = new wxStaticText(this, wxID_ANY, "Offset:");
        *offset = new wxTextCtrl(this, offsetId, "", wxDefaultPosition, wxSize(70, -1));
        // "-05:00": the sign of zones west of Greenwich needs a sixth character.
        typedLimits_[*offset] = 6;
        unitLabels_[row] = new wxStaticText(this, wxID_ANY, "hh:mm");
        zone->Add(*label, 0, wxALIGN_CENTER_VERTICAL);
        zone->Add(*name, 0, wxALIGN_CENTER_VERTICAL);
        zone->Add(offsetLabels_[row], 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
        zone->Add(*offset, 0, wxALIGN_CENTER_VERTICAL);
        zone->Add(unitLabels_[row], 0, wxALIGN_CENTER_VERTICAL);
    };
    addZoneRow("TzdlNameNoDstLabel", ids::kTzdlNameNoDst, 4, ids::kTzdlOffset, &nameNoDstLabel_,
               &nameNoDst_, &offset_, 0);
    addZoneRow("TzdlNameDstLabel", ids::kTzdlNameDst, 5, ids::kTzdlDstOffset, &nameDstLabel_,
               &nameDst_, &dstOffset_, 1);

    auto* presets = new wxBoxSizer(wxVERTICAL);
    presetCet_ = new wxButton(this, ids::kTzdlPresetCet, "Preset CET/CEST");
    presetUtc_ = new wxButton(this, ids::kTzdlPresetUtc, "Preset UTC");
    presets->Add(presetCet_, 0, wxEXPAND | wxBOTTOM, 4);
    presets->Add(presetUtc_, 0, wxEXPAND);

    topRow->Add(zone, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
    topRow->Add(presets, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(topRow, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "Daylight Saving");
    dstGroup_ = group->GetStaticBox();
    dstGroup_->SetId(ids::kTzdlDstGroup);
    dstGroup_->SetName("TzdlDstSettingsGroupBox");
    auto* switchRows = new wxBoxSizer(wxVERTICAL);
    // The initial day and month differ per row: the beginning starts at day 25 of month 10, the
    // end at day 25 of month 3.
    rows_[0] = BuildRow(dstGroup_, switchRows, ids::kTzdlBeginWeekday, 25, 10);
    rows_[0].label->SetName("tBeginLabel");
    rows_[1] = BuildRow(dstGroup_, switchRows, ids::kTzdlEndWeekday, 25, 3);
    rows_[1].label->SetName("tEndLabel");
    group->Add(switchRows);
    auto* radios = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP starts a radio group, so calculated and fixed exclude each other.
    calculated_ = new wxRadioButton(dstGroup_, ids::kTzdlCalculated, "calculated",
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    fixed_ = new wxRadioButton(dstGroup_, ids::kTzdlFixed, "fix for one year");
    radios->Add(calculated_, 0, wxBOTTOM, 6);
    radios->Add(fixed_);
    group->Add(radios, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    bottomRow->Add(group, 0, wxRIGHT, 10);
    bottomRow->Add(CreateRefreshSave(ids::kTimezoneRefresh, ids::kTimezoneSave), 0, wxALIGN_BOTTOM);
    sizer->Add(bottomRow, 0, wxALL, 5);
    SetSizer(sizer);

    // OnChanged both trims typed input and marks the page changed.
    for (wxTextCtrl* text : {nameNoDst_, offset_, nameDst_, dstOffset_})
        text->Bind(wxEVT_TEXT, &TimezonePage::OnChanged, this);
    presetCet_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreset(true); });
    presetUtc_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreset(false); });
    calculated_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnLayoutRadio(); });
    fixed_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnLayoutRadio(); });
    // rows_ is a member array, so the row references captured by the lambdas below stay valid for
    // the page's lifetime.
    for (SwitchRow& row : rows_) {
        row.weekday->Bind(wxEVT_CHOICE, &TimezonePage::OnChanged, this);
        row.day->Bind(wxEVT_SPINCTRL, &TimezonePage::OnChanged, this);
        row.year->Bind(wxEVT_SPINCTRL, &TimezonePage::OnChanged, this);
        row.time->Bind(wxEVT_TEXT, &TimezonePage::OnChanged, this);
        // The month spin and the month-name choice mirror each other; only one of them is visible
        // at a time.
        row.month->Bind(wxEVT_SPINCTRL, [this, &row](wxCommandEvent&) { OnMonthSpin(row); });
        row.monthName->Bind(wxEVT_CHOICE, [this, &row](wxCommandEvent&) { OnMonthName(row); });
    }
    FillNames();
    // Shows the controls that match whichever radio is set at this point.
    SwitchLayout();
}

// Creates every control a row can need, as children of the group box; SwitchLayout later hides the
// ones the current mode does not use.
TimezonePage::SwitchRow TimezonePage::BuildRow(wxWindow* box, wxSizer* sizer, int firstId, int day,
                                               int month) {
    SwitchRow row;
    row.label = new wxStaticText(box, wxID_ANY, "Beginning:", wxDefaultPosition, wxSize(80, -1));
    row.weekday = new wxChoice(box, firstId);
    row.after = new wxStaticText(box, wxID_ANY, "after");
    row.day = new wxSpinCtrl(box, firstId + kRowDay, "", wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 1, 31, day);
    FitSpin(row.day, "31");
    row.in = new wxStaticText(box, wxID_ANY, "in");
    row.month = new wxSpinCtrl(box, firstId + kRowMonth, "", wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 1, 12, month);
    FitSpin(row.month, "12");
    row.year = new wxSpinCtrl(box, firstId + kRowYear, "", wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, 1900, 2999, 2001);
    FitSpin(row.year, "2999");
    row.monthName = new wxChoice(box, firstId + kRowMonthName);
    row.at = new wxStaticText(box, wxID_ANY, "at");
    row.time = new wxTextCtrl(box, firstId + kRowTime, "", wxDefaultPosition, wxSize(70, -1));
    // Five characters fit "hh:mm".
    typedLimits_[row.time] = 5;
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{row.label, row.weekday, row.after, row.day, row.in,
                                          row.month, row.year, row.monthName, row.at, row.time}) {
        line->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    }
    sizer->Add(line, 0, wxALL, 2);
    return row;
}

// The box is recreated rather than edited, so items that an earlier ReadScale renamed as
// unavailable get their plain names back; an existing box is detached and destroyed first.
void TimezonePage::BuildScaleBox() {
    if (scaleBox_) {
        scaleSizer_->Detach(scaleBox_);
        scaleBox_->Destroy();
    }
    wxString items[kScaleCount];
    for (int i = 0; i < kScaleCount; ++i)
        items[i] = wxString(kScaleNames[i]) + "    ";
    scaleBox_ = new wxRadioBox(this, ids::kTimeScaleBox, ScaleLabel(), wxDefaultPosition,
                               wxDefaultSize, kScaleCount, items, 1, wxRA_SPECIFY_COLS);
    scaleBox_->SetToolTip(ScaleTip());
    scaleBox_->Bind(wxEVT_RADIOBOX, &TimezonePage::OnScalePicked, this);
    scaleSizer_->Add(scaleBox_);
    Layout();
    // Starts on item 0 (UTC/local); ReadScale later selects the board's scale.
    scaleBox_->SetSelection(0);
}

void TimezonePage::FillNames() {
    for (SwitchRow& row : rows_) {
        FillPairChoice(row.weekday, kWeekdayNames, 7);
        FillPairChoice(row.monthName, kMonthNames, 12);
    }
}

// "Offset:" and "hh:mm" read the same in both languages, so they are not translated.
void TimezonePage::SetTexts() {
    nameNoDstLabel_->SetLabel(Tr("Daylight saving not active:", "Sommerzeit nicht aktiv:"));
    nameDstLabel_->SetLabel(Tr("Daylight saving active:", "Sommerzeit aktiv:"));
    for (int i = 0; i < 2; ++i) {
        offsetLabels_[i]->SetLabel("Offset:");
        unitLabels_[i]->SetLabel("hh:mm");
    }
    presetCet_->SetLabel(Tr("Preset CET/CEST", "Vorgabe MEZ/MESZ"));
    presetUtc_->SetLabel(Tr("Preset UTC", "Vorgabe UTC"));
    dstGroup_->SetLabel(Tr("Daylight Saving", "Sommerzeit"));
    rows_[0].label->SetLabel(Tr("Beginning:", "Anfang:"));
    rows_[1].label->SetLabel(Tr("End:", "Ende:"));
    for (SwitchRow& row : rows_) {
        row.after->SetLabel(Tr("after", "nach dem"));
        row.in->SetLabel(Tr("in", "im"));
        row.at->SetLabel(Tr("at", "um"));
    }
    calculated_->SetLabel(Tr("calculated", "berechnet"));
    fixed_->SetLabel(Tr("fix for one year", "fest für ein Jahr"));
}

// Returns true when the board lacks the time-scale feature, since there is then nothing to read;
// otherwise returns whether the board call succeeded.
bool TimezonePage::ReadScale() {
    DeviceState& device = Device();
    if (!HasTimeScale(device)) {
        scaleBox_->Disable();
        return true;
    }
    TimeScaleInfo info{};
    const int rc = vlk_get_time_scale_info(device.handle, &info);
    // On failure supportedScales_ keeps its previous value (only the UTC bit at first) and the
    // selection stays at 0.
    if (rc != VLK_SUCCESS) {
        ReportDeviceError(MainWindow(), "getting", kObjectScale, rc);
    } else {
        supportedScales_ = info.supportedScales;
        for (int i = 0; i < kScaleCount; ++i) {
            // Marks each scale whose bit is clear, e.g. supportedScales 0b101 leaves UTC/local and
            // TAI plain and marks GPS.
            if (!(info.supportedScales & (1u << i)))
                scaleBox_->SetString(
                    i, wxString::Format("%s (%s)", kScaleNames[i], kTextNotAvailable));
        }
        // A scale number of 3 or more has no radio item, so the selection is left alone and an
        // error is shown.
        if (info.currentScale < kScaleCount)
            scaleBox_->SetSelection(info.currentScale);
        else
            ShowErrorBox(MainWindow(), Tr("Unknown time scale.", "Die Zeitskala ist unbekannt."));
    }
    // Enabled only for root, even after a failed read.
    scaleBox_->Enable(RunsAsRoot());
    return rc == VLK_SUCCESS;
}

// Works in three steps: relabel the choices and the scale box if the page is not labelled, load
// from the board if it is not loaded, then set the texts and finish.
void TimezonePage::Read() {
    if (!IsLabelled()) {
        FillNames();
        scaleBox_->SetLabel(ScaleLabel());
        scaleBox_->SetToolTip(ScaleTip());
    }
    if (!IsLoaded()) {
        BuildScaleBox();
        ReadScale();
        TzdlRecord record{};
        const int rc = vlk_get_gps_tzdl(Device().handle, &record);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "getting", kObjectTzdl, rc);
            // Returning here skips SetTexts, FinishRead and Layout after a failed TZDL read.
            return;
        }
        FillFromRecord(record);
        // Must follow ReadScale, because editing the zone depends on the UTC scale being selected.
        ApplyEnableRule();
        // Freshly loaded values match the board, so there is nothing to save yet.
        SaveButton()->Disable();
    }
    if (!IsLabelled()) {
        SetTexts();
        LabelRefreshSave();
    }
    FinishRead(false);
    Layout();
}

void TimezonePage::FillFromRecord(const TzdlRecord& record) {
    // Boards pad the names with blanks ("CET  "); the padding is no part of the
    // name and would not fit the four characters the standard name takes.
    ShowText(nameNoDst_,
             FromDevice(record.nameNoDst, sizeof record.nameNoDst).Strip(wxString::trailing));
    ShowText(nameDst_, FromDevice(record.nameDst, sizeof record.nameDst).Strip(wxString::trailing));
    ShowText(offset_, FormatTzOffset(record.standardOffset));
    // The daylight-saving field shows the total offset, standardOffset plus dstExtraOffset; Write
    // subtracts the standard offset again.
    ShowText(dstOffset_, FormatTzOffset(record.standardOffset + record.dstExtraOffset));
    const DeviceDateTime* dates[2] = {&record.dstBegin, &record.dstEnd};
    for (int i = 0; i < 2; ++i) {
        const DeviceDateTime& d = *dates[i];
        SwitchRow& row = rows_[i];
        SelectIndex(row.weekday, d.wday);
        row.day->SetValue(d.mday);
        // The month is shown twice, as a name at index month-1 and in the spin, so both modes
        // start from the same value.
        SelectIndex(row.monthName, d.month - 1);
        row.month->SetValue(d.month);
        row.year->SetValue(SwitchYear(d.year));
        ShowText(row.time, FormatSwitchTime(d.hour, d.minute));
    }
    // Only the end date's rule flag decides the radio for both rows.
    if (IsAutomaticRule(record.dstEnd))
        calculated_->SetValue(true);
    else
        fixed_->SetValue(true);
    // SetValue on a radio button sends no event, so the layout is switched here directly.
    SwitchLayout();
}

// Rule mode shows weekday, "after", "in" and the month name; fixed mode shows the month and year
// spins; the label, day, "at" and time always show.
void TimezonePage::SwitchLayout() {
    const bool rule = calculated_->GetValue();
    for (SwitchRow& row : rows_) {
        row.weekday->Show(rule);
        row.after->Show(rule);
        row.in->Show(rule);
        row.monthName->Show(rule);
        row.month->Show(!rule);
        row.year->Show(!rule);
    }
    Layout();
}

// Zone controls need root and the UTC scale; the presets need only root, since a preset switches
// the scale to UTC itself.
void TimezonePage::ApplyEnableRule() {
    const bool root = RunsAsRoot();
    const bool zoneEditable = root && scaleBox_->GetSelection() == VLK_TSCALE_UTC;
    std::vector<wxWindow*> zoneControls = {nameNoDst_, offset_,     nameDst_, dstOffset_,
                                           dstGroup_,  calculated_, fixed_};
    for (SwitchRow& row : rows_) {
        for (wxWindow* w : std::initializer_list<wxWindow*>{row.weekday, row.day, row.month,
                                                            row.year, row.monthName, row.time})
            zoneControls.push_back(w);
    }
    for (wxWindow* w : zoneControls)
        w->Enable(zoneEditable);
    presetCet_->Enable(root);
    presetUtc_->Enable(root);
}

// A weekday with no selection is written as -1.
DeviceDateTime TimezonePage::RowDate(const SwitchRow& row, bool automatic) const {
    DeviceDateTime d{};
    d.wday = static_cast<std::int8_t>(row.weekday->GetSelection());
    d.mday = static_cast<std::int8_t>(row.day->GetValue());
    d.month = static_cast<std::int8_t>(row.month->GetValue());
    std::uint16_t year = static_cast<std::uint16_t>(row.year->GetValue());
    // The automatic flag is ORed into the year as an unsigned 16-bit value, then the bits are
    // stored in the signed year field.
    if (automatic)
        year |= VLK_DTT_AUTOMATIC;
    d.year = static_cast<std::int16_t>(year);
    ParseSwitchTime(row.time->GetValue().ToStdString(), d.hour, d.minute);
    return d;
}

void TimezonePage::Write() {
    DeviceState& device = Device();
    if (HasTimeScale(device)) {
        const int scale = scaleBox_->GetSelection();
        // A scale of -1 (none selected) or one whose bit is clear stops Write before anything is
        // sent, including the TZDL record.
        if (scale < 0 || !(supportedScales_ & (1u << scale))) {
            ShowErrorBox(MainWindow(), Tr("The time scale is not supported by the device",
                                          "Die Zeitskala wird von dem Gerät nicht unterstützt"));
            return;
        }
        TimeScaleSettings settings{};
        settings.scale = static_cast<std::uint8_t>(scale);
        const int rc = vlk_set_time_scale_settings(device.handle, &settings);
        if (rc != VLK_SUCCESS)
            ReportDeviceError(MainWindow(), "setting", kObjectScale, rc);
    }
    TzdlRecord record{};
    ToDevice(nameNoDst_->GetValue(), record.nameNoDst, sizeof record.nameNoDst);
    ToDevice(nameDst_->GetValue(), record.nameDst, sizeof record.nameDst);
    record.standardOffset = ParseTzOffset(ToDeviceAscii(offset_->GetValue()));
    // The inverse of FillFromRecord: the extra offset is the daylight-saving field minus the
    // standard field.
    record.dstExtraOffset =
        ParseTzOffset(ToDeviceAscii(dstOffset_->GetValue())) - record.standardOffset;
    // Both rows are written with the same flag, taken from the calculated radio.
    const bool automatic = calculated_->GetValue();
    record.dstBegin = RowDate(rows_[0], automatic);
    record.dstEnd = RowDate(rows_[1], automatic);
    const int rc = vlk_set_gps_tzdl(device.handle, &record);
    if (rc != VLK_SUCCESS)
        ReportDeviceError(MainWindow(), "setting", kObjectTzdl, rc);
    PageSaved();
}

void TimezonePage::OnScalePicked(wxCommandEvent&) {
    // Ignores picks before the page is loaded and labelled, which covers the selections that
    // BuildScaleBox and ReadScale make themselves.
    if (!IsLoaded() || !IsLabelled())
        return;
    ShowWarningBox(MainWindow(),
                   Tr("If the time scale changes then the time adjustment service\rand the serial "
                      "outputs will   immediately follow \n the discontinuity of time!",
                      "Wenn die Zeitskala umgeschaltet wird, werden der Zeitservice \n und die "
                      "seriellen Ausgänge    der Änderung des \n kontinuierlichen Zeitverlaufs "
                      "unmittelbar folgen!"));
    // Leaving UTC locks the zone controls, and returning to UTC unlocks them.
    ApplyEnableRule();
    MarkPageChanged();
}

void TimezonePage::OnPreset(bool cet) {
    // FillFromRecord also sets the radio and the layout from the preset record.
    FillFromRecord(cet ? PresetCetCest() : PresetUtc());
    if (cet) {
        // The CET preset's names are replaced by their names in the current language after the
        // fill.
        ShowText(nameNoDst_, Tr("CET", "MEZ"));
        ShowText(nameDst_, Tr("CEST", "MESZ"));
    }
    // Presets apply to the UTC scale, so it is selected and the enabling is recomputed.
    scaleBox_->SetSelection(VLK_TSCALE_UTC);
    ApplyEnableRule();
    MarkPageChanged();
}

void TimezonePage::OnLayoutRadio() {
    SwitchLayout();
    MarkPageChanged();
}

void TimezonePage::OnChanged(wxCommandEvent& event) {
    // Choices and spins also land here; they are not text controls, so the cast gives null and
    // only the change mark applies.
    auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    const auto limit = text ? typedLimits_.find(text) : typedLimits_.end();
    if (limit != typedLimits_.end()) {
        // What may be typed is limited, what the board or a preset filled in
        // is not ("-05:00" has six characters).
        const std::size_t allowed = std::max(limit->second, shownLengths_[text]);
        const wxString value = text->GetValue();
        if (value.length() > allowed) {
            const long at = text->GetInsertionPoint();
            // ChangeValue sends no wxEVT_TEXT, so trimming does not call this handler again; the
            // caret is kept, but no further than the new end.
            text->ChangeValue(value.Left(allowed));
            text->SetInsertionPoint(std::min<long>(at, static_cast<long>(allowed)));
        }
    }
    MarkPageChanged();
}

void TimezonePage::ShowText(wxTextCtrl* text, const wxString& value) {
    // Remembering the filled length lets a board or preset value longer than the typed limit
    // survive later edits.
    shownLengths_[text] = value.length();
    text->ChangeValue(value);
}

void TimezonePage::OnMonthSpin(SwitchRow& row) {
    // Ignored until the page is loaded.
    if (!IsLoaded())
        return;
    // Spin month m selects the name at index m-1, e.g. 3 selects the third name.
    SelectIndex(row.monthName, row.month->GetValue() - 1);
    MarkPageChanged();
}

void TimezonePage::OnMonthName(SwitchRow& row) {
    if (!IsLoaded())
        return;
    // The name at index i sets the spin to month i+1, e.g. index 9 gives 10.
    row.month->SetValue(row.monthName->GetSelection() + 1);
    MarkPageChanged();
}
