/*
 * Formats a board's time record as weekday, date, time and zone name, using the date order,
 * separators and language held in Lang(). BoardTimeTextOrNa range-checks every field first, while
 * BoardTimeText checks only the 255 seconds marker. ZoneName names the known zones by status bits
 * and offset, and falls back to UTC followed by a FormatUtcOffset suffix.
 */
#include "lang/board_time.h"

#include <cstdio>
#include <cstdlib>

#include "lang/language.h"

bool IsFormattableBoardTime(const BoardTimeFields& t) {
    // Seconds may reach 60 for a leap second.
    return t.hundredths >= 0 && t.hundredths < 100 && t.seconds >= 0 && t.seconds <= 60 &&
           t.minutes >= 0 && t.minutes < 60 && t.hours >= 0 && t.hours <= 23 && t.day >= 1 &&
           t.day <= 31 && t.weekday >= 1 && t.weekday <= 7 && t.month >= 1 && t.month <= 12 &&
           t.year >= 0 && t.year < 100;
}

int FullYear(int twoDigitYear) {
    return twoDigitYear >= 90 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

std::string BoardTimeText(const BoardTimeFields& t, bool britishNames) {
    if (t.seconds == 255)
        return kTextNotAvailable;
    // The board counts Sunday as 7; the abbreviations count it as 0.
    const int weekdayIndex = (t.weekday >= 7 || t.weekday < 0) ? 0 : t.weekday;
    std::string text = WeekdayAbbrev(weekdayIndex);
    text += ", ";
    text += DateText(t.day, t.month, FullYear(t.year));
    text += "  ";
    text += TimeText(t.hours, t.minutes, t.seconds, t.hundredths);
    text += ' ';
    // offsetHours is converted to seconds here, so a two-hour offset reaches ZoneName as 7200.
    text += ZoneName(t.status, t.offsetHours * 3600, britishNames);
    return text;
}

std::string BoardTimeTextOrNa(const BoardTimeFields& time, bool britishNames) {
    if (!IsFormattableBoardTime(time))
        return kTextNotAvailable;
    return BoardTimeText(time, britishNames);
}

std::string ZoneName(int status, int offsetSeconds, bool britishNames) {
    const bool german = Lang().languageIndex == 1;
    // UTC needs both the UTC bit and a zero offset. With the UTC bit set and an offset of 3600,
    // the name comes from the branches below.
    if ((status & kBoardStatusUtc) != 0 && offsetSeconds == 0)
        return kTextUtc;
    if ((status & kBoardStatusDst) != 0) {
        if (offsetSeconds == 7200)
            return german ? "MESZ" : "CEST";
        if (offsetSeconds == 3600 && britishNames)
            return german ? "WESZ" : "BST";
    } else {
        if (offsetSeconds == 3600)
            return german ? "MEZ" : "CET";
        if (offsetSeconds == 0 && britishNames)
            return german ? "WEZ" : "GMT";
    }
    // For example, -12600 seconds with no matching name gives "UTC-03:30".
    return std::string(kTextUtc) + FormatUtcOffset(offsetSeconds);
}

std::string FormatUtcOffset(int offsetSeconds) {
    const long magnitude = std::labs(static_cast<long>(offsetSeconds));
    const long hours = magnitude / 3600;
    const long minutes = magnitude % 3600 / 60;
    const long seconds = magnitude % 60;
    char buffer[32];
    int length =
        std::snprintf(buffer, sizeof buffer, "%c%02ld", offsetSeconds < 0 ? '-' : '+', hours);
    // Minutes are also printed when only the seconds are nonzero, so the seconds always stay in
    // the third field.
    if (minutes != 0 || seconds != 0) {
        length += std::snprintf(buffer + length, sizeof buffer - length, ":%02ld", minutes);
    }
    if (seconds != 0) {
        std::snprintf(buffer + length, sizeof buffer - length, ":%02ld", seconds);
    }
    return buffer;
}
