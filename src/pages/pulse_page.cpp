/*
 * Builds the pulse outputs page and moves settings between the device, an in-memory list and the
 * controls. Read fetches every output's info into list_ and makes one tab per output. It then
 * calls ShowFromRecord, which moves the single panel_ into the chosen tab and fills its controls.
 * CollectOutput copies the controls back into list_ when a tab is left, a mode is picked or the
 * page is saved. Write collects the shown output, then sends each output's settings by index. The
 * time box and the first on-timer share one value, and enableFlags_ handles the enable choices.
 */
#include "pages/pulse_page.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "lang/language.h"
#include "pages/fill_choice.h"
#include "pages/pulse_logic.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

// Number of port bits offered in the COM choice; ComName names index 0 "COM1".
constexpr int kMaxComPorts = 8;
// Window names of the six timer boxes, in the order of timers_.
const char* const kTimerNames[6] = {"TmOn1", "TmOff1", "TmOn2", "TmOff2", "TmOn3", "TmOff3"};

// Language index 1 selects the German columns of the mode table.
bool German() {
    return Lang().languageIndex == 1;
}

// Tabs are numbered from 1: index 0 becomes "Out 1".
wxString OutputTabTitle(int index) {
    return wxString::Format(Tr("Out %d", "Ausg. %d"), index + 1);
}

wxString ComName(int port) {
    return wxString::Format("COM%u", static_cast<unsigned>(port + 1));
}

// Typed text is turned into device ASCII before sscanf or strtol read it.
std::string Narrow(const wxString& text) {
    return ToDeviceAscii(text);
}

// The window name doubles as a first label; SetTexts and ShowModeLayout replace it with the real
// text.
wxStaticText* Label(wxWindow* parent, const char* name) {
    return new wxStaticText(parent, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, 0, name);
}

}  // namespace

PulsePage::PulsePage(wxWindow* parent, int id, PageHost& host)
    : DevicePage(parent, id, host), enableFlags_(nullptr, nullptr, nullptr, nullptr) {
    outputs_ = new wxNotebook(this, ids::kPulsesNotebook, wxDefaultPosition, wxSize(400, 180));
    // The first tab owns panel_ from the start; every tab gets a vertical sizer for MovePanelInto
    // to add the panel to.
    auto* first = new wxPanel(outputs_);
    first->SetSizer(new wxBoxSizer(wxVERTICAL));
    outputs_->AddPage(first, OutputTabTitle(0), true);

    panel_ = new wxPanel(first, wxID_ANY);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    functionLabel_ = Label(panel_, "PulsesPoutFunctionLabel");
    mode_ = new wxChoice(panel_, ids::kPulsesMode, wxDefaultPosition, wxSize(220, -1));
    modeRow->Add(functionLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    modeRow->Add(mode_);
    panelSizer->Add(modeRow, 0, wxALL, 4);

    timerPanel_ = new wxPanel(panel_, wxID_ANY);
    // Six columns with three cells per timer, so each row holds an on time and its off time.
    auto* timerGrid = new wxFlexGridSizer(6, 4, 6);
    for (int i = 0; i < 6; ++i) {
        timerLabels_[i] =
            Label(timerPanel_, i % 2 == 0 ? "PulsesPoutOnLabel" : "PulsesPoutOffLabel");
        timers_[i] = new wxTextCtrl(timerPanel_, ids::kPulsesTimerFirst + i, "", wxDefaultPosition,
                                    wxSize(90, -1), 0, wxDefaultValidator, kTimerNames[i]);
        timerGrid->Add(timerLabels_[i], 0, wxALIGN_CENTER_VERTICAL);
        timerGrid->Add(timers_[i]);
        timerGrid->Add(new wxStaticText(timerPanel_, wxID_ANY, "[hh:mm:ss]"), 0,
                       wxALIGN_CENTER_VERTICAL);
    }
    timerPanel_->SetSizer(timerGrid);
    panelSizer->Add(timerPanel_, 0, wxALL, 4);

    miscPanel_ = new wxPanel(panel_, wxID_ANY);
    // Three columns of label, box or choice, and unit; the COM row has no unit, so a spacer fills
    // its third cell.
    auto* misc = new wxFlexGridSizer(3, 4, 6);
    timeLabel_ = Label(miscPanel_, "PulsesPoutTimeLabel");
    time_ = new wxTextCtrl(miscPanel_, ids::kPulsesTimeEdit, "", wxDefaultPosition, wxSize(90, -1),
                           0, wxDefaultValidator, "TimeEdit");
    timeUnit_ = new wxStaticText(miscPanel_, wxID_ANY, "[hh:mm:ss]");
    valueLabel_ = Label(miscPanel_, "PulsesPoutMiscLabel");
    value_ = new wxTextCtrl(miscPanel_, ids::kPulsesMiscEdit, "", wxDefaultPosition, wxSize(90, -1),
                            0, wxDefaultValidator, "MiscEdit");
    valueUnit_ = Label(miscPanel_, "PulsesPoutMiscUnitsLabel");
    comLabel_ = Label(miscPanel_, "PulsesPoutComLabel");
    comPort_ = new wxChoice(miscPanel_, ids::kPulsesComPort);
    for (wxWindow* w : std::initializer_list<wxWindow*>{timeLabel_, time_, timeUnit_, valueLabel_,
                                                        value_, valueUnit_, comLabel_, comPort_})
        misc->Add(w, 0, wxALIGN_CENTER_VERTICAL);
    misc->AddSpacer(0);
    miscPanel_->SetSizer(misc);
    panelSizer->Add(miscPanel_, 0, wxALL, 4);

    invert_ = new wxCheckBox(panel_, ids::kPulsesInvert, "PulsesPoutInvert");
    panelSizer->Add(invert_, 0, wxALL, 4);
    panel_->SetSizer(panelSizer);
    first->GetSizer()->Add(panel_, 0, wxALL, 4);

    enableGroup_ = new wxStaticBoxSizer(wxHORIZONTAL, this, "PulsesEnableGroupBox");
    wxWindow* box = enableGroup_->GetStaticBox();
    enableFreqLabel_ = Label(box, "PulsesEnableFreqLabel");
    enableFreq_ = new wxChoice(box, ids::kPulsesEnableFreq);
    enablePulsesLabel_ = Label(box, "PulsesEnablePulsesLabel");
    enablePulses_ = new wxChoice(box, ids::kPulsesEnablePulses);
    enableGroup_->Add(enableFreqLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    enableGroup_->Add(enableFreq_, 0, wxALL, 4);
    enableGroup_->Add(enablePulsesLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    enableGroup_->Add(enablePulses_, 0, wxALL, 4);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(outputs_, 0, wxEXPAND | wxALL, 5);
    sizer->Add(enableGroup_, 0, wxALL, 5);
    sizer->Add(CreateRefreshSave(ids::kPulsesRefresh, ids::kPulsesSave));
    SetSizer(sizer);

    // Rebuilt now that both enable choices exist.
    enableFlags_ = EnableFlagsControls(nullptr, enablePulses_, enableFreq_, nullptr);

    // The outputs notebook's events stop here, away from the device notebook.
    outputs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent&) {
        // Saves the edits of the output being left into list_ before the panel moves away; before
        // anything is shown there is nothing to save.
        if (IsLoaded() && shownOutput_ >= 0)
            CollectOutput(shownOutput_);
    });
    outputs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent&) {
        // Fills the panel from the newly selected output's record.
        if (IsLoaded())
            ShowFromRecord(SelectedOutput());
    });
    mode_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnModePicked(); });
    // Edits of the time box are also copied into the first on-timer; see OnTimeEdited.
    time_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTimeEdited(); });
    // ChangeValue sends no text event, so filling boxes from a record does not mark the page
    // changed; only typing does.
    for (wxTextCtrl* t : timers_)
        t->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEdit(); });
    value_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEdit(); });
    comPort_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnEdit(); });
    invert_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEdit(); });
    for (wxChoice* c : {enableFreq_, enablePulses_})
        c->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnEdit(); });
}

void PulsePage::ShowNotAvailable(bool show) {
    // The group exists only while it is shown: a hidden child of a scrolling
    // page makes GTK complain on every scroll step.
    if (show == (notAvailGroup_ != nullptr))
        return;
    if (show) {
        notAvailGroup_ = new wxStaticBoxSizer(wxVERTICAL, this, "PulsesPoutGroupBox");
        notAvailable_ = Label(notAvailGroup_->GetStaticBox(), "PulsesPoutNotAvailLabel");
        notAvailGroup_->Add(notAvailable_, 0, wxALL, 8);
        // Position 0 puts the group above the hidden notebook.
        GetSizer()->Insert(0, notAvailGroup_, 0, wxALL, 5);
        // The texts of a labelled page are set here; a page being labelled sets them anyway.
        notAvailGroup_->GetStaticBox()->SetLabel(
            Tr("Programmable Pulse Outputs", "Programmierbare Impulsausgänge"));
        notAvailable_->SetLabel(
            Tr("Not available with this device.", "Nicht verfügbar bei diesem Gerät."));
    } else {
        wxStaticBox* box = notAvailGroup_->GetStaticBox();
        GetSizer()->Remove(notAvailGroup_);  // deletes the sizer, not its windows
        // The label is a child of the box and is destroyed with it, so both pointers are cleared
        // for SetTexts and NotAvailableLabel.
        box->Destroy();
        notAvailGroup_ = nullptr;
        notAvailable_ = nullptr;
    }
}

int PulsePage::OutputCount() const {
    // Caps the count the receiver reports at VLK_MAX_POUTS; every loop over list_.outputs and
    // every index check uses this value.
    return std::min<int>(Device().receiver.numPulseOutputs, VLK_MAX_POUTS);
}

int PulsePage::SelectedOutput() const {
    // wxNOT_FOUND (-1) when no tab is selected; callers check for a negative index.
    return outputs_->GetSelection();
}

wxString PulsePage::ModeText(int mode) const {
    return FromUtf8(pulse::ModeName(mode, German()));
}

void PulsePage::SetTexts() {
    if (notAvailGroup_)
        notAvailGroup_->GetStaticBox()->SetLabel(
            Tr("Programmable Pulse Outputs", "Programmierbare Impulsausgänge"));
    if (notAvailable_)
        notAvailable_->SetLabel(
            Tr("Not available with this device.", "Nicht verfügbar bei diesem Gerät."));
    for (size_t i = 0; i < outputs_->GetPageCount(); ++i)
        outputs_->SetPageText(i, OutputTabTitle(static_cast<int>(i)));
    for (int i = 0; i < 6; ++i) {
        // Labels run On 1, Off 1, On 2 and so on: i = 3 gives "Off 2:" since 3 / 2 + 1 = 2.
        const unsigned n = static_cast<unsigned>(i / 2 + 1);
        timerLabels_[i]->SetLabel(
            wxString::Format(i % 2 == 0 ? Tr("On %u:", "Ein %u:") : Tr("Off %u:", "Aus %u:"), n));
    }
    functionLabel_->SetLabel(Tr("Function:", "Funktion:"));
    invert_->SetLabel(Tr("Invert output level", "Ausgangspegel invertieren"));
    enableGroup_->GetStaticBox()->SetLabel(
        Tr("Enable Output Signals", "Freischaltung Ausgangssignale"));
    enableFreqLabel_->SetLabel(Tr("Fixed Freq.:", "Festfrequ.:"));
    enablePulsesLabel_->SetLabel(Tr("Pulses:", "Impulse:"));
    const wxString hardWired =
        Tr("This setting is hard wired and thus unconfigurable",
           "Diese Einstellung ist festverdrahted und daher nicht konfigurierbar");
    enableFreqLabel_->SetToolTip(hardWired);
    enableFreq_->SetToolTip(hardWired);
}

void PulsePage::MovePanelInto(wxWindow* tab) {
    // Nothing to do for a missing tab or for the tab that already holds the panel.
    if (!tab || panel_->GetParent() == tab)
        return;
    // Detach only unhooks panel_ from the old tab's sizer; the panel itself lives on and is
    // reparented.
    if (wxSizer* old = panel_->GetContainingSizer())
        old->Detach(panel_);
    panel_->Reparent(tab);
    tab->GetSizer()->Add(panel_, 0, wxALL, 4);
    panel_->SetPosition(wxPoint(4, 4));
}

void PulsePage::ShowFromRecord(int output) {
    // An index outside the current outputs leaves the panel and shownOutput_ unchanged.
    if (output < 0 || output >= OutputCount())
        return;
    MovePanelInto(outputs_->GetPage(static_cast<size_t>(output)));
    const PoutInfo& info = list_.outputs[output];
    const PoutSettings& s = info.settings;
    for (int t = 0; t < 3; ++t) {
        timers_[2 * t]->ChangeValue(pulse::FormatTime(s.timers[t].on));
        timers_[2 * t + 1]->ChangeValue(pulse::FormatTime(s.timers[t].off));
    }
    // The time box shows the first on-time, which the single-shot and cyclic modes use as start or
    // cycle time; the colour is reset because OnTimeEdited may have left it red.
    time_->ChangeValue(timers_[0]->GetValue());
    time_->SetForegroundColour(*wxBLACK);
    // Both numbers are kept as text so ShowModeLayout can put whichever the mode uses into the one
    // value box.
    pulseLengthText_ = wxString::Format("%u", static_cast<unsigned>(s.pulseLength));
    timeoutText_ = wxString::Format("%u", static_cast<unsigned>(s.timeout));
    invert_->SetValue((s.flags & VLK_POUT_FLAG_INVERTED) != 0);
    // Both must be set before ShowModeLayout, which lays out by the mode and refills the choices
    // from this output's masks.
    currentMode_ = s.mode;
    shownOutput_ = output;
    ShowModeLayout();
}

void PulsePage::RefillModeChoice() {
    // Before any output is shown there is no mask to list modes from.
    if (shownOutput_ < 0)
        return;
    // Only modes this output supports are listed, so a position in the choice is not a mode
    // number; currentMode_ is selected.
    FillChoiceFromMask(
        mode_, list_.outputs[shownOutput_].supportedModes, pulse::kModeCount,
        [this](int i) { return ModeText(i); }, currentMode_);
    mode_->SetToolTip(FromUtf8(pulse::ModeMeaning(currentMode_, German())));
}

void PulsePage::ShowModeLayout() {
    const int m = currentMode_;
    const pulse::ModeFields f = pulse::FieldsOf(m);
    // The timer table and the misc fields are never shown together.
    timerPanel_->Show(f.timerTable);
    miscPanel_->Show(!f.timerTable);
    if (!f.timerTable) {
        const bool german = German();
        const auto pick = [german](const char* en, const char* de) {
            return FromUtf8(german ? de : en);
        };
        const bool hasTime = f.timeLabelEn != nullptr;
        timeLabel_->SetLabel(hasTime ? pick(f.timeLabelEn, f.timeLabelDe) : wxString());
        for (wxWindow* w : {static_cast<wxWindow*>(timeLabel_), static_cast<wxWindow*>(time_),
                            static_cast<wxWindow*>(timeUnit_)})
            w->Show(hasTime);
        const bool hasValue = f.valueLabelEn != nullptr;
        valueLabel_->SetLabel(hasValue ? pick(f.valueLabelEn, f.valueLabelDe) : wxString());
        valueUnit_->SetLabel(hasValue ? wxString(f.valueUnit) : wxString());
        for (wxWindow* w : {static_cast<wxWindow*>(valueLabel_), static_cast<wxWindow*>(value_),
                            static_cast<wxWindow*>(valueUnit_)})
            w->Show(hasValue);
        // Mode 7 uses the box for its timeout, modes 2 to 6 for the pulse length; a hidden box
        // still gets the pulse length.
        value_->ChangeValue(m == pulse::kModeDcf77 ? timeoutText_ : pulseLengthText_);
        comLabel_->SetLabel(f.comPort ? Tr("Duplicate COM Port:", "COM-Port duplizieren:")
                                      : wxString());
        comLabel_->Show(f.comPort);
        comPort_->Show(f.comPort);
        if (f.comPort && shownOutput_ >= 0) {
            const PoutInfo& info = list_.outputs[shownOutput_];
            // In COM mode the record's pulseLength holds the port number, as CollectOutput stores
            // it, and selects the port.
            FillChoiceFromMask(comPort_, info.supportedSerialPorts, kMaxComPorts, ComName,
                               info.settings.pulseLength);
        }
    }
    RefillModeChoice();
    // The visible fields changed, so the notebook is resized to them.
    FitOutputNotebook();
}

void PulsePage::FitOutputNotebook() {
    // The notebook starts with a size of its own (GTK cannot lay out a
    // notebook of no size); from then on it is as large as the mode's fields
    // need. Sizes go from the outside in, so no control is ever squeezed.
    for (wxWindow* w : {static_cast<wxWindow*>(panel_), static_cast<wxWindow*>(miscPanel_),
                        static_cast<wxWindow*>(timerPanel_)})
        w->InvalidateBestSize();
    // Drops the minimum that the constructor's size set, so the notebook can shrink to the fields.
    outputs_->SetMinSize(wxDefaultSize);
    outputs_->InvalidateBestSize();
    Layout();
    // The tab page gets its new size from GTK only later; until then the
    // panel takes the size it needs instead of being squeezed into the old one.
    panel_->SetSize(panel_->GetBestSize());
    for (wxWindow* w : {static_cast<wxWindow*>(panel_), static_cast<wxWindow*>(miscPanel_),
                        static_cast<wxWindow*>(timerPanel_)})
        w->Layout();
}

void PulsePage::CollectOutput(int output) {
    if (output < 0 || output >= OutputCount())
        return;
    PoutSettings& s = list_.outputs[output].settings;
    // The mode comes from currentMode_, not from the choice; OnModePicked collects before changing
    // it, so the fields are saved under the mode they were typed for.
    const int m = currentMode_;
    s.mode = static_cast<std::uint16_t>(m);
    if (m == pulse::kModeTimer) {
        for (int t = 0; t < 3; ++t) {
            pulse::ParseTime(Narrow(timers_[2 * t]->GetValue()), s.timers[t].on);
            pulse::ParseTime(Narrow(timers_[2 * t + 1]->GetValue()), s.timers[t].off);
        }
    }
    if (m == pulse::kModeSingleShot || m == pulse::kModeCyclic)
        pulse::ParseTime(Narrow(timers_[0]->GetValue()), s.timers[0].on);
    if (m >= pulse::kModeSingleShot && m <= 6) {
        s.pulseLength = pulse::ParseNumber(Narrow(value_->GetValue()));
        // The parsed value replaces the cached text, so "70000" is shown again as 4464 and "abc"
        // as 0.
        pulseLengthText_ = wxString::Format("%u", static_cast<unsigned>(s.pulseLength));
    }
    if (m == pulse::kModeDcf77) {
        s.timeout = pulse::ParseNumber(Narrow(value_->GetValue()));
        timeoutText_ = wxString::Format("%u", static_cast<unsigned>(s.timeout));
    }
    if (m == pulse::kModeComString) {
        // With no port chosen the stored port stays as it was.
        const int port = ChosenEntryIndex(comPort_, kMaxComPorts, ComName);
        if (port >= 0)
            s.pulseLength = static_cast<std::uint16_t>(port);
    }
    // Only the invert bit changes; the other flag bits are kept.
    if (invert_->GetValue())
        s.flags |= VLK_POUT_FLAG_INVERTED;
    else
        s.flags &= static_cast<std::uint16_t>(~VLK_POUT_FLAG_INVERTED);
}

void PulsePage::Read() {
    const DeviceState& device = Device();
    // The enable flags are read on every call, loaded or not.
    enableFlags_.Read(device, IsLoaded(), IsLabelled(), MainWindow());
    if (!IsLoaded()) {
        const int count = OutputCount();
        if (count == 0) {
            outputs_->Hide();
            ShowNotAvailable(true);
        } else {
            ShowNotAvailable(false);
            outputs_->Show();
            if (!IsLabelled())
                outputs_->ChangeSelection(0);
            PoutInfoList list{};
            const int rc = vlk_get_gps_all_pout_info(device.handle, &list, &device.receiver);
            // On failure the page returns before FinishRead and keeps the previous list_.
            if (rc != VLK_SUCCESS) {
                ReportDeviceError(MainWindow(), "getting", "programmable output settings", rc);
                return;
            }
            list_ = list;
            // A stored mode an output does not offer is shown, and saved, as
            // the first one it does offer, also for outputs never looked at:
            // the board would refuse the stored one.
            for (int i = 0; i < count; ++i) {
                PoutInfo& info = list_.outputs[i];
                const auto listed = ListedEntries(info.supportedModes, pulse::kModeCount);
                const int mode = info.settings.mode;  // packed record: no reference into it
                if (!listed.empty() &&
                    std::find(listed.begin(), listed.end(), mode) == listed.end())
                    info.settings.mode = static_cast<std::uint16_t>(listed.front());
            }
            // Tabs are added or removed until there is one per output.
            while (static_cast<int>(outputs_->GetPageCount()) < count) {
                auto* tab = new wxPanel(outputs_);
                tab->SetSizer(new wxBoxSizer(wxVERTICAL));
                const int index = static_cast<int>(outputs_->GetPageCount());
                outputs_->AddPage(tab, OutputTabTitle(index), false);
            }
            while (static_cast<int>(outputs_->GetPageCount()) > count) {
                const size_t last = outputs_->GetPageCount() - 1;
                // The panel is moved out first, or deleting its tab would destroy it with the tab.
                if (panel_->GetParent() == outputs_->GetPage(last))
                    MovePanelInto(outputs_->GetPage(0));
                outputs_->DeletePage(last);
            }
            // Editing is possible only when RunsAsRoot is true; the controls are filled either
            // way.
            for (wxWindow* w : {static_cast<wxWindow*>(mode_), static_cast<wxWindow*>(value_),
                                static_cast<wxWindow*>(time_), static_cast<wxWindow*>(comPort_),
                                static_cast<wxWindow*>(invert_)})
                w->Enable(RunsAsRoot());
            for (wxTextCtrl* t : timers_)
                t->Enable(RunsAsRoot());
            // Cleared so that no earlier, possibly out-of-range index stays marked as shown if
            // ShowFromRecord returns early.
            shownOutput_ = -1;
            ShowFromRecord(std::max(SelectedOutput(), 0));
        }
        // A fresh read has nothing to save yet.
        if (SaveButton())
            SaveButton()->Disable();
    } else if (!IsLabelled() && shownOutput_ >= 0) {
        // A language change keeps what the user typed: take it in before relabelling.
        CollectOutput(shownOutput_);
        ShowModeLayout();
    }
    // Texts and layout are applied while the page is not labelled, which covers the first read and
    // a language change.
    if (!IsLabelled()) {
        SetTexts();
        RefillModeChoice();
        LabelRefreshSave();
        FitOutputNotebook();
    }
    FinishRead(false);
}

void PulsePage::Write() {
    const DeviceState& device = Device();
    // Edits of the shown output exist only in the controls until collected; the other outputs were
    // collected when their tabs were left.
    CollectOutput(SelectedOutput());
    // Each output is written by its index; the first failure is reported and later outputs are not
    // sent, while enableFlags_ and PageSaved still run.
    for (int i = 0; i < OutputCount(); ++i) {
        PoutSettingsIdx record{};
        record.index = static_cast<std::uint16_t>(i);
        record.settings = list_.outputs[i].settings;
        const int rc = vlk_set_gps_pout_settings_idx(device.handle, &record);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(MainWindow(), "writing", "programmable output settings", rc);
            break;
        }
    }
    enableFlags_.Write(device, MainWindow());
    PageSaved();
}

void PulsePage::OnModePicked() {
    if (!IsLoaded() || shownOutput_ < 0)
        return;
    // Refilling the choice in ShowModeLayout resets its selection, so the picked position is kept
    // to restore it.
    const int picked = mode_->GetSelection();
    // Saves the fields under the old mode before currentMode_ changes.
    CollectOutput(shownOutput_);
    // The mode number is found from the chosen text, since positions skip unsupported modes: with
    // modes 0, 2 and 3 offered, position 1 is mode 2.
    const int mode = EntryIndexOf(mode_->GetStringSelection(), pulse::kModeCount,
                                  [this](int i) { return ModeText(i); });
    if (mode >= 0)
        currentMode_ = mode;
    ShowModeLayout();
    if (picked >= 0 && picked < static_cast<int>(mode_->GetCount()))
        mode_->SetSelection(picked);
    MarkPageChanged();
}

void PulsePage::OnTimeEdited() {
    if (!IsLoaded())
        return;
    timers_[0]->ChangeValue(time_->GetValue());
    // Only a cycle time must split a day; in other modes the text stays black.
    if (currentMode_ == pulse::kModeCyclic) {
        const bool red = pulse::CycleTimeInvalid(Narrow(time_->GetValue()));
        time_->SetForegroundColour(red ? *wxRED : *wxBLACK);
        // Refresh makes the new colour appear at once.
        time_->Refresh();
    }
    MarkPageChanged();
}

void PulsePage::OnEdit() {
    // Events that fire before the page is loaded, while it is being filled, do not mark it
    // changed.
    if (IsLoaded())
        MarkPageChanged();
}
