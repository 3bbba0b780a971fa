// Offset and switching-time texts of the time zone page, and the zone presets.
#include <gtest/gtest.h>

#include <cstring>

#include "pages/tzdl_text.h"

namespace {

TEST(TzdlText, OffsetsShowHoursAndMinutesWithTheirSign) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},       {3600, "01:00"},  {7200, "02:00"},   {-18000, "-05:00"},
        {-12600, "-03:30"}, {20700, "05:45"}, {-1800, "-00:30"}, {1800, "00:30"},
        {50400, "14:00"},   {3630, "01:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTzOffset(c.seconds), c.text) << c.seconds;
}

TEST(TzdlText, OffsetTextsReadBackAsSeconds) {
    const struct {
        const char* text;
        int seconds;
    } cases[] = {
        {"01:00", 3600},
        {"02:00", 7200},
        {"-3:30", -12600},
        {"-03:30", -12600},
        {"1", 3600},
        {"+5:45", 20700},
        {"-0:30", -1800},
        {"00:30", 1800},
        {"0x1", 0},
        {"", 0},
        {"1:3a", 0},
        {" 1:00", 0},
        {"-", 0},
        {"1:-30", 5400},
        {"99999999:0", 999 * 3600},
        // Hours at their limit with minutes past the hour stay within what a
        // text can say (found by the fuzzer: "2235:92" read back differently).
        {"2235:92", (999 * 60 + 59) * 60},
        {"-999:999", -(999 * 60 + 59) * 60},
        {"998:75", (999 * 60 + 15) * 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTzOffset(c.text), c.seconds) << '"' << c.text << '"';
    // What is shown reads back unchanged.
    for (int s : {-43200, -18000, -12600, -1800, 0, 1800, 3600, 19800, 20700, 50400})
        EXPECT_EQ(ParseTzOffset(FormatTzOffset(s)), s) << s;
    // And so does what any text was read as.
    for (const auto& c : cases)
        EXPECT_EQ(ParseTzOffset(FormatTzOffset(c.seconds)), c.seconds) << '"' << c.text << '"';
}

TEST(TzdlText, SwitchingTimes) {
    EXPECT_EQ(FormatSwitchTime(2, 0), "02:00");
    EXPECT_EQ(FormatSwitchTime(23, 59), "23:59");
    const struct {
        const char* text;
        int hour, minute;
    } cases[] = {{"02:00", 2, 0}, {"3:15", 3, 15}, {"7", 7, 0}, {"", 0, 0}, {"25:70", 25, 70}};
    for (const auto& c : cases) {
        std::int8_t h = -1;
        std::int8_t m = -1;
        ParseSwitchTime(c.text, h, m);
        EXPECT_EQ(h, c.hour) << c.text;
        EXPECT_EQ(m, c.minute) << c.text;
    }
}

TEST(TzdlText, PresetsHoldTheEuropeanRuleOfEveryYear) {
    const struct {
        TzdlRecord record;
        int standard, extra, beginMonth, beginHour, endMonth, endHour;
        const char* name;
        const char* dstName;
    } cases[] = {
        {PresetCetCest(), 3600, 3600, 3, 2, 10, 3, "CET  ", "CEST "},
        {PresetEetEest(), 7200, 3600, 3, 3, 10, 4, "EET  ", "EEST "},
        {PresetUtc(), 0, 0, 1, 0, 1, 0, "UTC  ", "UTC  "},
    };
    for (const auto& c : cases) {
        const TzdlRecord& r = c.record;
        EXPECT_EQ(r.standardOffset, c.standard);
        EXPECT_EQ(r.dstExtraOffset, c.extra);
        for (const DeviceDateTime* d : {&r.dstBegin, &r.dstEnd}) {
            EXPECT_EQ(static_cast<std::uint16_t>(d->year), 2007 | 0x8000);
            EXPECT_TRUE(IsAutomaticRule(*d));
            EXPECT_EQ(SwitchYear(d->year), 2007);
            EXPECT_EQ(d->wday, 0);
            EXPECT_EQ(d->minute, 0);
        }
        EXPECT_EQ(r.dstBegin.month, c.beginMonth);
        EXPECT_EQ(r.dstBegin.hour, c.beginHour);
        EXPECT_EQ(r.dstEnd.month, c.endMonth);
        EXPECT_EQ(r.dstEnd.hour, c.endHour);
        EXPECT_EQ(r.dstBegin.mday, c.beginMonth == 1 ? 1 : 25);
        EXPECT_STREQ(r.nameNoDst, c.name);
        EXPECT_STREQ(r.nameDst, c.dstName);
    }
}

}  // namespace
