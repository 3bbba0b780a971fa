// The time zone and daylight-saving page on simulated GPS receivers: what it
// shows, what it writes to the board (from the call log) and when it refuses.
#include <vlksim_control.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>

#include "device/runs_as_root.h"
#include "device_fixture.h"
#include "lang/language.h"
#include "pages/timezone_page.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

namespace guitest {
namespace {

std::string Gps(const std::string& extra = "") {
    // Builds a GPS board object as JSON; extra must begin with a comma, because it is placed after
    // the serial field and before the closing brace.
    return R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711")" + extra + "}";
}

class TimezoneTest : public DeviceTest {
  protected:
    // Each test pins the simulator clock, so date-dependent values repeat from run to run.
    void SetUp() override {
        DeviceTest::SetUp();
        vlksim::SetStateFile("");
        vlksim::PinClock(1783674010000000);  // 2026-07-10 09:00:10 UTC
    }

    // Starts the board and clears the call log, then switches to the zone tab, so the log holds
    // only the calls made while the page opens.
    TimezonePage& Open(const std::string& board = Gps()) {
        Start(Scenario({board}));
        vlksim::ClearCallLog();
        EXPECT_TRUE(ClickTab(ids::kPageTimezone));
        auto* page = dynamic_cast<TimezonePage*>(notebook().GetCurrentPage());
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Operations of the time zone page in the call log, in order.
    std::vector<std::string> ZoneCalls() {
        std::vector<std::string> ops;
        for (const auto& call : vlksim::CallLog()) {
            // Matching by substring catches both the get and set calls of the zone and time-scale
            // operations and ignores all other traffic.
            if (call.op.find("tzdl") != std::string::npos ||
                call.op.find("time_scale") != std::string::npos)
                ops.push_back(call.op);
        }
        return ops;
    }

    // The last time zone record written, or false.
    bool WrittenTzdl(TzdlRecord& record) {
        bool found = false;
        for (const auto& call : vlksim::CallLog()) {
            // Only calls whose written bytes have exactly the record's size are copied; a later
            // match overwrites an earlier one, so the last write wins.
            if (call.op == "vlk_set_gps_tzdl" && call.written.size() == sizeof record) {
                std::memcpy(&record, call.written.data(), sizeof record);
                found = true;
            }
        }
        return found;
    }

    // Sets the radio box and sends wxEVT_RADIOBOX by hand, since SetSelection alone does not
    // notify the page.
    void PickScale(TimezonePage& page, int scale) {
        page.ScaleBox()->SetSelection(scale);
        wxCommandEvent event(wxEVT_RADIOBOX, page.ScaleBox()->GetId());
        event.SetEventObject(page.ScaleBox());
        event.SetInt(scale);
        page.ScaleBox()->ProcessWindowEvent(event);
    }

    // wxTextCtrl::SetValue emits a text-changed event, and that is what marks the page as edited
    // in these tests.
    void Type(wxTextCtrl* text, const char* value) { text->SetValue(value); }

    // Sets the spin's value and then dispatches wxEVT_SPINCTRL with the new position, as a user
    // change would.
    void Spin(wxSpinCtrl* spin, int value) {
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(value);
        spin->ProcessWindowEvent(event);
    }

    // SetValue on a radio button sends no event, so the click event is built by hand with the
    // checked state in its int.
    void Choose(wxRadioButton* button) {
        button->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
        event.SetEventObject(button);
        event.SetInt(1);
        button->ProcessWindowEvent(event);
    }
};

TEST_F(TimezoneTest, ReadsTheScaleThenTheZoneAndShowsTheRecord) {
    TimezonePage& page = Open(Gps(R"(, "timeScale": {"current": 0, "supported": 1})"));
    // On opening, the time scale is read before the zone record.
    EXPECT_EQ(ZoneCalls(),
              (std::vector<std::string>{"vlk_get_time_scale_info", "vlk_get_gps_tzdl"}));
    EXPECT_EQ(page.ScaleBox()->GetString(0), "UTC/local    ");
    // With this timeScale, GPS and TAI are listed as N/A.
    EXPECT_EQ(page.ScaleBox()->GetString(1), "GPS (N/A)");
    EXPECT_EQ(page.ScaleBox()->GetString(2), "TAI (N/A)");
    EXPECT_EQ(page.ScaleBox()->GetSelection(), 0);
    EXPECT_EQ(page.NameNoDst()->GetValue(), "CET") << "without the board's padding";
    EXPECT_EQ(page.NameDst()->GetValue(), "CEST");
    EXPECT_EQ(page.StandardOffset()->GetValue(), "01:00");
    EXPECT_EQ(page.DstOffset()->GetValue(), "02:00") << "the whole offset during DST";
    EXPECT_TRUE(page.CalculatedButton()->GetValue());
    EXPECT_EQ(page.BeginRow().monthName->GetStringSelection(), "March");
    EXPECT_EQ(page.EndRow().monthName->GetStringSelection(), "October");
    EXPECT_EQ(page.EndRow().weekday->GetStringSelection(), "Sunday");
    EXPECT_EQ(page.BeginRow().time->GetValue(), "02:00");
    EXPECT_EQ(page.EndRow().time->GetValue(), "03:00");
    // The end year 2007 is held even in the calculated form, where the year spin is hidden.
    EXPECT_EQ(page.EndRow().year->GetValue(), 2007);
    // The calculated form: rule controls shown, fixed-date spins hidden.
    EXPECT_TRUE(page.BeginRow().weekday->IsShown());
    EXPECT_TRUE(page.BeginRow().monthName->IsShown());
    EXPECT_FALSE(page.BeginRow().month->IsShown());
    EXPECT_FALSE(page.BeginRow().year->IsShown());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Refresh");
    EXPECT_TRUE(modal().Records().empty());
}

TEST_F(TimezoneTest, AnUnsupportedScaleIsRefusedAndNothingIsWritten) {
    TimezonePage& page = Open(Gps(R"(, "timeScale": {"current": 0, "supported": 1})"));
    modal().AnswerMessage(wxOK);  // the warning about the discontinuity
    // Picking TAI first shows the warning; it then enables Save and disables the zone fields,
    // while the presets stay usable.
    PickScale(page, VLK_TSCALE_TAI);
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_TRUE(modal().Records()[0].text.StartsWith("If the time scale changes"));
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
    EXPECT_FALSE(page.NameNoDst()->IsEnabled()) << "the zone applies to UTC/local only";
    EXPECT_TRUE(page.PresetCetButton()->IsEnabled());
    // The log is cleared, so the check below sees only what Save called.
    vlksim::ClearCallLog();
    modal().AnswerMessage(wxOK);
    ClickButton(page.SaveButton());
    // Save refuses the unsupported scale with a second dialog before any board call, so nothing is
    // written and the page stays changed.
    ASSERT_EQ(modal().Records().size(), 2u);
    EXPECT_EQ(modal().Records()[1].caption, "Valtrenk VlkMon Error");
    EXPECT_EQ(modal().Records()[1].text, "The time scale is not supported by the device");
    EXPECT_TRUE(ZoneCalls().empty());
    EXPECT_TRUE(page.IsChanged());
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
}

TEST_F(TimezoneTest, ASupportedScaleIsWrittenBeforeTheZone) {
    TimezonePage& page = Open();
    modal().AnswerMessage(wxOK);
    // Picking GPS is allowed on the default board; Save writes the scale first and then the zone.
    PickScale(page, VLK_TSCALE_GPS);
    vlksim::ClearCallLog();
    ClickButton(page.SaveButton());
    EXPECT_EQ(ZoneCalls(),
              (std::vector<std::string>{"vlk_set_time_scale_settings", "vlk_set_gps_tzdl"}));
    const auto log = vlksim::CallLog();
    // The first logged call is the scale write, whose bytes are the scale id followed by a 0.
    EXPECT_EQ(log.front().written, (std::vector<std::uint8_t>{VLK_TSCALE_GPS, 0}));
    EXPECT_FALSE(page.IsChanged());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
}

TEST_F(TimezoneTest, ACalculatedRuleSavedUnchangedKeepsTheAutomaticFlagInBothYears) {
    TimezonePage& page = Open();
    // Retyping the same time marks the page edited without changing any value, so Save writes the
    // record as it was read.
    Type(page.BeginRow().time, "02:00");  // an edit that changes nothing
    ASSERT_TRUE(page.SaveButton()->IsEnabled());
    ClickButton(page.SaveButton());
    TzdlRecord r{};
    ASSERT_TRUE(WrittenTzdl(r));
    // In the calculated form both years carry VLK_DTT_AUTOMATIC or'ed onto 2007; the cast compares
    // the raw 16-bit value.
    EXPECT_EQ(static_cast<std::uint16_t>(r.dstBegin.year), 2007 | VLK_DTT_AUTOMATIC);
    EXPECT_EQ(static_cast<std::uint16_t>(r.dstEnd.year), 2007 | VLK_DTT_AUTOMATIC);
    // The 02:00 DST text is written as an extra 3600 on top of the 3600 standard offset.
    EXPECT_EQ(r.standardOffset, 3600);
    EXPECT_EQ(r.dstExtraOffset, 3600);
    EXPECT_EQ(r.dstBegin.month, 3);
    EXPECT_EQ(r.dstBegin.mday, 25);
    EXPECT_EQ(r.dstBegin.wday, 0);
    EXPECT_EQ(r.dstBegin.hour, 2);
    EXPECT_EQ(r.dstEnd.month, 10);
    EXPECT_EQ(r.dstEnd.hour, 3);
    EXPECT_EQ(r.dstEnd.second, 0);
    EXPECT_EQ(r.dstEnd.fraction, 0);
    EXPECT_STREQ(r.nameNoDst, "CET");
    EXPECT_STREQ(r.nameDst, "CEST");
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.RefreshButton()->GetLabel(), "Refresh");
}

TEST_F(TimezoneTest, OffsetTextsAreWrittenAsStandardAndExtraOffset) {
    // Each case gives both offset texts and the values expected after Save.
    const struct {
        const char* standard;
        const char* dst;
        int standardOffset;
        int extra;
    } cases[] = {
        {"01:00", "02:00", 3600, 3600},
        {"01:00", "0x1", 3600, -3600},  // not an offset: total 0
        {"-5:00", "-4:00", -18000, 3600},
        {"05:30", "05:30", 19800, 0},
    };
    TimezonePage& page = Open();
    // The DST text is a total, so the extra offset is DST minus standard: 02:00 minus 01:00 gives
    // 3600, -4:00 minus -5:00 gives 3600, and equal texts give 0.
    for (const auto& c : cases) {
        Type(page.StandardOffset(), c.standard);
        Type(page.DstOffset(), c.dst);
        // The log is cleared for each case, so WrittenTzdl finds this case's record and not an
        // earlier one.
        vlksim::ClearCallLog();
        ClickButton(page.SaveButton());
        TzdlRecord r{};
        ASSERT_TRUE(WrittenTzdl(r)) << c.standard;
        EXPECT_EQ(r.standardOffset, c.standardOffset) << c.standard;
        EXPECT_EQ(r.dstExtraOffset, c.extra) << c.dst;
    }
}

TEST_F(TimezoneTest, FixedDatesAreWrittenForTheirYearWithoutTheFlag) {
    TimezonePage& page = Open();
    // Switching to fixed dates swaps the rule controls for the day, month and year spins.
    Choose(page.FixedButton());
    EXPECT_FALSE(page.BeginRow().weekday->IsShown());
    EXPECT_FALSE(page.BeginRow().monthName->IsShown());
    EXPECT_TRUE(page.BeginRow().month->IsShown());
    EXPECT_TRUE(page.BeginRow().year->IsShown());
    EXPECT_TRUE(page.BeginRow().day->IsShown());
    Spin(page.BeginRow().day, 28);
    Spin(page.BeginRow().month, 3);
    Spin(page.BeginRow().year, 2010);
    // Both years are set to 2010 and are written without the automatic flag.
    Spin(page.EndRow().year, 2010);
    ClickButton(page.SaveButton());
    TzdlRecord r{};
    ASSERT_TRUE(WrittenTzdl(r));
    EXPECT_EQ(r.dstBegin.year, 2010);
    EXPECT_EQ(r.dstEnd.year, 2010);
    EXPECT_EQ(r.dstBegin.month, 3);
    EXPECT_EQ(r.dstBegin.mday, 28);
    EXPECT_EQ(r.dstBegin.hour, 2);
    EXPECT_EQ(r.dstBegin.wday, 0) << "the hidden weekday choice as it stands";
}

TEST_F(TimezoneTest, MonthSpinAndMonthChoiceStayInStepPerRow) {
    TimezonePage& page = Open();
    // The end row's month spin updates only that row's name choice.
    Spin(page.EndRow().month, 11);
    EXPECT_EQ(page.EndRow().monthName->GetStringSelection(), "November");
    EXPECT_EQ(page.BeginRow().monthName->GetStringSelection(), "March");
    EXPECT_EQ(page.BeginRow().month->GetValue(), 3);
    // A name choice index sets the spin to index plus one: index 3 gives 4 and index 11 gives 12.
    SelectChoice(page.EndRow().monthName, 3);
    EXPECT_EQ(page.EndRow().month->GetValue(), 4);
    EXPECT_EQ(page.BeginRow().month->GetValue(), 3);
    SelectChoice(page.BeginRow().monthName, 11);
    EXPECT_EQ(page.BeginRow().month->GetValue(), 12);
    EXPECT_EQ(page.EndRow().monthName->GetStringSelection(), "April");
    ClickButton(page.SaveButton());
    TzdlRecord r{};
    ASSERT_TRUE(WrittenTzdl(r));
    EXPECT_EQ(r.dstBegin.month, 12);
    EXPECT_EQ(r.dstEnd.month, 4);
}

TEST_F(TimezoneTest, PresetsInBothLanguages) {
    // Each case switches the language, applies the UTC preset and then the CET preset, and saves;
    // the zone names follow the language.
    const struct {
        int language;
        const char* cetLabel;
        const char* name;
        const char* dstName;
    } cases[] = {
        {kLanguageCodeUs, "Preset CET/CEST", "CET", "CEST"},
        {kLanguageCodeGerman, "Vorgabe MEZ/MESZ", "MEZ", "MESZ"},
    };
    TimezonePage& page = Open();
    for (const auto& c : cases) {
        SetLanguageState(c.language);
        controller().ApplyLanguage();
        EXPECT_EQ(page.PresetCetButton()->GetLabel(), c.cetLabel);
        // The UTC preset zeroes the DST offset and puts the end month choice at index 0, so the
        // CET preset that follows has values to restore.
        ClickButton(page.PresetUtcButton());
        EXPECT_EQ(page.NameNoDst()->GetValue(), "UTC");
        EXPECT_EQ(page.DstOffset()->GetValue(), "00:00");
        EXPECT_EQ(page.EndRow().monthName->GetSelection(), 0);
        ClickButton(page.PresetCetButton());
        EXPECT_EQ(page.NameNoDst()->GetValue(), c.name);
        EXPECT_EQ(page.NameDst()->GetValue(), c.dstName);
        EXPECT_EQ(page.StandardOffset()->GetValue(), "01:00");
        EXPECT_EQ(page.DstOffset()->GetValue(), "02:00");
        // The CET preset also selects the UTC scale.
        EXPECT_EQ(page.ScaleBox()->GetSelection(), VLK_TSCALE_UTC);
        EXPECT_TRUE(page.SaveButton()->IsEnabled());
        vlksim::ClearCallLog();
        ClickButton(page.SaveButton());
        TzdlRecord r{};
        ASSERT_TRUE(WrittenTzdl(r));
        EXPECT_STREQ(r.nameNoDst, c.name);
        EXPECT_STREQ(r.nameDst, c.dstName);
        EXPECT_EQ(static_cast<std::uint16_t>(r.dstEnd.year), 2007 | VLK_DTT_AUTOMATIC);
    }
    // After the loop the page is in German, so the month names and the scale label are German too.
    EXPECT_EQ(page.EndRow().monthName->GetStringSelection(), "Oktober");
    EXPECT_EQ(page.ScaleBox()->GetLabel(), "Zeitskala");
}

TEST_F(TimezoneTest, WithoutTheTimeScaleFeatureNoScaleCallIsMade) {
    TimezonePage& page = Open(Gps(R"(, "removeFeatures": [19])"));
    // With the feature removed only the zone is read; the scale box is disabled on its first
    // entry, and Save writes only the zone.
    EXPECT_EQ(ZoneCalls(), (std::vector<std::string>{"vlk_get_gps_tzdl"}));
    EXPECT_FALSE(page.ScaleBox()->IsEnabled());
    EXPECT_EQ(page.ScaleBox()->GetSelection(), 0);
    EXPECT_TRUE(page.NameNoDst()->IsEnabled());
    Type(page.NameNoDst(), "EST");
    vlksim::ClearCallLog();
    ClickButton(page.SaveButton());
    EXPECT_EQ(ZoneCalls(), (std::vector<std::string>{"vlk_set_gps_tzdl"}));
}

TEST_F(TimezoneTest, TypingStopsAtEachFieldsLimitButNeverCutsWhatTheBoardFilledIn) {
    TimezonePage& page = Open(Gps(R"(, "zone": {"name": "EST", "dstName": "EDT",
        "offset": "-05:00", "dstOffset": "-04:00"})"));
    // The board fills the standard offset with all six characters.
    EXPECT_EQ(page.StandardOffset()->GetValue(), "-05:00");
    // The frame is shown and raised so the simulated keyboard reaches the focused control; the
    // loop runs give the window system time to settle.
    frame().Show();
    frame().Raise();
    RunLoopFor(200);
    wxUIActionSimulator keyboard;
    // Each case focuses a field, replaces or appends, types, and checks the result: the names stop
    // at 4 and 5 characters, the begin time at 5, the DST offset takes all six, and appending to
    // the full standard offset changes nothing.
    const struct {
        wxTextCtrl* text;
        const char* typed;
        bool replace;
        const char* shown;
    } cases[] = {
        {page.NameNoDst(), "ABCDEF", true, "ABCD"},
        {page.NameDst(), "ABCDEF", true, "ABCDE"},
        {page.DstOffset(), "-3:300", true, "-3:300"},
        {page.StandardOffset(), "1", false, "-05:00"},
        {page.BeginRow().time, "02:301", true, "02:30"},
    };
    for (const auto& c : cases) {
        c.text->SetFocus();
        if (c.replace)
            c.text->SelectAll();
        else
            c.text->SetInsertionPointEnd();
        RunLoopFor(100);
        keyboard.Text(c.typed);
        RunLoopFor(200);
        EXPECT_EQ(c.text->GetValue(), c.shown) << c.typed;
    }
    // The accepted keystrokes count as edits.
    EXPECT_TRUE(page.SaveButton()->IsEnabled());
}

TEST_F(TimezoneTest, AnOrdinaryUserReadsButEditsNothing) {
    SetRunsAsRoot(false);
    // Without root the values are still read and shown, but every edit control and Save are
    // disabled.
    TimezonePage& page = Open();
    EXPECT_FALSE(page.ScaleBox()->IsEnabled());
    EXPECT_FALSE(page.NameNoDst()->IsEnabled());
    EXPECT_FALSE(page.BeginRow().day->IsEnabled());
    EXPECT_FALSE(page.CalculatedButton()->IsEnabled());
    EXPECT_FALSE(page.PresetCetButton()->IsEnabled());
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
    EXPECT_EQ(page.StandardOffset()->GetValue(), "01:00");
}

TEST_F(TimezoneTest, FailedReadsAndWritesAreReported) {
    // The first zone read fails: one error dialog appears, and the page stays unloaded until
    // Refresh reads it again.
    vlksim::InjectFailure("vlk_get_gps_tzdl", VLK_ERR_GENERIC, 1);
    modal().AnswerMessage(wxOK);
    TimezonePage& page = Open();
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_TRUE(modal().Records()[0].text.StartsWith(
        "Error getting time zone / daylight saving parameters, code:0x"));
    EXPECT_FALSE(page.IsLoaded());
    ClickButton(page.RefreshButton());
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(page.StandardOffset()->GetValue(), "01:00");

    // The scale write fails and its error is shown, yet the zone is still written, with 02:00 as
    // 7200, and the page counts as saved.
    vlksim::InjectFailure("vlk_set_time_scale_settings", VLK_ERR_GENERIC, 1);
    modal().AnswerMessage(wxOK);
    Type(page.StandardOffset(), "02:00");
    vlksim::ClearCallLog();
    ClickButton(page.SaveButton());
    EXPECT_TRUE(
        modal().Records().back().text.StartsWith("Error setting time scale parameter, code:0x"));
    TzdlRecord r{};
    ASSERT_TRUE(WrittenTzdl(r)) << "a failed time scale write does not stop the zone";
    EXPECT_EQ(r.standardOffset, 7200);
    EXPECT_FALSE(page.SaveButton()->IsEnabled());
}

}  // namespace
}  // namespace guitest
