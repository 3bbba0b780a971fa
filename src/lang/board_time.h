// Text of a board's time record for the status page: weekday, date, time and
// zone name in the current language. Takes the record's fields as plain
// integers so that this layer stays independent of the device library.
#pragma once

#include <string>

struct BoardTimeFields {
    int hundredths = 0;
    int seconds = 0;  // 255 = the board has no time
    int minutes = 0;
    int hours = 0;
    int day = 1;      // day of month
    int weekday = 1;  // 1 = Monday ... 7 = Sunday
    int month = 1;
    int year = 0;  // two digits, year modulo 100
    int status = 0;
    int offsetHours = 0;  // offset of the shown time from UTC
};

// Status bits of a board time record that the texts depend on.
constexpr int kBoardStatusDst = 0x02;
constexpr int kBoardStatusUtc = 0x10;

// False for a record with any field out of its range; such a record is shown
// as "N/A" instead of a wrong date.
bool IsFormattableBoardTime(const BoardTimeFields& time);

// Four-digit year from the record's two-digit year: 90..99 are 1990..1999,
// 0..89 are 2000..2089.
int FullYear(int twoDigitYear);

// "Fr, 24.12.2009  14:03:07.25 MEZ"; "N/A" when the seconds byte is 255.
// `britishNames` selects BST/GMT instead of CEST/CET names where they apply.
std::string BoardTimeText(const BoardTimeFields& time, bool britishNames);

// BoardTimeText for a formattable record, "N/A" otherwise.
std::string BoardTimeTextOrNa(const BoardTimeFields& time, bool britishNames);

// Zone name of a board time from its status byte and its UTC offset in seconds.
std::string ZoneName(int status, int offsetSeconds, bool britishNames);

// "+02", "-03:30", "+05:30", "+00:00:30": sign, hours, and minutes and seconds
// only where they are needed.
std::string FormatUtcOffset(int offsetSeconds);
