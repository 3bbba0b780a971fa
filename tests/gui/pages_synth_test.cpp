// The synthesizer page on simulated GPS boards: digits, range and sign, the
// validity colours, the live state, and the records written on Save.
#include <wx/button.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "device/runs_as_root.h"
#include "lang/language.h"
#include "output_pages_support.h"
#include "pages/page_framework.h"
#include "pages/synth_page.h"
#include "window_ids.h"

namespace guitest {
namespace {

class SynthTest : public OutputPageTest {
  protected:
    // Shows the synthesizer page for one GPS board built from the given fragment.
    SynthPage& Open(const std::string& extra) {
        return Show<SynthPage>(ids::kPageSynth, {GpsBoard(extra)});
    }
    // Reads the four digit spins from left to right, so 1234 comes back as {1, 2, 3, 4}.
    static std::vector<int> Digits(const std::array<wxSpinCtrl*, 4>& spins) {
        std::vector<int> out;
        for (wxSpinCtrl* s : spins)
            out.push_back(s->GetValue());
        return out;
    }
    static void SetDigits(const std::array<wxSpinCtrl*, 4>& spins, int value) {
        // Splits a value into four decimal digits, most significant first: 999 gives {0, 9, 9, 9}
        // and 3601 gives {3, 6, 0, 1}.
        const int digits[4] = {value / 1000, value / 100 % 10, value / 10 % 10, value % 10};
        for (int i = 0; i < 4; ++i)
            Spin(spins[i], digits[i]);
    }
    // Sets the spin button and then sends the wxEVT_SPIN event the page handles, since
    // wxSpinButton::SetValue raises no event by itself.
    static void Press(wxSpinButton* button, int value) {
        button->SetValue(value);
        wxSpinEvent event(wxEVT_SPIN, button->GetId());
        event.SetEventObject(button);
        event.SetPosition(value);
        button->ProcessWindowEvent(event);
    }
    // The tests read validity from the foreground colour: red for a value out of range, black for
    // an accepted one.
    static bool Red(wxWindow* w) { return w->GetForegroundColour() == *wxRED; }
    static bool Black(wxWindow* w) { return w->GetForegroundColour() == *wxBLACK; }
};

TEST_F(SynthTest, RecordShownAndWrittenBackUnchanged) {
    // Range 1 with freq 1234 shows as 1.234 kHz; phase -900 shows as digits 0900 under a minus
    // sign, which is 090.0 degrees in tenths.
    SynthPage& page = Open(R"("synth": {"freq": 1234, "range": 1, "phase": -900})");
    EXPECT_EQ(Digits(page.FrequencyDigits()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(page.FrequencyDecimals(), 3) << "1.234";
    EXPECT_EQ(page.UnitText()->GetValue(), "kHz");
    EXPECT_EQ(Digits(page.PhaseDigits()), (std::vector<int>{0, 9, 0, 0})) << "090.0";
    EXPECT_EQ(page.SignText()->GetValue(), "- ");
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.StateText()->GetLabel(), "synchronized");

    // An edit taken back, so that Save is offered.
    Spin(page.FrequencyDigits()[3], 5);
    EXPECT_EQ(page.StateText()->GetLabel(), "(unsaved changes)");
    EXPECT_EQ(page.StateText()->GetForegroundColour(), *wxRED);
    Spin(page.FrequencyDigits()[3], 4);
    ASSERT_TRUE(page.SaveButton()->IsEnabled());
    ClickButton(page.SaveButton());

    const auto synth = Written("vlk_set_synth");
    ASSERT_EQ(synth.size(), 1u);
    const SynthRecord r = As<SynthRecord>(synth[0]);
    EXPECT_EQ(r.freq, 1234);
    EXPECT_EQ(r.range, 1);
    EXPECT_EQ(r.phase, -900);
    EXPECT_EQ(Written("vlk_set_gps_enable_flags").size(), 1u) << "the enable flags follow";
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.StateText()->GetLabel(), "synchronized") << "the state is read again";
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(SynthTest, ValidityColoursAtTheBoundaries) {
    // Range 4 shows 1000 as MHz with every part black.
    SynthPage& page = Open(R"("synth": {"freq": 1000, "range": 4, "phase": 0})");
    const std::vector<wxWindow*> freq = {page.FrequencyDigits()[0], page.FrequencyDigits()[3],
                                         page.FrequencyPoint(), page.UnitText()};
    for (wxWindow* w : freq)
        EXPECT_TRUE(Black(w)) << w->GetName();
    EXPECT_EQ(page.UnitText()->GetValue(), "MHz");

    Press(page.RangeButton(), 5);  // 10.00 MHz
    // The range moves the decimal point: two decimals here, against three for range 1.
    EXPECT_EQ(page.FrequencyDecimals(), 2);
    for (wxWindow* w : freq)
        EXPECT_TRUE(Red(w)) << w->GetName();
    // Dropping the digits to 999 brings the value back below the limit, and every part turns black
    // again.
    SetDigits(page.FrequencyDigits(), 999);  // 9.99 MHz
    for (wxWindow* w : freq)
        EXPECT_TRUE(Black(w)) << w->GetName();

    const std::vector<wxWindow*> phase = {page.PhaseDigits()[0], page.PhaseDigits()[3],
                                          page.PhasePoint(), page.SignText()};
    // Phase is in tenths of a degree: 3600 (360.0) is still black, while 3601 turns every phase
    // part red.
    SetDigits(page.PhaseDigits(), 3600);
    for (wxWindow* w : phase)
        EXPECT_TRUE(Black(w)) << w->GetName();
    SetDigits(page.PhaseDigits(), 3601);
    for (wxWindow* w : phase)
        EXPECT_TRUE(Red(w)) << w->GetName();
    // Pressing the sign button to 1 shows a minus.
    Press(page.SignButton(), 1);
    EXPECT_EQ(page.SignText()->GetValue(), "- ");

    // 360.1 degrees is written modulo a full turn.
    ClickButton(page.SaveButton());
    const auto synth = Written("vlk_set_synth");
    ASSERT_EQ(synth.size(), 1u);
    // -3601 reduced by a full turn of 3600 gives -1, and it is written even though the fields were
    // red; freq 999 and range 5 are what the digits and the button show.
    EXPECT_EQ(As<SynthRecord>(synth[0]).phase, -1);
    EXPECT_EQ(As<SynthRecord>(synth[0]).freq, 999);
    EXPECT_EQ(As<SynthRecord>(synth[0]).range, 5);
}

TEST_F(SynthTest, TenMegahertzIsWrittenAsEnteredAndTheBoardsRefusalReported) {
    SynthPage& page = Open(R"("synth": {"freq": 1000, "range": 4, "phase": 0})");
    // Range 5 with digits 1000 is the 10.00 MHz value flagged red above; Save still writes it, and
    // the simulator rejects it.
    Press(page.RangeButton(), 5);
    modal().AnswerMessage(wxOK);
    ClickButton(page.SaveButton());
    ASSERT_EQ(Written("vlk_set_synth").size(), 1u);
    EXPECT_EQ(As<SynthRecord>(Written("vlk_set_synth")[0]).range, 5);
    EXPECT_EQ(Errors(),
              (std::vector<wxString>{"Error setting synthesizer config, code:0xFFFFFFFB"}));
    EXPECT_EQ(Written("vlk_set_gps_enable_flags").size(), 1u) << "the flags are still written";
}

TEST_F(SynthTest, StateFollowsTheBoardOnTheTick) {
    SynthPage& page =
        Open(R"("status": 0, "lastSyncAgeSec": 60, "synth": {"freq": 5000, "range": 4})");
    // Status 0 with the last sync 60 s ago shows as drifting, in cyan.
    EXPECT_EQ(page.StateText()->GetLabel(), "drifting (phase ign.)");
    EXPECT_EQ(page.StateText()->GetForegroundColour(), *wxCYAN);
    // The user picks "after sync" for a receiver out of sync: the output is switched off.
    ASSERT_TRUE(Pick(page.EnableChoice(), "after sync"));
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    ClickButton(page.SaveButton());
    const auto flags = Written("vlk_set_gps_enable_flags");
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(As<EnableFlags>(flags[0]).synth, 0);
    // The state is read again after saving and shows disabled in grey, since the synthesizer flag
    // written is 0.
    EXPECT_EQ(page.StateText()->GetLabel(), "disabled");
    EXPECT_EQ(page.StateText()->GetForegroundColour(), wxColour("GREY"));

    // The board comes back in sync: the tick shows it.
    std::string error;
    ASSERT_TRUE(vlksim::LoadScenarioJson(
        Scenario({GpsBoard(R"("synth": {"freq": 5000, "range": 4})")}), &error));
    // While the capture page reads in the background the tick runs at 100 ms
    // and rereads the page on display on every ninth tick.
    Tick(PageFramework::kFastTicksPerRead);
    EXPECT_EQ(page.StateText()->GetLabel(), "synchronized (phase ign.)");
    EXPECT_EQ(page.StateText()->GetForegroundColour(), *wxGREEN);

    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    // Only the wording changes: the state read from the board is the same.
    EXPECT_EQ(page.StateText()->GetLabel(), "synchron (Phase ign.)");
    EXPECT_EQ(page.EnableChoice()->GetStringSelection(), "nach Sync");
}

TEST_F(SynthTest, ReadOnlyWithoutRootRights) {
    // Without root rights every edit control is disabled, and a Spin driven directly by the test
    // still does not enable Save.
    SetRunsAsRoot(false);
    SynthPage& page = Open("");
    EXPECT_FALSE(page.FrequencyDigits()[0]->IsEnabled());
    EXPECT_FALSE(page.EnableChoice()->IsEnabled());
    Spin(page.FrequencyDigits()[0], 7);
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.StateText()->GetLabel(), "synchronized");
}

TEST_F(SynthTest, FailedReadsAreReportedAndTriedAgain) {
    // The first vlk_get_synth fails with a timeout; the dialog's answer is queued before Open,
    // because the read happens while the page opens.
    vlksim::InjectFailure("vlk_get_synth", VLK_ERR_TIMEOUT, 1);
    modal().AnswerMessage(wxOK);
    SynthPage& page = Open(R"("synth": {"freq": 4321, "range": 2})");
    EXPECT_EQ(Errors(),
              (std::vector<wxString>{"Error getting synthesizer config, code:0xFFFFFFFA"}));
    EXPECT_FALSE(page.IsLoaded());
    // A tick does not retry the failed read; only Refresh does, after which the digits show 4321.
    Tick();
    EXPECT_FALSE(page.IsLoaded()) << "not live until read";
    ClickButton(page.RefreshButton());
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(Digits(page.FrequencyDigits()), (std::vector<int>{4, 3, 2, 1}));
}

}  // namespace
}  // namespace guitest
