// The status page with simulated boards: board time in the current language,
// mode and status lines, field strength, modulation indicator, GPS values and
// the IRIG date warning.
#include <vlksim_control.h>
#include <wx/bmpbuttn.h>

#include "device/status_page.h"
#include "device_fixture.h"
#include "lang/language.h"
#include "window_ids.h"

namespace guitest {
namespace {

// 2026-12-24 13:03:07.25 UTC, a Thursday: 14:03 in Central European Time.
constexpr std::int64_t kChristmasUtc = 1798117387250000;
// 2026-07-10 09:00:10.000 UTC, a Friday in summer time.
constexpr std::int64_t kSummerUtc = 1783674010000000;

// Builds the board's JSON with signalWander fixed at 0; extra goes in before the closing brace and
// must start with a comma, e.g. LongWave(R"(, "signal": 90)") ends in "signalWander": 0, "signal":
// 90}.
std::string LongWave(const std::string& extra = "") {
    return R"({"kind": "longwave", "name": "VT-LW31", "serial": "031000002255", "signalWander": 0)" +
           extra + "}";
}

class StatusTest : public DeviceTest {
  protected:
    StatusPage& Open(const std::string& board, std::int64_t utcMicros = kChristmasUtc) {
        // The clock is pinned before Start, so the time the page shows is fixed; both constants
        // are microseconds since the epoch, as AdvanceClock(1000000) moving the shown time by one
        // second confirms.
        vlksim::PinClock(utcMicros);
        Start(Scenario({board}));
        Tick();  // the first tick after opening sets the 1 s period
        Tick();
        // The second tick is the one that reads the board, so the page holds its values when it is
        // returned.
        return *controller().Status();
    }
};

TEST_F(StatusTest, LongWaveReceiverInSyncInEveryLanguage) {
    StatusPage& status = Open(LongWave(R"(, "signal": 90)"));
    EXPECT_EQ(status.TimeValue(), "Th, 12-24-2026  14:03:07.25 CET");
    EXPECT_EQ(status.ModeValue(), "Normal Operation");
    EXPECT_EQ(status.StatusLine(0), "Synchronized after last RESET");
    EXPECT_EQ(status.StatusLine(1), "Clock is synchronized");
    EXPECT_EQ(status.StatusLine(2), "");
    // Signal 90 shows the gauge at 35 and the text 51%; signal 200 gives 68 and 100%, and signal
    // 55 gives 0 and 0%.
    EXPECT_EQ(status.GaugeValue(), 35);
    EXPECT_EQ(status.SignalPercent(), "51%");
    EXPECT_TRUE(modal().Records().empty());

    const std::pair<int, const char*> languages[] = {
        {kLanguageCodeUk, "Th, 24/12/2026  14:03:07.25 CET"},
        {kLanguageCodeGerman, "Do, 24.12.2026  14:03:07.25 MEZ"},
    };
    // The German entry comes last, so after the loop the page stays in German for the checks of
    // the mode and the status line below.
    for (const auto& [code, text] : languages) {
        SetLanguageState(code);
        controller().ApplyLanguage();
        EXPECT_EQ(status.TimeValue(), text);
    }
    EXPECT_EQ(status.ModeValue(), "Normalbetrieb");
    EXPECT_EQ(status.StatusLine(0), "Sync. nach RESET ist erfolgt");
}

TEST_F(StatusTest, TheTimeAdvancesWithTheTick) {
    StatusPage& status = Open(LongWave());
    // Copied before the clock advances, so the text can be compared before and after one simulated
    // second; the fraction .25 stays the same.
    const wxString first = status.TimeValue();
    vlksim::AdvanceClock(1000000);
    Tick();
    EXPECT_EQ(first, "Th, 12-24-2026  14:03:07.25 CET");
    EXPECT_EQ(status.TimeValue(), "Th, 12-24-2026  14:03:08.25 CET");
}

TEST_F(StatusTest, ModulationIndicatorFlashesOncePerSecond) {
    // Half a second in, the second's pulse is over: the next three seconds bring three pulses.
    StatusPage& status = Open(LongWave(), kSummerUtc + 500000);
    EXPECT_TRUE(controller().ShowsModulation());
    EXPECT_TRUE(frame().ModulationPoll().IsRunning());
    // Only rising edges are counted. lit is read before the loop, so an indicator already lit at
    // the start does not count, and each pulse counts once however many 10 ms steps it stays lit.
    int flashes = 0;
    bool lit = status.IndicatorLit();
    for (int step = 0; step < 300; ++step) {  // three seconds in 10 ms steps
        vlksim::AdvanceClock(10000);
        // The poll handler is called directly after each 10 ms clock step, so the count does not
        // depend on the real timer.
        controller().OnModulationPoll();
        if (status.IndicatorLit() && !lit)
            ++flashes;
        lit = status.IndicatorLit();
    }
    EXPECT_EQ(flashes, 3);
}

TEST_F(StatusTest, SoundButtonToggles) {
    StatusPage& status = Open(LongWave());
    auto* button =
        dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowById(ids::kSoundButton, &status));
    ASSERT_TRUE(button);
    EXPECT_FALSE(status.SoundOn());
    ClickButton(button);
    EXPECT_TRUE(status.SoundOn());
    ClickButton(button);
    EXPECT_FALSE(status.SoundOn());
}

TEST_F(StatusTest, LongWaveReceiverWithoutAntenna) {
    StatusPage& status = Open(LongWave(R"(, "signal": 55)"));
    EXPECT_EQ(status.ModeValue(), "Antenna faulty");
    EXPECT_EQ(status.GaugeValue(), 0);
    EXPECT_EQ(status.SignalPercent(), "0%");
}

TEST_F(StatusTest, FullSignalAndBritishZoneNames) {
    const std::string board =
        R"({"kind": "longwave_uk", "name": "VT-LWU27", "serial": "027000000876", "signal": 200,
            "signalWander": 0})";
    StatusPage& status = Open(board, kSummerUtc);
    EXPECT_EQ(status.GaugeValue(), 68);
    EXPECT_EQ(status.SignalPercent(), "100%");
    EXPECT_TRUE(status.TimeValue().EndsWith(" BST")) << status.TimeValue();
    SetLanguageState(kLanguageCodeGerman);
    controller().ApplyLanguage();
    // The same summer time shows BST in English and WESZ in German.
    EXPECT_TRUE(status.TimeValue().EndsWith(" WESZ")) << status.TimeValue();
}

TEST_F(StatusTest, IrigReceiverWithoutInputSignal) {
    StatusPage& status = Open(R"({"kind": "irig", "name": "VT-IRG41", "serial": "1", "signal": 40,
                                  "signalWander": 0})");
    EXPECT_EQ(status.ModeValue(), "No Input Signal");
    // Without an input signal the page shows no modulation indicator, and its poll timer is
    // stopped.
    EXPECT_FALSE(controller().ShowsModulation());
    EXPECT_FALSE(frame().ModulationPoll().IsRunning());
}

TEST_F(StatusTest, BoardThatNeverSynchronised) {
    StatusPage& status = Open(LongWave(R"(, "neverSynced": true, "status": 1)"));
    EXPECT_EQ(status.SyncValue(), "N/A");
    EXPECT_EQ(status.StatusLine(0), "Not synchronized after last RESET");
    EXPECT_EQ(status.StatusLine(1), "Clock running on Xtal oscillator");
    EXPECT_EQ(status.ModeValue(), "free running");
}

TEST_F(StatusTest, GpsReceiverPositionAndSatellites) {
    StatusPage& status = Open(
        R"({"kind": "gps", "name": "VT-GPS21", "serial": "021100004711", "gps": {"satsInView": 9}})");
    EXPECT_EQ(status.ModeValue(), "Normal Operation");
    EXPECT_EQ(status.StatusLine(0), "Time is synchronized");
    EXPECT_TRUE(status.SatellitesValue().Matches("* in view / * tracked"))
        << status.SatellitesValue();
    EXPECT_NE(status.PositionValue(), "N/A");
    EXPECT_FALSE(controller().ShowsModulation());

    // From the next tick on, both GPS reads fail with a timeout; position, satellites and mode
    // then all fall back to N/A.
    vlksim::InjectFailure("vlk_get_gps_pos", VLK_ERR_TIMEOUT);
    vlksim::InjectFailure("vlk_get_gps_stat_info", VLK_ERR_TIMEOUT);
    Tick();
    EXPECT_EQ(status.PositionValue(), "N/A");
    EXPECT_EQ(status.SatellitesValue(), "N/A");
    EXPECT_EQ(status.ModeValue(), "N/A");
}

TEST_F(StatusTest, GpsReceiverInColdBoot) {
    StatusPage& status =
        Open(R"({"kind": "gps", "name": "VT-GPS21", "serial": "1", "gps": {"mode": 36}})");
    EXPECT_EQ(status.ModeValue(), "COLD BOOT");
}

TEST_F(StatusTest, IrigDateWarningOncePerInvalidPeriod) {
    const auto irig = [](int status) {
        return Scenario({R"({"kind": "irig", "name": "VT-IRG41", "serial": "1", "status": )" +
                         std::to_string(status) + "}"});
    };
    // Both bits are set: the board is synchronised, yet the reference time is invalid, which is
    // the state that brings the warning.
    const int invalid = VLK_TM_INVALID | VLK_TM_SYNCED;
    Start(irig(invalid));
    // Opening reads the page outside the tick: no warning there.
    EXPECT_TRUE(modal().Records().empty());
    EXPECT_EQ(controller().Status()->StatusLine(0), "Ref. Time is Invalid");

    // The answer is queued before the ticks, so the warning box returns wxOK instead of waiting
    // for a user.
    modal().AnswerMessage(wxOK);
    Tick(2);  // the first tick after opening sets the 1 s period, the second reads
    ASSERT_EQ(modal().Records().size(), 1u);
    const ModalRecord& warning = modal().Records()[0];
    EXPECT_EQ(warning.caption, "Valtrenk VlkMon Warning");
    EXPECT_TRUE(
        warning.text.StartsWith("Please note that the IRIG receiver status may read\n"
                                "\"Ref. Time is Invalid\" if the receiver's on-board date\n"));
    EXPECT_TRUE(warning.text.EndsWith(
        "IRIG source.\n\nUse the setup menu \"Set board time\" to set the "
        "on-board\ndate to match the date transmitted by your IRIG generator."));
    EXPECT_EQ(warning.style & (wxOK | wxICON_WARNING), wxOK | wxICON_WARNING);
    // Three more ticks with the bit still set bring no second warning: it comes once for each
    // period in which the bit stays set.
    Tick(3);
    EXPECT_EQ(modal().Records().size(), 1u);

    // Once the bit was clear in between, the warning comes again.
    std::string error;
    ASSERT_TRUE(vlksim::LoadScenarioJson(irig(VLK_TM_SYNCED), &error)) << error;
    // Clearing the bit for one tick ends the period without a warning; setting it again starts a
    // new period, whose warning uses the newly queued answer.
    Tick();
    EXPECT_EQ(modal().Records().size(), 1u);
    ASSERT_TRUE(vlksim::LoadScenarioJson(irig(invalid), &error)) << error;
    modal().AnswerMessage(wxOK);
    Tick();
    EXPECT_EQ(modal().Records().size(), 2u);
}

}  // namespace
}  // namespace guitest
