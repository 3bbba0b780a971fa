/*
 * Builds a page with one radio button and one description per time zone code, shows the code read
 * from the board, and writes the index of the checked button back. Read asks the board through
 * vlk_get_tzcode only while the page is not loaded. It keeps the answer in lastCode_, checks the
 * matching button, and enables the buttons only when RunsAsRoot holds. SetTexts fills every label
 * in the current language from kCodes and derives the red unknown-code note from lastCode_, so it
 * has to run after each change of lastCode_. Write sends the first checked index and, on success,
 * updates lastCode_ and the note.
 */
#include "pages/tzcode_page.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "ui/text.h"
#include "window_ids.h"

namespace {

const char* const kObject = "time zone code parameter";

struct CodeTexts {
    const char* button[2];
    const char* label[2];
};

// The position in this table is the code itself: entry 0 is sent to the board as 0, entry 3 as 3.
// Each pair gives the English text first and the German second, in the order Tr takes them.
const CodeTexts kCodes[TzcodePage::kCodeCount] = {
    {{"CET/CEST", "MEZ/MESZ"},
     {"Central European Time or Summer Time, as broadcasted by DCF77",
      "Mitteleuropäische Zeit oder Sommerzeit, wie von DCF77 gesendet"}},
    {{"always CET", "immer MEZ"},
     {"always CET (UTC+1h), daylight saving suppressed",
      "immer MEZ (UTC+1h), Sommerzeit wird unterdrückt"}},
    {{"UTC", "UTC"}, {"always UTC", "immer UTC"}},
    {{"EET/EEST", "OEZ/OESZ"},
     {"East European Time, CET/CEST + 1h", "Osteuropäische Zeit, MEZ/MESZ + 1h"}},
};

}  // namespace

TzcodePage::TzcodePage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    auto* grid = new wxFlexGridSizer(2, 8, 16);
    for (int code = 0; code < kCodeCount; ++code) {
        const wxString name = wxString::Format("TzcodeRadioButton%d", code + 1);
        // Button ids run on from ids::kTzcodeRadio1, so code n has id kTzcodeRadio1 + n.
        // wxRB_GROUP on the first button starts the group that makes the buttons exclude each
        // other. The window names only stand as labels until SetTexts replaces them.
        buttons_[code] =
            new wxRadioButton(this, ids::kTzcodeRadio1 + code, name, wxDefaultPosition,
                              wxDefaultSize, code == 0 ? wxRB_GROUP : 0, wxDefaultValidator, name);
        const wxString labelName = wxString::Format("TzcodeLabel%d", code + 1);
        labels_[code] = new wxStaticText(this, wxID_ANY, labelName, wxDefaultPosition,
                                         wxDefaultSize, 0, labelName);
        grid->Add(buttons_[code], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(labels_[code], 0, wxALIGN_CENTER_VERTICAL);
        // A click only flags the page as changed; nothing reaches the board until Write.
        buttons_[code]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { MarkPageChanged(); });
    }
    // A code the page has no button for is named instead of pretending a
    // button's code is set.
    unknown_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                "TzcodeUnknownLabel");
    unknown_->SetForegroundColour(*wxRED);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 10);
    sizer->Add(unknown_, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateRefreshSave(ids::kTimezoneCodeRefresh, ids::kTimezoneCodeSave));
    SetSizer(sizer);
}

void TzcodePage::SetTexts() {
    for (int code = 0; code < kCodeCount; ++code) {
        buttons_[code]->SetLabel(Tr(kCodes[code].button[0], kCodes[code].button[1]));
        labels_[code]->SetLabel(Tr(kCodes[code].label[0], kCodes[code].label[1]));
    }
    // lastCode_ starts at -1, so before any successful read the note stays empty; only a reported
    // code of kCodeCount or more fills it, e.g. 7 gives a note naming code 7.
    if (lastCode_ >= kCodeCount)
        unknown_->SetLabel(wxString::Format(
            Tr("The board reports time zone code %d, which this program does not know.",
               "Die Funkuhr meldet den Zeitzonen-Code %d, den dieses Programm nicht kennt."),
            lastCode_));
    else
        unknown_->SetLabel("");
}

void TzcodePage::ShowCode(int code) {
    // Checking a button of the group unchecks the others, so a known code needs nothing more.
    if (code < kCodeCount) {
        buttons_[code]->SetValue(true);
        return;
    }
    // GTK always keeps one button of a group checked; with an unknown code the
    // label below says so, and Save writes whichever button the user picks.
    for (wxRadioButton* button : buttons_)
        button->SetValue(false);
}

void TzcodePage::Read() {
    const bool labelled = IsLabelled();
    if (!IsLoaded()) {
        std::uint8_t code = 0;
        // A failed read leaves lastCode_ and the buttons as they were, but still labels a page
        // that had no texts, so the error shows over a readable page.
        const int rc = vlk_get_tzcode(Device().handle, &code);
        if (rc != VLK_SUCCESS) {
            if (!labelled)
                SetTexts();
            ReportDeviceError(MainWindow(), "getting", kObject, rc);
            return;
        }
        lastCode_ = code;
        ShowCode(code);
        for (int i = 0; i < kCodeCount; ++i) {
            buttons_[i]->Enable(RunsAsRoot());
            labels_[i]->Enable(RunsAsRoot());
        }
        // Save starts disabled because the buttons now match the board.
        SaveButton()->Disable();
        SetTexts();
    }
    if (!labelled) {
        SetTexts();
        LabelRefreshSave();
    }
    FinishRead(false);
    // Layout is needed because the note may have grown from nothing or shrunk to nothing.
    Layout();
}

void TzcodePage::Write() {
    int code = -1;
    // Stops at the first checked button; code stays -1 when ShowCode cleared them all for an
    // unknown code and the user picked none.
    for (int i = 0; i < kCodeCount && code < 0; ++i) {
        if (buttons_[i]->GetValue())
            code = i;
    }
    if (code < 0)
        return;  // an unknown code shown and no button picked: nothing to write
    const std::uint8_t value = static_cast<std::uint8_t>(code);
    const int rc = vlk_set_tzcode(Device().handle, &value);
    if (rc != VLK_SUCCESS) {
        ReportDeviceError(MainWindow(), "setting", kObject, rc);
        return;
    }
    // lastCode_ is updated before SetTexts so that the unknown-code note disappears once a known
    // code has been written.
    lastCode_ = code;
    SetTexts();
    PageSaved();
}
