// The pulse outputs page on simulated boards: tabs per output, the fields of
// each mode, the cycle-time check, values kept across mode switches, the
// not-available state and the records written on Save.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include "lang/language.h"
#include "output_pages_support.h"
#include "pages/pulse_page.h"
#include "window_ids.h"

namespace guitest {
namespace {

// Four outputs with different modes; only two timer pairs are given, so the third stays 00:00:00,
// and output 4 stores Cyclic Pulse while offering just Idle and Pulse Per Min.
const char* const kOutputs = R"(
  "pulseOutputs": [
    {"mode": "Pulse Per Second", "pulseLength": 20, "timeout": 15},
    {"mode": "Timer", "timers": [{"on": "07:30:10", "off": "18:00:00"}, {"on": "20:00:00", "off": "21:00:00"}]},
    {"mode": "COM Time String", "comPort": "COM2", "comPorts": ["COM1", "COM2"], "inverted": true},
    {"mode": "Cyclic Pulse", "modes": ["Idle", "Pulse Per Min"]}
  ],
  "enableFlags": {"pulses": "always"})";

class PulseTest : public OutputPageTest {
  protected:
    PulsePage& Open(const std::string& extra) {
        // Show builds the page on the pulses tab from one GPS board with the given extra text.
        return Show<PulsePage>(ids::kPagePulses, {GpsBoard(extra)});
    }
    static void SelectOutput(PulsePage& page, int output) {
        // Flush lets the page move its shared output panel into the selected tab before the test
        // checks it.
        page.OutputNotebook()->SetSelection(static_cast<size_t>(output));
        Flush();
    }
    static bool Shown(wxWindow* w) { return w->IsShown(); }
};

TEST_F(PulseTest, EachModeShowsItsFields) {
    PulsePage& page = Open(kOutputs);
    ASSERT_EQ(page.OutputNotebook()->GetPageCount(), 4u);
    EXPECT_EQ(page.OutputNotebook()->GetPageText(2), "Out 3");
    EXPECT_EQ(page.NotAvailableLabel(), nullptr);

    // Output 1: pulse per second.
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), "Pulse Per Second");
    // Output 1 lists 15 modes while output 4 lists two, so each output gets its own mode list.
    EXPECT_EQ(page.ModeChoice()->GetCount(), 15u);
    EXPECT_FALSE(Shown(page.TimerPanel()));
    EXPECT_EQ(page.ValueLabel()->GetLabel(), "Pulse length:");
    EXPECT_EQ(page.ValueText()->GetValue(), "20");
    EXPECT_EQ(page.ValueUnit()->GetLabel(), "x 10 ms");
    EXPECT_FALSE(Shown(page.TimeText()));
    EXPECT_FALSE(Shown(page.ComPortChoice()));

    SelectOutput(page, 1);
    // One output panel is shared by all tabs and is reparented into whichever tab is selected.
    EXPECT_EQ(page.OutputPanel()->GetParent(), page.OutputNotebook()->GetPage(1));
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), "Timer");
    EXPECT_TRUE(Shown(page.TimerPanel()));
    // Six fields hold three on/off pairs in order; the unused third pair reads 00:00:00.
    const wxString times[6] = {"07:30:10", "18:00:00", "20:00:00",
                               "21:00:00", "00:00:00", "00:00:00"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page.TimerText(i)->GetValue(), times[i]) << i;

    SelectOutput(page, 2);
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), "COM Time String");
    EXPECT_TRUE(Shown(page.ComPortChoice()));
    EXPECT_FALSE(Shown(page.ValueText()));
    EXPECT_EQ(Entries(page.ComPortChoice()), (std::vector<wxString>{"COM1", "COM2"}));
    EXPECT_EQ(page.ComPortChoice()->GetStringSelection(), "COM2");
    EXPECT_TRUE(page.InvertBox()->GetValue());

    // A stored mode the output does not offer: its first supported mode.
    SelectOutput(page, 3);
    EXPECT_EQ(Entries(page.ModeChoice()), (std::vector<wxString>{"Idle", "Pulse Per Min"}));
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), "Idle");
    EXPECT_FALSE(Shown(page.ValueText()));
    EXPECT_FALSE(page.SaveButton()->IsEnabled()) << "changing tabs is no edit";
}

TEST_F(PulseTest, CycleTimeColourWhileTyping) {
    PulsePage& page = Open(kOutputs);
    // Pick selects an entry by its text and fails when the choice has no such entry.
    ASSERT_TRUE(Pick(page.ModeChoice(), "Cyclic Pulse"));
    EXPECT_EQ(page.TimeLabel()->GetLabel(), "Cycle time:");
    EXPECT_TRUE(Shown(page.TimeText()));
    Type(page.TimeText(), "00:00:07");
    // 00:00:07 is refused as a cycle time and shown red, 00:01:00 is accepted and shown black.
    EXPECT_EQ(page.TimeText()->GetForegroundColour(), *wxRED);
    Type(page.TimeText(), "00:01:00");
    EXPECT_EQ(page.TimeText()->GetForegroundColour(), *wxBLACK);
    EXPECT_EQ(page.TimerText(0)->GetValue(), "00:01:00") << "the first on time follows";

    ASSERT_TRUE(Pick(page.ModeChoice(), "Single Shot"));
    EXPECT_EQ(page.TimeLabel()->GetLabel(), "Start time:");
    Type(page.TimeText(), "00:00:07");
    // The same text is black for Single Shot, so the colour check applies only to cycle times.
    EXPECT_EQ(page.TimeText()->GetForegroundColour(), *wxBLACK);
}

TEST_F(PulseTest, PulseLengthAndTimeoutKeptAcrossModeSwitches) {
    PulsePage& page = Open(kOutputs);
    // Pulse length and timeout share ValueText; each mode's value is kept separately and restored
    // when its mode comes back.
    ASSERT_TRUE(Pick(page.ModeChoice(), "DCF77 Marks"));
    EXPECT_EQ(page.ValueLabel()->GetLabel(), "Timeout:");
    EXPECT_EQ(page.ValueUnit()->GetLabel(), "[min]");
    EXPECT_EQ(page.ValueText()->GetValue(), "15");
    Type(page.ValueText(), "30");
    ASSERT_TRUE(Pick(page.ModeChoice(), "Pulse Per Second"));
    EXPECT_EQ(page.ValueLabel()->GetLabel(), "Pulse length:");
    EXPECT_EQ(page.ValueText()->GetValue(), "20");
    ASSERT_TRUE(Pick(page.ModeChoice(), "DCF77 Marks"));
    EXPECT_EQ(page.ValueText()->GetValue(), "30") << "the typed timeout";
    ClickButton(page.SaveButton());
    const PoutSettingsIdx first =
        As<PoutSettingsIdx>(Written("vlk_set_gps_pout_settings_idx").at(0));
    // The write carries the typed timeout and the untouched pulse length, so both values are saved
    // whatever the mode.
    EXPECT_EQ(first.settings.mode, 7);
    EXPECT_EQ(first.settings.timeout, 30);
    EXPECT_EQ(first.settings.pulseLength, 20);
}

TEST_F(PulseTest, TwoOutputsEditedAreWrittenInOrderThenTheFlags) {
    PulsePage& page = Open(kOutputs);
    Type(page.ValueText(), "35");
    SelectOutput(page, 1);
    // "7:45" sets hour and minute only, so the second stays 10 from the stored 07:30:10.
    Type(page.TimerText(0), "7:45");
    Type(page.TimerText(5), "23:59:59");
    SelectOutput(page, 2);
    ASSERT_TRUE(Pick(page.ComPortChoice(), "COM1"));
    page.InvertBox()->SetValue(false);
    // SetValue emits no event, so the checkbox event is processed by hand to record the invert
    // change.
    wxCommandEvent toggled(wxEVT_CHECKBOX, page.InvertBox()->GetId());
    toggled.SetEventObject(page.InvertBox());
    page.InvertBox()->ProcessWindowEvent(toggled);
    ASSERT_TRUE(Pick(page.PulsesEnableChoice(), "after sync"));
    ClickButton(page.SaveButton());

    std::vector<std::string> ops;
    // Only calls with a payload are writes, so reads between them are left out of the order.
    for (const vlksim::CallRecord& call : vlksim::CallLog()) {
        if (!call.written.empty())
            ops.push_back(call.op);
    }
    const std::string pout = "vlk_set_gps_pout_settings_idx";
    // All four outputs are written in index order, including unedited ones, and the enable flags
    // come last.
    EXPECT_EQ(ops, (std::vector<std::string>{pout, pout, pout, pout, "vlk_set_gps_enable_flags"}));
    const auto outs = Written(pout);
    ASSERT_EQ(outs.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(As<PoutSettingsIdx>(outs[i]).index, i);
    EXPECT_EQ(As<PoutSettingsIdx>(outs[0]).settings.pulseLength, 35);
    const PoutSettings timer = As<PoutSettingsIdx>(outs[1]).settings;
    EXPECT_EQ(timer.timers[0].on.hour, 7);
    EXPECT_EQ(timer.timers[0].on.minute, 45);
    EXPECT_EQ(timer.timers[0].on.second, 10) << "the second was not typed";
    EXPECT_EQ(timer.timers[2].off.hour, 23);
    const PoutSettings com = As<PoutSettingsIdx>(outs[2]).settings;
    EXPECT_EQ(com.mode, 12);
    // COM1, the first port, is written as 0 in pulseLength.
    EXPECT_EQ(com.pulseLength, 0) << "COM1";
    EXPECT_EQ(com.flags & VLK_POUT_FLAG_INVERTED, 0);
    // Output 4 is saved with the Idle mode it showed, not its stored Cyclic Pulse.
    EXPECT_EQ(As<PoutSettingsIdx>(outs[3]).settings.mode, 0) << "the mode shown is the mode saved";
    const auto flags = As<EnableFlags>(Written("vlk_set_gps_enable_flags").at(0));
    EXPECT_EQ(flags.pulses, 0);
    EXPECT_EQ(flags.freq, 7);
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(PulseTest, ABoardWithoutOutputsMakesNoOutputCall) {
    // An empty list shows the not-available label instead of the notebook, while the enable flags
    // can still be saved.
    PulsePage& page = Open(R"("pulseOutputs": [])");
    ASSERT_NE(page.NotAvailableLabel(), nullptr);
    EXPECT_TRUE(Shown(page.NotAvailableLabel()));
    EXPECT_EQ(page.NotAvailableLabel()->GetLabel(), "Not available with this device.");
    EXPECT_FALSE(Shown(page.OutputNotebook()));
    ASSERT_TRUE(Pick(page.PulsesEnableChoice(), "always"));
    ClickButton(page.SaveButton());
    EXPECT_EQ(CallCount("vlk_get_gps_all_pout_info") + CallCount("vlk_set_gps_pout"), 0);
    EXPECT_EQ(Written("vlk_set_gps_enable_flags").size(), 1u);
}

TEST_F(PulseTest, AFailedOutputStopsTheLaterOnes) {
    PulsePage& page = Open(kOutputs);
    SelectOutput(page, 1);
    // Output 2 is refused; output 1 is already written, later outputs are skipped, but the flags
    // are still written and Save is turned off.
    Type(page.TimerText(1), "25:00:00");  // no time of day: the board refuses it
    modal().AnswerMessage(wxOK);
    ClickButton(page.SaveButton());
    EXPECT_EQ(
        Errors(),
        (std::vector<wxString>{"Error writing programmable output settings, code:0xFFFFFFFB"}));
    EXPECT_EQ(Written("vlk_set_gps_pout_settings_idx").size(), 2u);
    EXPECT_EQ(Written("vlk_set_gps_enable_flags").size(), 1u);
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
}

TEST_F(PulseTest, GermanTextsKeepTheEdits) {
    PulsePage& page = Open(kOutputs);
    Type(page.ValueText(), "44");
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    // The language change retranslates choices, labels and tab texts while the typed value is
    // kept.
    EXPECT_EQ(page.ModeChoice()->GetStringSelection(), wxString::FromUTF8("Sekündlicher Impuls"));
    EXPECT_EQ(page.ValueLabel()->GetLabel(), wxString::FromUTF8("Impulslänge:"));
    EXPECT_EQ(page.ValueText()->GetValue(), "44");
    EXPECT_EQ(page.OutputNotebook()->GetPageText(0), "Ausg. 1");
    EXPECT_EQ(page.PulsesEnableChoice()->GetStringSelection(), "immer");
    EXPECT_EQ(page.FreqEnableChoice()->GetStringSelection(), "immer");
}

}  // namespace
}  // namespace guitest
