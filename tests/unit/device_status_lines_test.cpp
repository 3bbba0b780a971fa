// What the status page says for the status bits, reference types and signal
// bytes that matter.
#include <gtest/gtest.h>

#include "device/status_lines.h"
#include "lang/language.h"

namespace {

// The language is global state that some tests switch, so each test starts and ends in US English.
class StatusLinesTest : public ::testing::Test {
  protected:
    void SetUp() override { SetLanguageState(kLanguageCodeUs); }
    void TearDown() override { SetLanguageState(kLanguageCodeUs); }
};

// Bytes up to 55 give level 0, then the level is the byte minus 55, capped at 68 from byte 123
// upward. The percentage is level/68 rounded to nearest: 19 gives 27.9, shown as 28%, and 35 gives
// 51.5, shown as 51%.
TEST_F(StatusLinesTest, SignalLevelAndPercentage) {
    struct Case {
        int signalByte;
        int level;
        const char* percent;
    };
    const Case cases[] = {
        {0, 0, "0%"},    {55, 0, "0%"},     {56, 1, "1%"},     {74, 19, "28%"},   {75, 20, "29%"},
        {90, 35, "51%"}, {123, 68, "100%"}, {200, 68, "100%"}, {255, 68, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signalByte);
        EXPECT_EQ(SignalLevel(static_cast<std::uint8_t>(c.signalByte)), c.level);
        EXPECT_EQ(SignalPercentText(c.level), c.percent);
    }
}

struct ModeCase {
    const char* name;
    ModeInputs in;
    const char* en;
    const char* de;
    bool red;
};

// An open long-wave board with valid time and a valid signal at the given level; the status
// defaults to synchronised.
ModeInputs LongWave(int level, std::uint8_t status = VLK_TM_SYNCED) {
    ModeInputs in;
    in.open = true;
    in.timeValid = true;
    in.status = status;
    in.signalValid = true;
    in.signalLevel = level;
    return in;
}

ModeInputs Irig(int level) {
    ModeInputs in = LongWave(level);
    in.isIrig = true;
    return in;
}

// signalByte is the GPS antenna byte and gpsMode the receiver mode; satellitesRead tells whether
// the satellite information was read.
ModeInputs Gps(std::uint8_t signalByte, bool satellitesRead, std::uint16_t mode,
               bool timeValid = true) {
    ModeInputs in;
    in.open = true;
    in.isGps = true;
    in.timeValid = timeValid;
    in.signalByte = signalByte;
    in.satellitesRead = satellitesRead;
    in.gpsMode = mode;
    return in;
}

// A closed board is red "not available". A long-wave level of 0 means antenna faulty, while IRIG
// reports no input signal. An invalid signal gives plain "N/A". For GPS the antenna byte fails
// below 80, boot modes and unknown modes are red, and missing satellite information gives "N/A".
TEST_F(StatusLinesTest, ModeLine) {
    ModeInputs closed;
    ModeInputs noSignal = LongWave(0);
    noSignal.signalValid = false;
    const ModeCase cases[] = {
        {"no board", closed, "Radio clock not available", "Funkuhr nicht verfügbar", true},
        {"long-wave in sync", LongWave(35), "Normal Operation", "Normalbetrieb", false},
        {"long-wave on crystal", LongWave(35, VLK_TM_FREE_RUNNING), "free running", "Freilauf",
         false},
        {"long-wave antenna pulled", LongWave(0), "Antenna faulty", "Antennenfehler", true},
        {"IRIG without input", Irig(0), "No Input Signal", "Kein Empfangssignal", true},
        {"IRIG with input", Irig(10), "Normal Operation", "Normalbetrieb", false},
        {"time not read", noSignal, "N/A", "N/A", false},
        {"GPS antenna faulty", Gps(79, true, VLK_GPS_MODE_NORMAL), "Antenna faulty",
         "Antennenfehler", true},
        {"GPS normal", Gps(80, true, VLK_GPS_MODE_NORMAL), "Normal Operation", "Normalbetrieb",
         false},
        {"GPS warm boot", Gps(200, true, VLK_GPS_MODE_WARM_BOOT), "WARM BOOT", "WARM BOOT", true},
        {"GPS cold boot", Gps(200, true, VLK_GPS_MODE_COLD_BOOT), "COLD BOOT", "COLD BOOT", true},
        {"GPS unknown mode", Gps(200, true, 7), "** Unknown mode", "** Unknown mode", true},
        {"GPS without satellite info", Gps(200, false, VLK_GPS_MODE_NORMAL), "N/A", "N/A", false},
        // The antenna byte only counts when the time was read.
        {"GPS time not read", Gps(0, true, VLK_GPS_MODE_COLD_BOOT, false), "COLD BOOT", "COLD BOOT",
         true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is checked in English first, then German, because ModeLine reads the global
        // language.
        SetLanguageState(kLanguageCodeUs);
        StatusText line = ModeLine(c.in);
        EXPECT_EQ(line.text, c.en);
        EXPECT_EQ(line.red, c.red);
        SetLanguageState(kLanguageCodeGerman);
        EXPECT_EQ(ModeLine(c.in).text, c.de);
    }
}

struct LinesCase {
    const char* name;
    bool timeValid;
    std::uint8_t status;
    bool gps;
    std::array<const char*, 3> text;
    std::array<bool, 3> red;
};

// Without valid time only the first line says "N/A". Long-wave and GPS word the sync and
// free-running lines differently, and free running is red on both lines. A DST announcement takes
// the third line ahead of a leap second. VLK_TM_INVALID outranks VLK_TM_MANUAL and sync: it turns
// the first line red and moves the announcement up to line two.
TEST_F(StatusLinesTest, StatusLinesInEnglish) {
    const LinesCase cases[] = {
        {"no time", false, 0xFF, false, {"N/A", "", ""}, {false, false, false}},
        {"long-wave in sync",
         true,
         VLK_TM_SYNCED,
         false,
         {"Synchronized after last RESET", "Clock is synchronized", ""},
         {false, false, false}},
        {"long-wave after reset on crystal",
         true,
         VLK_TM_FREE_RUNNING,
         false,
         {"Not synchronized after last RESET", "Clock running on Xtal oscillator", ""},
         {true, true, false}},
        {"GPS in sync",
         true,
         VLK_TM_SYNCED,
         true,
         {"Time is synchronized", "Receiver position has been verified", ""},
         {false, false, false}},
        {"GPS not yet synchronised",
         true,
         VLK_TM_FREE_RUNNING,
         true,
         {"Time not synchronized", "Receiver pos. not verified", ""},
         {true, true, false}},
        {"DST change announced wins over leap second",
         true,
         VLK_TM_SYNCED | VLK_TM_DST_ANNOUNCE | VLK_TM_LS_ANNOUNCE,
         false,
         {"Synchronized after last RESET", "Clock is synchronized",
          "Change in Daylight Saving Announced"},
         {false, false, false}},
        {"leap second announced",
         true,
         VLK_TM_SYNCED | VLK_TM_LS_ANNOUNCE,
         true,
         {"Time is synchronized", "Receiver position has been verified", "Leap Second Announced"},
         {false, false, false}},
        {"reference time invalid",
         true,
         VLK_TM_INVALID | VLK_TM_MANUAL | VLK_TM_SYNCED | VLK_TM_DST_ANNOUNCE,
         false,
         {"Ref. Time is Invalid", "Change in Daylight Saving Announced", ""},
         {true, false, false}},
        {"set manually",
         true,
         VLK_TM_MANUAL | VLK_TM_LS_ANNOUNCE,
         true,
         {"Time has been set manually", "Leap Second Announced", ""},
         {true, false, false}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = StatusLines(c.timeValid, c.status, c.gps);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].text, c.text[i]) << "line " << i + 1;
            EXPECT_EQ(lines[i].red, c.red[i]) << "line " << i + 1;
        }
    }
}

TEST_F(StatusLinesTest, StatusLinesInGerman) {
    SetLanguageState(kLanguageCodeGerman);
    const auto longWave = StatusLines(true, VLK_TM_FREE_RUNNING | VLK_TM_DST_ANNOUNCE, false);
    EXPECT_EQ(longWave[0].text, "Sync. nach RESET noch nicht erfolgt");
    EXPECT_EQ(longWave[1].text, "Funkuhr läuft frei auf Quarzbasis");
    EXPECT_EQ(longWave[2].text, "Zeitumschaltung angekündigt");
    const auto gps = StatusLines(true, VLK_TM_SYNCED | VLK_TM_LS_ANNOUNCE, true);
    EXPECT_EQ(gps[0].text, "Zeitsynchronisation ist erfolgt");
    EXPECT_EQ(gps[1].text, "Positionbestimmung durchgeführt");
    EXPECT_EQ(gps[2].text, "Schaltsekunde angekündigt");
    EXPECT_EQ(StatusLines(true, VLK_TM_INVALID, false)[0].text, "Referenzzeit nicht gültig");
    EXPECT_EQ(StatusLines(true, VLK_TM_MANUAL, false)[0].text, "Zeit wurde manuell gesetzt");
}

// The first count is svsInView and the second goodSvs; the German text uses the same order.
TEST_F(StatusLinesTest, SatellitesText) {
    GpsStatInfo info{};
    info.svsInView = 9;
    info.goodSvs = 7;
    EXPECT_EQ(SatellitesText(info), "9 in view / 7 tracked");
    SetLanguageState(kLanguageCodeGerman);
    EXPECT_EQ(SatellitesText(GpsStatInfo{}), "0 sichtbar / 0 verwendet");
}

// Two-digit years map 9 to 2009 and 90 to 1990. Date order follows the language: day.month in
// German, day/month in UK and month-day in US. The zone name comes from status and offset: MEZ,
// CEST, or "UTC-05" when the second argument is true. A second of 255 or month 13 gives "N/A".
TEST_F(StatusLinesTest, BoardTimeRecordToText) {
    // The record's offset byte is signed and its status byte names the zone.
    DeviceTime time{};
    time.hundredths = 25;
    time.seconds = 7;
    time.minutes = 3;
    time.hours = 14;
    time.mday = 24;
    time.wday = 5;
    time.month = 12;
    time.year = 9;
    time.status = VLK_TM_SYNCED;
    time.offsUtc = 1;
    SetLanguageState(kLanguageCodeGerman);
    EXPECT_EQ(BoardTimeTextOrNa(ToBoardTimeFields(time), false), "Fr, 24.12.2009  14:03:07.25 MEZ");
    time.status = VLK_TM_DST;
    time.offsUtc = 2;
    SetLanguageState(kLanguageCodeUk);
    EXPECT_EQ(BoardTimeTextOrNa(ToBoardTimeFields(time), false),
              "Fr, 24/12/2009  14:03:07.25 CEST");
    time.status = 0;
    time.offsUtc = -5;
    time.year = 90;
    SetLanguageState(kLanguageCodeUs);
    EXPECT_EQ(BoardTimeTextOrNa(ToBoardTimeFields(time), true),
              "Fr, 12-24-1990  14:03:07.25 UTC-05");
    time.seconds = 255;
    EXPECT_EQ(BoardTimeTextOrNa(ToBoardTimeFields(time), false), "N/A");
    time.seconds = 7;
    time.month = 13;
    EXPECT_EQ(BoardTimeTextOrNa(ToBoardTimeFields(time), false), "N/A");
}

// The loop never assigns last, so IrigWarningDue must update it itself. The warning fires only
// when VLK_TM_INVALID turns on: it stays quiet while the bit remains set, even with VLK_TM_SYNCED
// added, and fires again after the bit clears and returns.
TEST_F(StatusLinesTest, IrigWarningOnlyWhenTheBitTurnsOn) {
    bool last = false;
    const std::pair<std::uint8_t, bool> sequence[] = {
        {0, false},
        {VLK_TM_INVALID, true},
        {VLK_TM_INVALID, false},
        {VLK_TM_INVALID | VLK_TM_SYNCED, false},
        {VLK_TM_SYNCED, false},
        {VLK_TM_INVALID, true},
    };
    int step = 0;
    for (const auto& [status, due] : sequence) {
        EXPECT_EQ(IrigWarningDue(last, status), due) << "step " << step++;
    }
}

}  // namespace
