// Board clocks of the simulated boards: the time basis of setting them, the
// return to the reference, leap seconds, readable zones and firmware zones.
#include <gtest/gtest.h>

#include <string>

#include "platform_test_support.h"

namespace {

using platformtest::SimTest;
using platformtest::Utc;

// Builds a scenario of one board named VT-T with serial 1, opened as kName; fields become its
// other keys.
std::string OneBoard(const std::string& fields) {
    return R"({"boards": [{"name": "VT-T", "serial": "1", )" + fields + "}]}";
}
const char* const kName = "VT-T_1";

DeviceTime Now(VlkHandle h) {
    DeviceTime t{};
    EXPECT_EQ(vlk_get_time(h, &t), VLK_SUCCESS);
    return t;
}

// Only the last two digits of the year are kept.
DeviceTime Local(int year, int month, int day, int hour, int minute, int second,
                 std::uint8_t status = 0) {
    DeviceTime t{};
    t.year = static_cast<std::uint8_t>(year % 100);
    t.month = static_cast<std::uint8_t>(month);
    t.mday = static_cast<std::uint8_t>(day);
    t.hours = static_cast<std::uint8_t>(hour);
    t.minutes = static_cast<std::uint8_t>(minute);
    t.seconds = static_cast<std::uint8_t>(second);
    t.status = status;
    return t;
}

int SetLocal(VlkHandle h, const DeviceTime& t) {
    return vlk_set_time(h, &t);
}

std::string Hms(const DeviceTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hours, t.minutes, t.seconds);
    return text;
}

TEST_F(SimTest, SetTimeTakesTheLocalTimeOfEveryKindOfZone) {
    // Boards without feature 8 take their zone from the firmware id's suffix; an id without one
    // behaves like the default longwave zone.
    const struct {
        const char* board;
        int localHour;  // what the board shows at 10:34 UTC on 15 June 2026
    } cases[] = {
        {R"("kind": "longwave")", 12},                                         // CEST
        {R"("kind": "longwave", "tzcode": 1)", 11},                            // always CET
        {R"("kind": "longwave", "tzcode": 2)", 10},                            // UTC
        {R"("kind": "longwave", "tzcode": 3)", 13},                            // EEST
        {R"("kind": "longwave_uk")", 11},                                      // BST
        {R"("kind": "longwave_7")", 12},                                       // CEST
        {R"("kind": "irig", "refOffset": -300, "syncIntervalSec": 600)", 10},  // the code: UTC
        {R"("kind": "irig", "addFeatures": [16], "syncIntervalSec": 600)", 10},
        {R"("kind": "gps", "zone": {"offset": "-05:00", "dstOffset": "-04:00",
            "begin": {"weekday": "Sunday", "day": 8, "month": 3, "time": "02:00"},
            "end": {"weekday": "Sunday", "day": 1, "month": 11, "time": "02:00"}})",
         6},  // EDT
        {R"("kind": "longwave", "removeFeatures": [8], "firmwareId": "LW v1 OEZ")", 13},
        {R"("kind": "longwave", "removeFeatures": [8], "firmwareId": "LW v1 MEZ")", 11},
        {R"("kind": "longwave", "removeFeatures": [8], "firmwareId": "LW v1 MESZ")", 12},
        {R"("kind": "longwave", "removeFeatures": [8], "firmwareId": "LW v1 UTC")", 10},
        {R"("kind": "longwave", "removeFeatures": [8], "firmwareId": "LW v1")", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        // Pinning the clock before each load gives every case the same UTC instant.
        vlksim::PinClock(Utc(2026, 6, 15, 10, 34, 0));
        Load(OneBoard(c.board));
        vlksim::Restart();  // no clock set of the case before
        const VlkHandle h = Open(kName);
        ASSERT_NE(h, VLK_INVALID_HANDLE);
        // The hour is zero-padded by hand to match Hms, so 6 becomes "06:34:00".
        EXPECT_EQ(Hms(Now(h)),
                  (c.localHour < 10 ? "0" : "") + std::to_string(c.localHour) + ":34:00");
        // Writing what the board shows, five minutes on, moves it five minutes.
        int rc;
        // VLK_TM_DST is passed for every zone; in June it agrees with each zone that keeps
        // daylight saving, and the next test shows the flag only matters in the repeated hour.
        const DeviceTime later = Local(2026, 6, 15, c.localHour, 39, 0, VLK_TM_DST);
        // GPS boards are set through vlk_set_gps_time with channel -1 and a four-digit year, the
        // others through vlk_set_time.
        if (std::string(c.board).find("gps") != std::string::npos) {
            ChannelTime ct{};
            ct.channel = -1;
            ct.dateTime.year = 2026;
            ct.dateTime.month = 6;
            ct.dateTime.mday = 15;
            ct.dateTime.hour = static_cast<std::int8_t>(c.localHour);
            ct.dateTime.minute = 39;
            rc = vlk_set_gps_time(h, &ct);
        } else {
            rc = vlk_set_time(h, &later);
        }
        ASSERT_EQ(rc, VLK_SUCCESS);
        const DeviceTime t = Now(h);
        EXPECT_EQ(t.hours, c.localHour);
        EXPECT_EQ(t.minutes, 39);
        EXPECT_TRUE(t.status & VLK_TM_MANUAL);
    }
}

TEST_F(SimTest, TheDaylightSavingFlagDecidesOnlyTheRepeatedHour) {
    Load(OneBoard(R"("kind": "longwave")"));
    const VlkHandle h = Open(kName);
    // 25 October 2026: 02:30 local happens twice (CEST, then CET).
    const struct {
        std::uint8_t status;
        int month, day, hour;
        std::int64_t expectUtc;
    } cases[] = {
        {VLK_TM_DST, 10, 25, 2, Utc(2026, 10, 25, 0, 30, 0)},
        {0, 10, 25, 2, Utc(2026, 10, 25, 1, 30, 0)},
        // Outside that hour the zone decides, whatever the flag says.
        {VLK_TM_DST, 12, 1, 12, Utc(2026, 12, 1, 11, 30, 0)},
        {0, 7, 1, 12, Utc(2026, 7, 1, 10, 30, 0)},
    };
    for (const auto& c : cases) {
        // The clock is pinned again before each set so that every set starts from the same
        // simulator instant.
        vlksim::PinClock(Utc(2026, 6, 15, 10, 34, 0));
        ASSERT_EQ(SetLocal(h, Local(2026, c.month, c.day, c.hour, 30, 0, c.status)), VLK_SUCCESS);
        // Seen from UTC: the board's time counts from the instant it was set to.
        DeviceTime t = Now(h);
        const int offset = t.offsUtc;
        // The UTC hour is the shown hour minus offsUtc; expectUtc is in microseconds, so dividing
        // by 10^6 and 3600 gives hours. Example: 02:30 with the flag shows offset 2, giving 0, the
        // hour of 00:30 UTC.
        EXPECT_EQ(t.hours - offset, static_cast<int>((c.expectUtc / 1000000 / 3600) % 24))
            << int(c.month) << "-" << int(c.day) << " status " << int(c.status);
    }
}

TEST_F(SimTest, ImpossibleDatesAreRefused) {
    Load(OneBoard(R"("kind": "longwave")"));
    const VlkHandle h = Open(kName);
    // April has 30 days, 2027 is no leap year and second 60 is refused, while 29 February 2028 is
    // valid.
    EXPECT_EQ(SetLocal(h, Local(2027, 4, 31, 12, 0, 0)), VLK_ERR_INVALID_PARAM);
    EXPECT_EQ(SetLocal(h, Local(2027, 2, 29, 12, 0, 0)), VLK_ERR_INVALID_PARAM);
    EXPECT_EQ(SetLocal(h, Local(2027, 2, 28, 12, 0, 60)), VLK_ERR_INVALID_PARAM);
    EXPECT_EQ(SetLocal(h, Local(2028, 2, 29, 12, 0, 0)), VLK_SUCCESS);
}

TEST_F(SimTest, AHandSetReceiverReturnsToItsReferenceAtItsNextSynchronisation) {
    Load(OneBoard(R"("kind": "longwave", "syncIntervalSec": 180)"));
    const VlkHandle h = Open(kName);
    ASSERT_EQ(SetLocal(h, Local(2026, 6, 15, 8, 0, 0)), VLK_SUCCESS);
    // One second before the 180-second synchronisation the set time has simply run on for 179
    // seconds.
    vlksim::AdvanceClock(179 * 1000000LL);
    DeviceTime t = Now(h);
    EXPECT_EQ(Hms(t), "08:02:59");
    EXPECT_TRUE(t.status & VLK_TM_MANUAL);
    DeviceTime sync{};
    // The sync time still reports the instant of the manual set, marked manual.
    ASSERT_EQ(vlk_get_sync_time(h, &sync), VLK_SUCCESS);
    EXPECT_EQ(Hms(sync), "08:00:00");
    EXPECT_TRUE(sync.status & VLK_TM_MANUAL);

    // The 180th second brings the synchronisation: the display jumps to the reference, 180 s past
    // the start, and both times lose the manual mark.
    vlksim::AdvanceClock(1000000);
    t = Now(h);
    EXPECT_EQ(Hms(t), "12:37:00") << "back on true CEST";
    EXPECT_FALSE(t.status & VLK_TM_MANUAL);
    ASSERT_EQ(vlk_get_sync_time(h, &sync), VLK_SUCCESS);
    EXPECT_FALSE(sync.status & VLK_TM_MANUAL);
}

TEST_F(SimTest, ABoardWithoutReceptionKeepsTheSetTime) {
    // Each board is kept from synchronising: a weak signal without wander, a status of 1, an IRIG
    // board without signal, and a GPS board with its antenna disconnected.
    const char* const cases[] = {
        R"("kind": "longwave", "signal": 40, "signalWander": 0)",
        R"("kind": "longwave", "status": 1)",
        R"("kind": "irig", "irig": {"signal": false})",
        R"("kind": "gps", "gps": {"antenna": "disconnected"})",
    };
    for (const char* board : cases) {
        SCOPED_TRACE(board);
        vlksim::PinClock(Utc(2026, 6, 15, 10, 34, 0));
        Load(OneBoard(board));
        vlksim::Restart();
        const VlkHandle h = Open(kName);
        if (std::string(board).find("gps") != std::string::npos) {
            ChannelTime ct{};
            ct.channel = -1;
            ct.dateTime.year = 2026;
            ct.dateTime.month = 6;
            ct.dateTime.mday = 15;
            ct.dateTime.hour = 8;
            ASSERT_EQ(vlk_set_gps_time(h, &ct), VLK_SUCCESS);
        } else {
            ASSERT_EQ(SetLocal(h, Local(2026, 6, 15, 8, 0, 0)), VLK_SUCCESS);
        }
        // After an hour without reception the set time has run on by exactly that hour and stays
        // manual.
        vlksim::AdvanceClock(3600 * 1000000LL);
        const DeviceTime t = Now(h);
        EXPECT_EQ(Hms(t), "09:00:00");
        EXPECT_TRUE(t.status & VLK_TM_MANUAL);
    }
}

TEST_F(SimTest, AnUnfinishedManualSetSurvivesARestartButNotTheSynchronisation) {
    // The state file lets the manual offset outlive vlksim::Restart.
    vlksim::SetStateFile(TempPath("state.json"));
    Load(OneBoard(R"("kind": "longwave", "syncIntervalSec": 600)"));
    VlkHandle h = Open(kName);
    ASSERT_EQ(SetLocal(h, Local(2026, 6, 15, 8, 0, 0)), VLK_SUCCESS);
    vlksim::Restart();
    // The restored set time counts the 60 seconds that pass between restart and reopening.
    vlksim::AdvanceClock(60 * 1000000LL);
    h = Open(kName);
    DeviceTime t = Now(h);
    EXPECT_EQ(Hms(t), "08:01:00");
    EXPECT_TRUE(t.status & VLK_TM_MANUAL);

    // 60 plus 540 seconds reach the 600-second interval, so the board synchronises and drops the
    // offset.
    vlksim::AdvanceClock(540 * 1000000LL);
    EXPECT_EQ(Hms(Now(h)), "12:44:00");
    // A second restart checks that the state file now holds the synchronised state.
    vlksim::Restart();
    h = Open(kName);
    t = Now(h);
    EXPECT_EQ(Hms(t), "12:44:00") << "the dropped offset stays dropped";
    EXPECT_FALSE(t.status & VLK_TM_MANUAL);
}

TEST_F(SimTest, TimeScalesFollowTheLeapSecondHistory) {
    // GPS time runs 15 s ahead of UTC in 2010, 17 s in late 2016 and 18 s from 2017, and TAI is 19
    // s ahead of GPS, so 2026 shows 37 s.
    const struct {
        std::int64_t utc;
        int scale;
        const char* shown;
    } cases[] = {
        {Utc(2010, 3, 1, 12, 0, 0), VLK_TSCALE_GPS, "12:00:15"},
        {Utc(2010, 3, 1, 12, 0, 0), VLK_TSCALE_TAI, "12:00:34"},
        {Utc(2016, 12, 31, 23, 59, 59), VLK_TSCALE_GPS, "00:00:16"},
        {Utc(2017, 1, 1, 0, 0, 0), VLK_TSCALE_GPS, "00:00:18"},
        {Utc(2026, 6, 15, 10, 34, 0), VLK_TSCALE_TAI, "10:34:37"},
    };
    for (const auto& c : cases) {
        vlksim::PinClock(c.utc);
        Load(OneBoard(R"("kind": "gps", "timeScale": {"current": )" + std::to_string(c.scale) +
                      ", \"supported\": 7}"));
        EXPECT_EQ(Hms(Now(Open(kName))), c.shown) << c.scale;
    }
}

TEST_F(SimTest, AnAnnouncedLeapSecondGivesTheMinuteSixtyOneSeconds) {
    Load(OneBoard(R"("kind": "longwave", "tzcode": 2, "leapSeconds": ["2026-12-31"])"));
    const VlkHandle h = Open(kName);
    // The simulator clock skips the leap second: at its 00:00:00 the board shows 23:59:60 and then
    // trails by one second. The announcement flag is set only during the last hour before the leap
    // and through the leap second.
    const struct {
        std::int64_t at;  // simulator clock
        const char* shown;
        bool announced;
    } steps[] = {
        {Utc(2026, 12, 31, 22, 59, 59), "22:59:59", false},
        {Utc(2026, 12, 31, 23, 0, 0), "23:00:00", true},
        {Utc(2026, 12, 31, 23, 59, 59), "23:59:59", true},
        {Utc(2027, 1, 1, 0, 0, 0), "23:59:60", true},
        {Utc(2027, 1, 1, 0, 0, 1), "00:00:00", false},
        {Utc(2027, 1, 1, 0, 0, 2), "00:00:01", false},
    };
    for (const auto& s : steps) {
        // Each step pins the clock on the same open board, so the steps depend on nothing but
        // their instant.
        vlksim::PinClock(s.at);
        const DeviceTime t = Now(h);
        EXPECT_EQ(Hms(t), s.shown);
        EXPECT_EQ((t.status & VLK_TM_LS_ANNOUNCE) != 0, s.announced) << s.shown;
    }
}

TEST_F(SimTest, AReadableZoneFillsTheTimeZoneRecord) {
    Load(OneBoard(R"("kind": "gps", "zone": {"name": "EST", "dstName": "EDT",
        "offset": "-05:00", "dstOffset": "-04:00", "rule": "fixed",
        "begin": {"day": 14, "month": 3, "year": 2027, "time": "02:00"},
        "end": {"day": 7, "month": 11, "year": 2027, "time": "02:00"}})"));
    TzdlRecord r{};
    ASSERT_EQ(vlk_get_gps_tzdl(Open(kName), &r), VLK_SUCCESS);
    // -05:00 becomes -18000 seconds; dstExtraOffset is the 3600-second difference to -04:00, not
    // the daylight offset itself.
    EXPECT_EQ(r.standardOffset, -18000);
    EXPECT_EQ(r.dstExtraOffset, 3600);
    EXPECT_EQ(r.dstBegin.year, 2027);
    EXPECT_EQ(r.dstBegin.month, 3);
    EXPECT_EQ(r.dstBegin.mday, 14);
    EXPECT_EQ(r.dstBegin.hour, 2);
    EXPECT_EQ(r.dstEnd.month, 11);
    EXPECT_STREQ(r.nameNoDst, "EST");
    EXPECT_STREQ(r.nameDst, "EDT");

    // Each bad key must fail to load: an unknown zone name, an offset that is not a time, an
    // unknown rule, month 13 in a leap-second date and a negative sync interval.
    std::string error;
    for (const char* bad :
         {R"("zone": "Mars")", R"("zone": {"offset": "five"})", R"("zone": {"rule": "sometimes"})",
          R"("leapSeconds": ["2026-13-01"])", R"("syncIntervalSec": -1)"}) {
        EXPECT_FALSE(
            vlksim::LoadScenarioJson(OneBoard(std::string(R"("kind": "gps", )") + bad), &error))
            << bad;
    }
}

}  // namespace
