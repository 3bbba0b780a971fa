// Long-wave minute code of the simulated receivers: the bits of a minute, the
// time it announces across day, year and zone changes, and the carrier
// reduction the monitor's modulation indicator samples.
#include <gtest/gtest.h>

#include <string>

#include "signals/dcf77.h"

namespace {

using vlksim::CivilMinute;
using vlksim::Dcf77Flags;
using vlksim::Dcf77MinuteBits;

// Writes each bit as 0 or 1, bit 0 first, so a whole minute can be compared with a string.
std::string AsText(const Dcf77MinuteBits& bits) {
    std::string text;
    for (auto b : bits) {
        text += b != 0 ? '1' : '0';
    }
    return text;
}

// Reads a BCD value from `count` bits starting at `first` (1, 2, 4, 8, 10, 20, 40, 80).
int Bcd(const Dcf77MinuteBits& bits, int first, int count) {
    static const int kWeights[8] = {1, 2, 4, 8, 10, 20, 40, 80};
    int value = 0;
    for (int i = 0; i < count; ++i) {
        // Index i picks the weight, so count may be at most 8.
        value += bits[static_cast<std::size_t>(first + i)] != 0 ? kWeights[i] : 0;
    }
    return value;
}

// Checks even parity over first..last inclusive. The ranges given include the parity bit itself.
bool EvenOnes(const Dcf77MinuteBits& bits, int first, int last) {
    int ones = 0;
    for (int i = first; i <= last; ++i) {
        ones += bits[static_cast<std::size_t>(i)];
    }
    return ones % 2 == 0;
}

TEST(Dcf77Minute, KnownMinuteBitByBit) {
    // Sent during Friday 15.03.2024 13:46 CET, announcing 13:47.
    // Minute 47: 1110001, parity 0. Hour 13: 110010, parity 1. Day 15: 101010,
    // weekday 5: 101, month 3: 11000, year 24: 00100100, date parity 1.
    const std::string expected =
        "000000000000000"  // 0..14
        "000101"           // 15..20: call, announcement, CEST, CET, leap, start of time
        "11100010"         // 21..28
        "1100101"          // 29..35
        "101010"
        "101"
        "11000"
        "00100100"
        "1";  // 36..58
    // Encoding takes the current minute and sends the next one. With empty flags, bit 18 marks CET
    // and bits 15, 16, 17 and 19 stay 0.
    const Dcf77MinuteBits bits = vlksim::EncodeDcf77Minute(CivilMinute{2024, 3, 15, 13, 46}, {});
    EXPECT_EQ(AsText(bits), expected);
}

TEST(Dcf77Minute, AnnouncedTimeAndParities) {
    struct Case {
        const char* name;
        CivilMinute current;
        Dcf77Flags flags;
        CivilMinute announced;
        int weekday;
        bool cest;
    };
    Dcf77Flags springSwitch;
    springSwitch.changeAnnounced = true;
    Dcf77Flags autumnSwitch;
    autumnSwitch.summerTime = true;
    autumnSwitch.changeAnnounced = true;
    Dcf77Flags summer;
    summer.summerTime = true;
    Dcf77Flags leapHour;
    leapHour.leapSecondAnnounced = true;
    leapHour.callBit = true;
    // At 1:59 CET with the change announced, the next minute is 3:00 CEST; at 2:59 CEST it is 2:00
    // CET. The year-end and February cases check day, month and year rollover, with 2024 a leap
    // year.
    const Case cases[] = {
        {"year end", {2023, 12, 31, 23, 59}, {}, {2024, 1, 1, 0, 0}, 1, false},
        {"leap day", {2024, 2, 28, 23, 59}, {}, {2024, 2, 29, 0, 0}, 4, false},
        {"end of February", {2023, 2, 28, 23, 59}, {}, {2023, 3, 1, 0, 0}, 3, false},
        {"within the hour before spring switch",
         {2024, 3, 31, 1, 58},
         springSwitch,
         {2024, 3, 31, 1, 59},
         7,
         false},
        {"spring switch", {2024, 3, 31, 1, 59}, springSwitch, {2024, 3, 31, 3, 0}, 7, true},
        {"autumn switch", {2024, 10, 27, 2, 59}, autumnSwitch, {2024, 10, 27, 2, 0}, 7, false},
        {"summer evening", {2025, 7, 4, 21, 9}, summer, {2025, 7, 4, 21, 10}, 5, true},
        {"hour before a leap second",
         {2016, 12, 31, 23, 30},
         leapHour,
         {2016, 12, 31, 23, 31},
         6,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dcf77MinuteBits bits = vlksim::EncodeDcf77Minute(c.current, c.flags);
        EXPECT_EQ(bits[0], 0);
        EXPECT_EQ(bits[15], c.flags.callBit ? 1 : 0);
        EXPECT_EQ(bits[16], c.flags.changeAnnounced ? 1 : 0);
        EXPECT_EQ(bits[17], c.cest ? 1 : 0);
        // Bits 17 and 18 always hold opposite values: one marks CEST, the other CET.
        EXPECT_EQ(bits[18], c.cest ? 0 : 1);
        EXPECT_EQ(bits[19], c.flags.leapSecondAnnounced ? 1 : 0);
        EXPECT_EQ(bits[20], 1);
        EXPECT_EQ(Bcd(bits, 21, 7), c.announced.minute);
        EXPECT_EQ(Bcd(bits, 29, 6), c.announced.hour);
        EXPECT_EQ(Bcd(bits, 36, 6), c.announced.day);
        // Weekdays run from 1 for Monday to 7 for Sunday: 1 January 2024 gives 1 and 1 January
        // 2023 gives 7.
        EXPECT_EQ(Bcd(bits, 42, 3), c.weekday);
        EXPECT_EQ(Bcd(bits, 45, 5), c.announced.month);
        EXPECT_EQ(Bcd(bits, 50, 8), c.announced.year % 100);
        EXPECT_TRUE(EvenOnes(bits, 21, 28));
        EXPECT_TRUE(EvenOnes(bits, 29, 35));
        EXPECT_TRUE(EvenOnes(bits, 36, 58));
    }
}

TEST(Dcf77Minute, Weekday) {
    struct Case {
        int year, month, day, weekday;
    };
    // 2100 is not a leap year, so 1 March 2100 follows 28 February and is a Monday.
    const Case cases[] = {{2024, 3, 15, 5}, {2000, 1, 1, 6},   {2023, 1, 1, 7},
                          {2024, 1, 1, 1},  {1999, 12, 31, 5}, {2100, 3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(vlksim::Weekday(c.year, c.month, c.day), c.weekday);
    }
}

TEST(Dcf77Modulation, PulseLengthFollowsBits) {
    // Minute bits of 13:47 on 15.03.2024: bit 0 is 0, bit 20 is 1, bit 21 is 1, bit 24 is 0.
    const Dcf77MinuteBits bits = vlksim::EncodeDcf77Minute(CivilMinute{2024, 3, 15, 13, 46}, {});
    struct Case {
        int ms;
        bool active;
    };
    // ms counts from the start of the minute. Bit 0 is 0, so its pulse ends at 100 ms; bit 20 is
    // 1, so its pulse lasts to 20199. 21150 falls inside bit 21's 200 ms pulse. Second 59 has no
    // pulse, and 60000 and -1 lie outside the minute and read as inactive.
    const Case cases[] = {
        {0, true},      {99, true},     {100, false},   {999, false},
        {20000, true},  {20199, true},  {20200, false}, {21150, true},
        {24099, true},  {24100, false}, {58000, true},  {59000, false},
        {59100, false}, {59999, false}, {60000, false}, {-1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(vlksim::Dcf77ModulationActive(bits, c.ms), c.active);
    }
}

TEST(Dcf77Modulation, OnePulsePerSecondExceptTheMinuteMark) {
    const Dcf77MinuteBits bits = vlksim::EncodeDcf77Minute(CivilMinute{2025, 7, 4, 21, 9}, {});
    for (int second = 0; second < 60; ++second) {
        SCOPED_TRACE(second);
        int activeMs = 0;
        int risingEdges = 0;
        bool previous = false;
        // Samples every millisecond of the second, counting active milliseconds and off-to-on
        // changes. previous starts false, so a pulse that begins at the second counts as an edge.
        for (int ms = second * 1000; ms < (second + 1) * 1000; ++ms) {
            const bool active = vlksim::Dcf77ModulationActive(bits, ms);
            activeMs += active ? 1 : 0;
            risingEdges += active && !previous ? 1 : 0;
            previous = active;
        }
        if (second == 59) {
            EXPECT_EQ(activeMs, 0);
        } else {
            EXPECT_EQ(risingEdges, 1);
            // A 1 bit keeps the carrier reduced for 200 ms, a 0 bit for 100 ms.
            EXPECT_EQ(activeMs, bits[static_cast<std::size_t>(second)] != 0 ? 200 : 100);
        }
    }
}

}  // namespace
