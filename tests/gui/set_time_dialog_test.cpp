// The set board time dialog on simulated boards of every kind: the zone it
// loads, the pre-fill, what Set and Transfer write (from the call log) and
// what the board then shows. Transfer runs on the simulated clock: its waits
// move that clock instead of sleeping.
#include <vlksim_control.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <cstring>

#include "app/pc_clock.h"
#include "app/set_time_dialog.h"
#include "app/set_time_logic.h"
#include "device/device_state.h"
#include "device/status_page.h"
#include "device_fixture.h"
#include "lang/language.h"

namespace guitest {
namespace {

// 2026-07-10 09:00:10.250 UTC, a Friday in summer time.
constexpr std::int64_t kSummer = 1783674010250000;
// 2026-12-24 13:03:07.250 UTC, winter.
constexpr std::int64_t kWinter = 1798117387250000;

// PC clock for the dialog: the time is the simulator's clock, and each sleep is recorded in
// `sleeps_` and moves that clock forward by ms × 1000 microseconds instead of waiting, so
// Transfer's waits cost no real time and can be checked.
class SimulatedPcClock : public pcclock::Source {
  public:
    explicit SimulatedPcClock(std::vector<int>& sleeps) : sleeps_(sleeps) {}
    std::int64_t NowMicros() override { return vlksim::ClockNowMicros(); }
    void SleepMs(int ms) override {
        sleeps_.push_back(ms);
        vlksim::AdvanceClock(std::int64_t{ms} * 1000);
    }

  private:
    std::vector<int>& sleeps_;
};

// One decoded clock write; `op` tells whether `time` or `channel` holds the payload.
struct Written {
    std::string op;
    DeviceTime time{};
    ChannelTime channel{};
};

// Fixture for the set-time dialog: each case starts one simulated board, opens the dialog on it,
// and checks the writes and zone reads from the call log.
class SetTimeTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        vlksim::SetStateFile("");
        // The dialog keeps its zone across instances, as AZoneThatCannotBeReadKeepsTheLastOne
        // shows, so it is reset for each case.
        vlkmonSetTimeDialog::ResetZone();
        // Installed for each case and removed in TearDown after the dialog is destroyed, so the
        // dialog never runs on a cleared source.
        pcclock::SetSource(std::make_unique<SimulatedPcClock>(sleeps_));
    }
    void TearDown() override {
        if (dialog_)
            dialog_->Destroy();
        dialog_ = nullptr;
        pcclock::SetSource(nullptr);
        DeviceTest::TearDown();
    }

    // Earlier windows are closed first because each Start builds a new frame; windowOpen_ marks
    // that frame for destruction by the next CloseWindows.
    vlkmonSetTimeDialog& Open(const std::string& board, std::int64_t utc = kSummer) {
        CloseWindows();
        vlksim::PinClock(utc);
        Start(Scenario({board}));
        windowOpen_ = true;
        return OpenDialog();
    }

    vlkmonSetTimeDialog& OpenDialog() {
        if (dialog_)
            dialog_->Destroy();
        // Cleared before construction, because the dialog reads the zone while it is built;
        // ZoneReads() and Writes() then see only this dialog's calls.
        vlksim::ClearCallLog();
        dialog_ = new vlkmonSetTimeDialog(&frame(), controller().State(), "VT-TEST_1");
        return *dialog_;
    }

    // The clock writes in the call log.
    std::vector<Written> Writes() {
        std::vector<Written> writes;
        for (const auto& call : vlksim::CallLog()) {
            Written w;
            w.op = call.op;
            // A payload is copied only when its size matches the struct; other ops and payloads of
            // another size are skipped.
            if (call.op == "vlk_set_time" && call.written.size() == sizeof w.time)
                std::memcpy(&w.time, call.written.data(), sizeof w.time);
            else if (call.op == "vlk_set_gps_time" && call.written.size() == sizeof w.channel)
                std::memcpy(&w.channel, call.written.data(), sizeof w.channel);
            else
                continue;
            writes.push_back(w);
        }
        return writes;
    }

    // Collects the zone reads in log order, so a test can check which single source the dialog
    // used.
    std::vector<std::string> ZoneReads() {
        std::vector<std::string> ops;
        for (const auto& call : vlksim::CallLog()) {
            if (call.op == "vlk_get_gps_tzdl" || call.op == "vlk_get_tzcode" ||
                call.op == "vlk_get_ref_offs")
                ops.push_back(call.op);
        }
        return ops;
    }

    void Enter(vlkmonSetTimeDialog& d, int day, int month, int year, int h, int m, int s) {
        d.Day()->SetValue(day);
        // The month choice is zero-based, so month 12 selects index 11.
        d.Month()->SetSelection(month - 1);
        d.Year()->SetValue(year);
        d.Hour()->SetValue(h);
        d.Minute()->SetValue(m);
        d.Second()->SetValue(s);
    }

    // Closes the dialog and the window of the case before, if any.
    void CloseWindows() {
        if (dialog_)
            dialog_->Destroy();
        dialog_ = nullptr;
        if (windowOpen_)
            frame().Destroy();
        Flush();
        windowOpen_ = false;
    }

    std::vector<int> sleeps_;
    vlkmonSetTimeDialog* dialog_ = nullptr;
    bool windowOpen_ = false;
};

// `fields` is spliced in after the serial and must supply the kind, as in Board(R"("kind":
// "gps")").
std::string Board(const std::string& fields) {
    return R"({"name": "VT-TEST", "serial": "1", )" + fields + "}";
}

TEST_F(SetTimeTest, SetOnAGpsReceiverWritesTheEnteredFields) {
    vlkmonSetTimeDialog& d = Open(Board(R"("kind": "gps")"));
    EXPECT_EQ(ZoneReads(), std::vector<std::string>{"vlk_get_gps_tzdl"});
    // Pre-filled with the board's local time (CEST), no daylight-saving box.
    EXPECT_EQ(d.Hour()->GetValue(), 11);
    EXPECT_EQ(d.Minute()->GetValue(), 0);
    EXPECT_EQ(d.Second()->GetValue(), 10);
    EXPECT_EQ(d.Day()->GetValue(), 10);
    EXPECT_EQ(d.Month()->GetStringSelection(), "July");
    EXPECT_EQ(d.Year()->GetValue(), 2026);
    EXPECT_FALSE(d.DstBox()->IsShown());
    EXPECT_EQ(d.GetTitle(), "Set board time");
    EXPECT_EQ(d.DeviceLabel()->GetLabel(), "VT-TEST_1");

    const struct {
        int month;
        int day;
    } cases[] = {{12, 24}, {1, 2}};
    for (const auto& c : cases) {
        OpenDialog();
        Enter(*dialog_, c.day, c.month, 2027, 13, 14, 15);
        ClickButton(dialog_->SetButton());
        const auto writes = Writes();
        ASSERT_EQ(writes.size(), 1u);
        const ChannelTime& t = writes[0].channel;
        EXPECT_EQ(writes[0].op, "vlk_set_gps_time");
        EXPECT_EQ(t.channel, -1);
        EXPECT_EQ(t.dateTime.year, 2027);
        EXPECT_EQ(t.dateTime.month, c.month);
        EXPECT_EQ(t.dateTime.mday, c.day);
        EXPECT_EQ(t.dateTime.hour, 13);
        EXPECT_EQ(t.dateTime.minute, 14);
        EXPECT_EQ(t.dateTime.second, 15);
        // Set writes whole seconds, so fraction and status are zero.
        EXPECT_EQ(t.dateTime.fraction, 0);
        EXPECT_EQ(t.dateTime.status, 0);
        EXPECT_EQ(dialog_->GetReturnCode(), wxID_OK);
    }
    EXPECT_TRUE(modal().Records().empty());
}

// Impossible dates are refused with a message naming the month's length, in both languages and on
// both GPS and long-wave boards; nothing is written.
TEST_F(SetTimeTest, DaysThatDoNotExistAreRefusedAndNothingIsWritten) {
    const struct {
        int language;
        int day, month;
        const char* text;
    } cases[] = {
        {kLanguageCodeUs, 31, 4, "31 April 2027 does not exist: April 2027 has 30 days."},
        {kLanguageCodeUs, 29, 2, "29 February 2027 does not exist: February 2027 has 28 days."},
        {kLanguageCodeGerman, 31, 4,
         "Den 31. April 2027 gibt es nicht: Der April 2027 hat 30 Tage."},
        {kLanguageCodeGerman, 29, 2,
         "Den 29. Februar 2027 gibt es nicht: Der Februar 2027 hat 28 Tage."},
    };
    for (const char* board : {R"("kind": "gps")", R"("kind": "longwave")"}) {
        Open(Board(board));
        for (const auto& c : cases) {
            SetLanguageState(c.language);
            OpenDialog();
            Enter(*dialog_, c.day, c.month, 2027, 12, 0, 0);
            // The return code is reset to 0 before the click, so finding 0 afterwards shows Set
            // did not end the dialog.
            dialog_->SetReturnCode(0);
            modal().ClearRecords();
            modal().AnswerMessage(wxOK);
            ClickButton(dialog_->SetButton());
            ASSERT_EQ(modal().Records().size(), 1u) << board;
            EXPECT_EQ(modal().Records()[0].text, c.text) << board;
            EXPECT_TRUE(Writes().empty()) << board;
            EXPECT_EQ(dialog_->GetReturnCode(), 0) << "the dialog stays open for the correction";
        }
        SetLanguageState(kLanguageCodeUs);
    }
}

TEST_F(SetTimeTest, TransferStartedInSecondFiftyNineWaitsIntoTheNextMinute) {
    // 09:00:59.500 UTC.
    const std::int64_t at = kSummer - 250000 + 49500000;
    const struct {
        const char* board;
        const char* op;
    } cases[] = {{R"("kind": "gps")", "vlk_set_gps_time"},
                 {R"("kind": "longwave")", "vlk_set_time"}};
    for (const auto& c : cases) {
        sleeps_.clear();
        vlkmonSetTimeDialog& d = Open(Board(c.board), at);
        ClickButton(d.TransferButton());
        // The waits add up to 300 + 300 + 900 = 1500 ms, taking the clock from 09:00:59.500 to
        // 09:01:01.000, the second the boards receive as 11:01:01 local time.
        EXPECT_EQ(sleeps_, (std::vector<int>{300, 300, 900})) << c.board;
        EXPECT_EQ(vlksim::ClockNowMicros(), at - 59500000 + 61000000) << "09:01:01.000";
        const auto writes = Writes();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].op, c.op);
        if (writes[0].op == "vlk_set_gps_time") {
            const DeviceDateTime& t = writes[0].channel.dateTime;
            EXPECT_EQ(t.hour, 11);
            EXPECT_EQ(t.minute, 1);
            EXPECT_EQ(t.second, 1);
            EXPECT_EQ(t.fraction, 0);
        } else {
            const DeviceTime& t = writes[0].time;
            EXPECT_EQ(t.hours, 11);
            EXPECT_EQ(t.minutes, 1);
            EXPECT_EQ(t.seconds, 1);
            EXPECT_EQ(t.hundredths, 0);
            EXPECT_EQ(t.status, VLK_TM_DST);
        }
    }
}

TEST_F(SetTimeTest, TransferToABoardThatTakesHundredthsWritesAtOnce) {
    const std::int64_t at = kSummer - 250000 + 49500000;  // 09:00:59.500 UTC
    // An IRIG board with reference offset 0 takes hundredths, so Transfer writes the current time,
    // 59.50 s, without waiting for a new second.
    vlkmonSetTimeDialog& d = Open(Board(R"("kind": "irig", "refOffset": 0)"), at);
    ClickButton(d.TransferButton());
    EXPECT_TRUE(sleeps_.empty() || sleeps_ == std::vector<int>{0});
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].time.seconds, 59) << "never 60";
    EXPECT_EQ(writes[0].time.minutes, 0);
    EXPECT_EQ(writes[0].time.hundredths, 50);
}

// Every board kind starts 437 s off; after one write, by Transfer or by Set, its local time must
// be within one second of UTC plus the zone offset in the table, flagged manual, and shown so on
// the status page.
TEST_F(SetTimeTest, AfterTransferAndAfterSetEveryKindOfBoardShowsTheTrueTimeOfItsZone) {
    const struct {
        const char* board;
        int zoneOffset;  // seconds east of UTC at kSummer
    } kinds[] = {
        {R"("kind": "gps")", 7200},
        {R"("kind": "longwave")", 7200},
        {R"("kind": "longwave_uk")", 3600},
        {R"("kind": "longwave_7")", 7200},
        {R"("kind": "irig", "refOffset": -300)", -18000},
        {R"("kind": "irig", "refOffset": 60, "addFeatures": [16])", 3600},
        {R"("kind": "irig", "refOffset": 60, "removeFeatures": [15])", 3600},
        {R"("kind": "gps", "zone": "UTC")", 0},
        {R"("kind": "longwave", "tzcode": 3)", 10800},
        {R"("kind": "longwave", "removeFeatures": [8], "firmwareId": "LW MEZ")", 3600},
    };
    for (const auto& kind : kinds) {
        for (const bool transfer : {true, false}) {
            SCOPED_TRACE(std::string(kind.board) + (transfer ? " Transfer" : " Set"));
            CloseWindows();
            vlksim::SetStateFile("");
            // Start from a board that is a few minutes off.
            vlksim::PinClock(kSummer);
            Start(Scenario({Board(std::string(kind.board) +
                                  R"(, "clockOffsetSec": -437, "syncIntervalSec": 600)")}));
            windowOpen_ = true;
            vlkmonSetTimeDialog& d = OpenDialog();
            ClickButton(transfer ? d.TransferButton() : d.SetButton());
            ASSERT_EQ(Writes().size(), 1u);
            EXPECT_TRUE(modal().Records().empty());

            DeviceTime t{};
            ASSERT_EQ(vlk_get_time(controller().State().handle, &t), VLK_SUCCESS);
            // Board time in milliseconds: the two-digit year is taken from 2000, and hundredths
            // count 10 ms each.
            const std::int64_t boardLocal =
                SecondsFromCivil(2000 + t.year, t.month, t.mday, t.hours, t.minutes, t.seconds) *
                    1000 +
                t.hundredths * 10;
            // The true local time is the simulator's clock in milliseconds plus the zone offset;
            // for GPS at kSummer this is UTC + 7200 s.
            const std::int64_t trueLocal = vlksim::ClockNowMicros() / 1000 + kind.zoneOffset * 1000;
            EXPECT_LT(std::llabs(boardLocal - trueLocal), 1000)
                << "board " << boardLocal << " true " << trueLocal;
            EXPECT_TRUE(t.status & VLK_TM_MANUAL);

            // Two ticks let the status page read the board, its first tick running at the fast
            // period.
            Tick();
            Tick();
            const CivilFields expected =
                CivilFromMicros((vlksim::ClockNowMicros() / 1000000 + kind.zoneOffset) * 1000000);
            const wxString shown = controller().Status()->TimeValue();
            EXPECT_TRUE(shown.Contains(wxString::Format("%02d:%02d:%02d", expected.hour,
                                                        expected.minute, expected.second)))
                << shown;
            EXPECT_TRUE(controller().Status()->SyncValue().EndsWith("(man.)"));
        }
    }
}

TEST_F(SetTimeTest, TheDaylightSavingBoxFollowsTheZone) {
    const struct {
        const char* board;
        std::int64_t utc;
        bool shown;
        bool checked;
        // The zone read the dialog is expected to make, or nullptr where the zone follows from the
        // firmware id and nothing is read.
        const char* read;
    } cases[] = {
        {R"("kind": "longwave", "tzcode": 0)", kSummer, true, true, "vlk_get_tzcode"},
        {R"("kind": "longwave", "tzcode": 0)", kWinter, true, false, "vlk_get_tzcode"},
        {R"("kind": "longwave_uk", "tzcode": 0)", kSummer, true, true, "vlk_get_tzcode"},
        {R"("kind": "longwave", "tzcode": 1)", kSummer, false, false, "vlk_get_tzcode"},
        {R"("kind": "longwave", "tzcode": 2)", kSummer, false, false, "vlk_get_tzcode"},
        {R"("kind": "longwave", "tzcode": 3)", kSummer, true, true, "vlk_get_tzcode"},
        {R"("kind": "longwave", "removeFeatures": [8], "firmwareId": "LW MEZ")", kSummer, false,
         false, nullptr},
        {R"("kind": "longwave", "removeFeatures": [8], "firmwareId": "LW OEZ")", kSummer, true,
         true, nullptr},
        {R"("kind": "irig", "refOffset": 120)", kSummer, false, false, "vlk_get_ref_offs"},
        {R"("kind": "gps")", kSummer, false, false, "vlk_get_gps_tzdl"},
        {R"("kind": "longwave", "addFeatures": [3], "zone": "CET/CEST")", kSummer, false, false,
         "vlk_get_gps_tzdl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        vlkmonSetTimeDialog& d = Open(Board(c.board), c.utc);
        EXPECT_EQ(d.DstBox()->IsShown(), c.shown);
        EXPECT_EQ(d.DstBox()->GetValue(), c.checked);
        EXPECT_EQ(ZoneReads(),
                  c.read ? std::vector<std::string>{c.read} : std::vector<std::string>{});
        if (c.shown) {
            // Set writes what the box says.
            d.DstBox()->SetValue(true);
            ClickButton(d.SetButton());
            ASSERT_EQ(Writes().size(), 1u);
            EXPECT_EQ(Writes()[0].time.status, VLK_TM_DST);
        }
    }
}

TEST_F(SetTimeTest, AZoneThatCannotBeReadKeepsTheLastOne) {
    // Code 3 loads a zone two hours east of UTC for standard time.
    Open(Board(R"("kind": "longwave", "tzcode": 3)"));
    EXPECT_EQ(vlkmonSetTimeDialog::Zone().standardOffset, 7200);
    vlksim::InjectFailure("vlk_get_tzcode", VLK_ERR_GENERIC, 1);
    vlkmonSetTimeDialog& d = OpenDialog();
    EXPECT_EQ(vlkmonSetTimeDialog::Zone().standardOffset, 7200);
    // With the read failing, the kept zone still applies: 09:00 UTC + 2 h + 1 h summer time = 12.
    EXPECT_EQ(d.Hour()->GetValue(), 12) << "EEST";
    EXPECT_TRUE(modal().Records().empty()) << "the dialog opens regardless";
}

TEST_F(SetTimeTest, AFailedWriteIsReportedAndTheDialogCloses) {
    vlkmonSetTimeDialog& d = Open(Board(R"("kind": "longwave")"));
    vlksim::InjectFailure("vlk_set_time", VLK_ERR_GENERIC, 1);
    modal().AnswerMessage(wxOK);
    ClickButton(d.SetButton());
    ASSERT_EQ(modal().Records().size(), 1u);
    EXPECT_EQ(modal().Records()[0].caption, "Valtrenk VlkMon Error");
    EXPECT_TRUE(modal().Records()[0].text.StartsWith("Error setting on-board time, code:0x"));
    // A failed write is reported in the error box, yet the dialog still ends with wxID_OK.
    EXPECT_EQ(d.GetReturnCode(), wxID_OK);

    OpenDialog();
    // Cancel ends the dialog with wxID_CANCEL and writes nothing.
    ClickButton(dialog_->CancelButton());
    EXPECT_EQ(dialog_->GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(SetTimeTest, GermanTexts) {
    SetLanguageState(kLanguageCodeGerman);
    vlkmonSetTimeDialog& d = Open(Board(R"("kind": "longwave")"));
    EXPECT_EQ(d.GetTitle(), "Funkuhrzeit setzen");
    EXPECT_EQ(d.SetButton()->GetLabel(), "Setzen");
    // FromUTF8 is needed because the label holds a non-ASCII letter.
    EXPECT_EQ(d.TransferButton()->GetLabel(), wxString::FromUTF8("PC Zeit zum Gerät übertragen"));
    EXPECT_EQ(d.CancelButton()->GetLabel(), "Abbruch");
    EXPECT_EQ(d.DstBox()->GetLabel(), "Sommerzeit aktiv");
    EXPECT_EQ(d.Month()->GetString(2), wxString::FromUTF8("März"));
    EXPECT_EQ(d.Month()->GetString(3), "April");
}

}  // namespace
}  // namespace guitest
