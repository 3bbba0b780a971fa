/*
 * Tests the board time texts from lang/board_time.h. A BoardTimeFields record becomes one line of
 * weekday, date, time and zone in the current language, and a two-digit year is completed.
 * Validity limits make BoardTimeTextOrNa give N/A. Zone names come from status bits and offset,
 * and FormatUtcOffset writes the offset. The language is process-wide state, so each test starts
 * and ends in the US setting.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang/board_time.h"
#include "lang/language.h"

namespace {

class BoardTimeTest : public ::testing::Test {
  protected:
    void SetUp() override { SetLanguageState(kLanguageCodeUs); }
    void TearDown() override { SetLanguageState(kLanguageCodeUs); }

    // Friday, 24 December 2009, 14:03:07.25 in CET.
    static BoardTimeFields Christmas() {
        // Weekday 5 is Friday on the board's Monday-first 1..7 count, year 9 completes to 2009,
        // and offsetHours 1 with status 0 gives CET.
        BoardTimeFields t;
        t.hundredths = 25;
        t.seconds = 7;
        t.minutes = 3;
        t.hours = 14;
        t.day = 24;
        t.weekday = 5;
        t.month = 12;
        t.year = 9;
        t.status = 0;
        t.offsetHours = 1;
        return t;
    }
};

TEST_F(BoardTimeTest, TextInEachLanguage) {
    // The code picks date order and separator: 49 day.month, 44 day/month, 1 month-day. German
    // also renames the zone. For a valid time both text functions give the same line.
    const std::pair<int, const char*> cases[] = {
        {49, "Fr, 24.12.2009  14:03:07.25 MEZ"},
        {44, "Fr, 24/12/2009  14:03:07.25 CET"},
        {1, "Fr, 12-24-2009  14:03:07.25 CET"},
    };
    for (const auto& [code, expected] : cases) {
        SetLanguageState(code);
        EXPECT_EQ(BoardTimeText(Christmas(), false), expected) << code;
        EXPECT_EQ(BoardTimeTextOrNa(Christmas(), false), expected) << code;
    }
}

TEST_F(BoardTimeTest, YearCompletionAroundTheBase) {
    // Two digits 0..89 become 20xx and 90..99 become 19xx. The full US text must show the same
    // year after "12-24-".
    const std::pair<int, int> cases[] = {{0, 2000}, {9, 2009}, {89, 2089}, {90, 1990}, {99, 1999}};
    for (const auto& [twoDigits, full] : cases) {
        EXPECT_EQ(FullYear(twoDigits), full) << twoDigits;
        BoardTimeFields t = Christmas();
        t.year = twoDigits;
        EXPECT_NE(BoardTimeText(t, false).find("12-24-" + std::to_string(full)), std::string::npos)
            << twoDigits;
    }
}

TEST_F(BoardTimeTest, SundayIsSevenOnTheBoard) {
    SetLanguageState(49);
    const std::pair<int, const char*> cases[] = {
        {1, "Mo,"}, {2, "Di,"}, {6, "Sa,"}, {7, "So,"}, {8, "So,"}, {200, "So,"}, {0, "So,"},
    };
    for (const auto& [weekday, prefix] : cases) {
        BoardTimeFields t = Christmas();
        t.weekday = weekday;
        EXPECT_EQ(BoardTimeText(t, false).rfind(prefix, 0), 0u) << weekday;
    }
}

TEST_F(BoardTimeTest, NoTimeGivesNotAvailable) {
    BoardTimeFields t = Christmas();
    // Seconds of 255 mark a board without a time. Even plain BoardTimeText gives N/A then, and the
    // british flag does not change that.
    t.seconds = 255;
    EXPECT_EQ(BoardTimeText(t, false), "N/A");
    EXPECT_EQ(BoardTimeTextOrNa(t, true), "N/A");
}

TEST_F(BoardTimeTest, ValidityLimits) {
    struct Case {
        const char* field;
        // A pointer to member lets one loop set whichever field the row names.
        int BoardTimeFields::*member;
        int lastGood;
        int firstBad;
        int lowBad;
    };
    // Each row's valid range is lowBad+1 through lastGood inclusive. Seconds allow 60, day,
    // weekday and month start at 1, and the other fields start at 0.
    const Case cases[] = {
        {"hundredths", &BoardTimeFields::hundredths, 99, 100, -1},
        {"seconds", &BoardTimeFields::seconds, 60, 61, -1},
        {"minutes", &BoardTimeFields::minutes, 59, 60, -1},
        {"hours", &BoardTimeFields::hours, 23, 24, -1},
        {"day", &BoardTimeFields::day, 31, 32, 0},
        {"weekday", &BoardTimeFields::weekday, 7, 8, 0},
        {"month", &BoardTimeFields::month, 12, 13, 0},
        {"year", &BoardTimeFields::year, 99, 100, -1},
    };
    EXPECT_TRUE(IsFormattableBoardTime(Christmas()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        BoardTimeFields t = Christmas();
        t.*c.member = c.lastGood;
        EXPECT_TRUE(IsFormattableBoardTime(t));
        EXPECT_NE(BoardTimeTextOrNa(t, false), "N/A");
        // lowBad + 1 checks the lower edge, just as lastGood checks the upper one.
        t.*c.member = c.lowBad + 1;
        EXPECT_TRUE(IsFormattableBoardTime(t));
        t.*c.member = c.firstBad;
        EXPECT_FALSE(IsFormattableBoardTime(t));
        EXPECT_EQ(BoardTimeTextOrNa(t, false), "N/A");
        t.*c.member = c.lowBad;
        EXPECT_FALSE(IsFormattableBoardTime(t));
        EXPECT_EQ(BoardTimeTextOrNa(t, false), "N/A");
    }
}

TEST_F(BoardTimeTest, ZoneNames) {
    struct Case {
        int status;
        int offset;
        bool british;
        const char* english;
        const char* german;
    };
    // The offset here is in seconds. Bit 0x10 gives UTC only at offset 0, even with 0x02 also set.
    // 0x02 gives CEST at 7200, and BST at 3600 only with the british flag. Status 0 at 3600 is CET
    // either way, and at 0 it is GMT only when british. Every other case falls back to UTC plus
    // FormatUtcOffset, the same in both languages.
    const Case cases[] = {
        {0x10, 0, false, "UTC", "UTC"},
        {0x10, 0, true, "UTC", "UTC"},
        {0x12, 0, false, "UTC", "UTC"},
        {0x10, 3600, false, "CET", "MEZ"},  // the UTC bit only counts at offset 0
        {0x02, 7200, false, "CEST", "MESZ"},
        {0x02, 7200, true, "CEST", "MESZ"},
        {0x02, 3600, true, "BST", "WESZ"},
        {0x02, 3600, false, "UTC+01", "UTC+01"},
        {0x02, 0, false, "UTC+00", "UTC+00"},
        {0x00, 3600, false, "CET", "MEZ"},
        {0x00, 3600, true, "CET", "MEZ"},
        {0x00, 0, true, "GMT", "WEZ"},
        {0x00, 0, false, "UTC+00", "UTC+00"},
        {0x00, 7200, false, "UTC+02", "UTC+02"},
        {0x00, 19800, false, "UTC+05:30", "UTC+05:30"},
        {0x02, -12600, false, "UTC-03:30", "UTC-03:30"},
        {0x00, -18000, true, "UTC-05", "UTC-05"},
        {0xFD, 7200, false, "UTC+02", "UTC+02"},  // every bit but DST and UTC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " offset " << c.offset
                                        << " british " << c.british);
        SetLanguageState(1);
        EXPECT_EQ(ZoneName(c.status, c.offset, c.british), c.english);
        SetLanguageState(49);
        EXPECT_EQ(ZoneName(c.status, c.offset, c.british), c.german);
    }
}

TEST_F(BoardTimeTest, OffsetWriting) {
    // The sign is always written and hours take at least two digits with no cap: 127 hours gives
    // +127. Minutes appear when minutes or seconds are nonzero, seconds only when nonzero. So
    // 19800 = 5h30m gives +05:30, 30 gives +00:00:30, -3661 gives -01:01:01, and -60 gives -00:01.
    const std::pair<int, const char*> cases[] = {
        {0, "+00"},         {7200, "+02"},        {-7200, "-02"},       {19800, "+05:30"},
        {-12600, "-03:30"}, {30, "+00:00:30"},    {-3661, "-01:01:01"}, {45900, "+12:45"},
        {-43200, "-12"},    {127 * 3600, "+127"}, {-60, "-00:01"},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(FormatUtcOffset(seconds), expected) << seconds;
    }
}

TEST_F(BoardTimeTest, BritishNamesInTheFullText) {
    BoardTimeFields t = Christmas();
    t.status = 0x02;
    t.offsetHours = 1;
    t.weekday = 3;
    SetLanguageState(44);
    // Weekday 3 is We / Mi. With DST status and offsetHours 1 the british flag names BST, and
    // German names it WESZ. An offset of -3 hours has no name, so it is written as UTC-03.
    EXPECT_EQ(BoardTimeText(t, true), "We, 24/12/2009  14:03:07.25 BST");
    SetLanguageState(49);
    EXPECT_EQ(BoardTimeText(t, true), "Mi, 24.12.2009  14:03:07.25 WESZ");
    t.offsetHours = -3;
    EXPECT_EQ(BoardTimeText(t, true), "Mi, 24.12.2009  14:03:07.25 UTC-03");
}

}  // namespace
