// What the set board time dialog computes: zones from what a board reports,
// the board's local time, the records it writes and when Transfer writes.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "app/set_time_logic.h"
#include "pages/tzdl_text.h"

namespace {

// Microseconds since the Unix epoch for a UTC civil time; timegm ignores the local zone. For
// example, Utc(1970, 1, 1, 0, 0, 1, 5) is 1000000 + 5000 = 1005000.
std::int64_t Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<std::int64_t>(timegm(&tm)) * 1000000 + ms * 1000;
}

// Compares whole records byte for byte, so every field must match, not just the offsets.
bool SameRecord(const TzdlRecord& a, const TzdlRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Code 0 gives the CET/CEST preset for long-wave boards. For UK long-wave boards it gives offset 0
// with one extra hour and the same switch rule. Code 1 is a fixed +3600 with no DST, code 2 is UTC
// and code 3 is EET/EEST. Codes 4 and 255 return the kept record, which the 1234 offset marks as
// the one passed in.
TEST(SetTimeZone, ZoneCodes) {
    TzdlRecord kept{};
    kept.standardOffset = 1234;
    const TzdlRecord cet = ZoneForTzCode(0, VLK_REF_LONGWAVE, kept);
    EXPECT_TRUE(SameRecord(cet, PresetCetCest()));
    const TzdlRecord uk = ZoneForTzCode(0, VLK_REF_LONGWAVE_UK, kept);
    EXPECT_EQ(uk.standardOffset, 0);
    EXPECT_EQ(uk.dstExtraOffset, 3600);
    EXPECT_EQ(std::memcmp(&uk.dstBegin, &cet.dstBegin, sizeof uk.dstBegin), 0);
    const TzdlRecord always = ZoneForTzCode(1, VLK_REF_LONGWAVE, kept);
    EXPECT_EQ(always.standardOffset, 3600);
    EXPECT_EQ(always.dstExtraOffset, 0);
    EXPECT_FALSE(ZoneHasDst(always));
    EXPECT_TRUE(SameRecord(ZoneForTzCode(2, VLK_REF_LONGWAVE, kept), PresetUtc()));
    EXPECT_TRUE(SameRecord(ZoneForTzCode(3, VLK_REF_LONGWAVE, kept), PresetEetEest()));
    EXPECT_TRUE(SameRecord(ZoneForTzCode(4, VLK_REF_LONGWAVE, kept), kept));
    EXPECT_TRUE(SameRecord(ZoneForTzCode(255, VLK_REF_LONGWAVE, kept), kept));
}

// Zone words in the firmware text pick the zone: OEZ gives 7200 plus 3600, MEZ gives 3600, MESZ
// gives 7200 and UTC gives 0. A text with none of them falls back to 3600 plus 3600. "OEZ MEZ UTC"
// shows that OEZ wins when several appear.
TEST(SetTimeZone, FirmwareTexts) {
    const struct {
        const char* text;
        int standard, extra;
    } cases[] = {
        {"LW v1 OEZ", 7200, 3600}, {"LW MEZ", 3600, 0},      {"LW MESZ", 7200, 0},
        {"LW UTC", 0, 0},          {"LW v1.05", 3600, 3600}, {"OEZ MEZ UTC", 7200, 3600},
    };
    for (const auto& c : cases) {
        const TzdlRecord z = ZoneForFirmwareText(c.text);
        EXPECT_EQ(z.standardOffset, c.standard) << c.text;
        EXPECT_EQ(z.dstExtraOffset, c.extra) << c.text;
    }
    // The reference offset is in minutes: -300 times 60 is -18000 seconds, with no daylight
    // saving.
    const TzdlRecord irig = ZoneForRefOffset(-300);
    EXPECT_EQ(irig.standardOffset, -18000);
    EXPECT_FALSE(ZoneHasDst(irig));
}

TEST(SetTimeZone, LocalTimeFollowsTheZoneRule) {
    TzdlRecord est{};
    est.standardOffset = -18000;
    est.dstExtraOffset = 3600;
    // VLK_DTT_AUTOMATIC is ORed into the year field, so these dates are read as a rule for any
    // year. The "fixed" record below has a plain year of 2026 and so applies only in 2026, which
    // is why 2027 gets 12 + 1 = 13.
    est.dstBegin.year = static_cast<std::int16_t>(2007 | VLK_DTT_AUTOMATIC);
    est.dstBegin.month = 3;
    est.dstBegin.mday = 8;
    est.dstBegin.hour = 2;
    est.dstEnd = est.dstBegin;
    est.dstEnd.month = 11;
    est.dstEnd.mday = 1;
    TzdlRecord fixed = PresetCetCest();
    fixed.dstBegin.year = 2026;
    fixed.dstBegin.mday = 29;
    fixed.dstEnd.year = 2026;
    const struct {
        const char* what;
        TzdlRecord zone;
        std::int64_t utc;
        int hour;
        bool dst;
    } cases[] = {
        {"CET winter", PresetCetCest(), Utc(2026, 12, 24, 13, 3, 7), 14, false},
        {"CEST summer", PresetCetCest(), Utc(2026, 7, 10, 9, 0, 10), 11, true},
        {"CET before the switch", PresetCetCest(), Utc(2026, 3, 29, 0, 59, 59), 1, false},
        {"CEST at the switch", PresetCetCest(), Utc(2026, 3, 29, 1, 0, 0), 3, true},
        {"CEST before the end", PresetCetCest(), Utc(2026, 10, 25, 0, 59, 59), 2, true},
        {"CET after the end", PresetCetCest(), Utc(2026, 10, 25, 1, 0, 0), 2, false},
        {"EDT", est, Utc(2026, 7, 1, 12, 0, 0), 8, true},
        {"EST", est, Utc(2026, 1, 1, 12, 0, 0), 7, false},
        {"fixed dates in their year", fixed, Utc(2026, 7, 1, 12, 0, 0), 14, true},
        {"fixed dates in another year", fixed, Utc(2027, 7, 1, 12, 0, 0), 13, false},
        {"UTC", PresetUtc(), Utc(2026, 7, 1, 12, 0, 0), 12, false},
    };
    for (const auto& c : cases) {
        // dst starts as the opposite of the expected value, so the check fails if BoardLocalTime
        // never writes it.
        bool dst = !c.dst;
        const CivilFields local = BoardLocalTime(c.zone, c.utc, &dst);
        EXPECT_EQ(local.hour, c.hour) << c.what;
        EXPECT_EQ(dst, c.dst) << c.what;
        // The local time is read back to check that the DST decision survives the round trip from
        // UTC to local fields.
        EXPECT_EQ(LocalTimeIsDst(c.zone, local),
                  c.dst || std::string(c.what) == "CET after the end")
            << c.what;  // 02:00 on 25 October is read as the daylight-saving hour
    }
}

// The device record keeps two year digits (2027 becomes 27) and numbers weekdays from Monday as 1
// to Sunday as 7. It carries VLK_TM_DST only when asked, and signal and offsUtc stay zero. The
// channel record keeps the full year, channel -1, weekday 0 and a zeroed GPS time.
TEST(SetTimeRecords, DeviceTimeAndChannelTime) {
    CivilFields local;
    local.year = 2027;
    local.month = 12;
    local.day = 31;
    local.hour = 23;
    local.minute = 59;
    local.second = 58;
    const DeviceTime t = MakeDeviceTime(local, 42, true);
    EXPECT_EQ(t.hundredths, 42);
    EXPECT_EQ(t.seconds, 58);
    EXPECT_EQ(t.minutes, 59);
    EXPECT_EQ(t.hours, 23);
    EXPECT_EQ(t.mday, 31);
    EXPECT_EQ(t.wday, 5) << "31 December 2027 is a Friday";
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.year, 27);
    EXPECT_EQ(t.status, VLK_TM_DST);
    EXPECT_EQ(t.signal, 0);
    EXPECT_EQ(t.offsUtc, 0);
    local.month = 1;
    local.day = 3;
    EXPECT_EQ(MakeDeviceTime(local, 0, false).wday, 7) << "3 January 2027 is a Sunday";
    EXPECT_EQ(MakeDeviceTime(local, 0, false).status, 0);

    const ChannelTime c = MakeChannelTime(local);
    EXPECT_EQ(c.channel, -1);
    EXPECT_EQ(c.dateTime.year, 2027);
    EXPECT_EQ(c.dateTime.month, 1);
    EXPECT_EQ(c.dateTime.mday, 3);
    EXPECT_EQ(c.dateTime.hour, 23);
    EXPECT_EQ(c.dateTime.second, 58);
    EXPECT_EQ(c.dateTime.wday, 0);
    EXPECT_EQ(c.dateTime.fraction, 0);
    EXPECT_EQ(c.dateTime.status, 0);
    for (unsigned char b : c.gpsTime)
        EXPECT_EQ(b, 0);
}

// The Gregorian rules apply: 2028 is a leap year, 2100 is not because it is a century, and 2000 is
// because it divides by 400. Thirty-day months reject day 31.
TEST(SetTimeRecords, DaysThatDoNotExist) {
    EXPECT_FALSE(DateExists(2027, 4, 31));
    EXPECT_FALSE(DateExists(2027, 2, 29));
    EXPECT_TRUE(DateExists(2028, 2, 29));
    EXPECT_FALSE(DateExists(2100, 2, 29));
    EXPECT_TRUE(DateExists(2000, 2, 29));
    EXPECT_TRUE(DateExists(2027, 12, 31));
    EXPECT_FALSE(DateExists(2027, 6, 31));
}

// A sample is accepted only when its millisecond part (for example 250 from 250000 µs) is a
// non-zero multiple of ten and differs from the millisecond of the last sample. 250.4 ms after
// 250.0 ms still reads as millisecond 250.
TEST(SetTimeTransfer, ClockSamples) {
    const std::int64_t base = Utc(2026, 7, 1, 12, 0, 0);
    EXPECT_TRUE(AcceptClockSample(base + 250000, 0));
    EXPECT_FALSE(AcceptClockSample(base + 250400, base + 250000)) << "same millisecond";
    EXPECT_FALSE(AcceptClockSample(base + 251000, 0)) << "not a multiple of ten";
    EXPECT_FALSE(AcceptClockSample(base, 0)) << "millisecond 0";
    EXPECT_TRUE(AcceptClockSample(base + 260000, base + 251000));
}

// Without hundredths, Transfer sleeps to the next whole second and writes that second: a reading
// at 12.25 s sleeps 750 ms and writes 13.000. At 59.01 s or 59.99 s the next second would be 60,
// so the plan restarts after 300 ms. With hundredths, it writes at once and keeps 25 or 99 from
// the reading.
TEST(SetTimeTransfer, TheNextWholeSecondNeverSecondSixty) {
    const std::int64_t base = Utc(2026, 7, 1, 12, 0, 0);
    const struct {
        std::int64_t reading;
        bool hundredths;
        bool restart;
        int sleepMs;
        std::int64_t write;
        int written100;
    } cases[] = {
        {base + 12250000, false, false, 750, base + 13000000, 0},
        {base + 58990000, false, false, 10, base + 59000000, 0},
        {base + 59010000, false, true, 300, 0, 0},
        {base + 59990000, false, true, 300, 0, 0},
        {base + 12250000, true, false, 0, base + 12250000, 25},
        {base + 59990000, true, false, 0, base + 59990000, 99},
    };
    for (const auto& c : cases) {
        const TransferStep step = PlanTransfer(c.reading, c.hundredths);
        EXPECT_EQ(step.restart, c.restart) << c.reading - base;
        EXPECT_EQ(step.sleepMs, c.sleepMs) << c.reading - base;
        if (!c.restart) {
            EXPECT_EQ(step.writeUtcMicros, c.write) << c.reading - base;
            EXPECT_EQ(step.hundredths, c.written100) << c.reading - base;
        }
    }
}

}  // namespace
