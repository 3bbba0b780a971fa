/*
 * Converts the fields of a time zone record to and from the texts the time zone page shows, and
 * builds the preset records. Offsets are seconds in the record and "hh:mm" in text, and switching
 * times are an hour and a minute. SwitchYear and IsAutomaticRule split a switching date's year
 * into the number and the automatic flag. The three presets all come from Zone and RuleDate, so
 * each of their switching dates carries the automatic flag on the year 2007.
 */
#include "pages/tzdl_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const kWeekdayNames[14] = {
    "Sunday",   "Sonntag",  "Monday",     "Montag", "Tuesday", "Dienstag", "Wednesday",
    "Mittwoch", "Thursday", "Donnerstag", "Friday", "Freitag", "Saturday", "Samstag",
};

const char* const kMonthNames[24] = {
    "January",   "Januar", "February", "Februar", "March",    "März",  "April",    nullptr,
    "May",       "Mai",    "June",     "Juni",    "July",     "Juli",  "August",   nullptr,
    "September", nullptr,  "October",  "Oktober", "November", nullptr, "December", "Dezember",
};

std::string FormatTzOffset(int seconds) {
    // Division truncates toward zero, so the remainder keeps the sign and abs makes the minutes
    // positive: -12600 gives hours -3, remainder -1800, minutes 30, "-03:30".
    const int hours = seconds / 3600;
    const int minutes = std::abs((seconds - hours * 3600) / 60);
    char text[32];
    // With hours 0 the sign would be lost by %d: -1800 gives hours 0 and minutes 30, so "-00:" is
    // written by hand to give "-00:30".
    if (seconds < 0 && hours == 0)
        std::snprintf(text, sizeof text, "-00:%2.2d", minutes);
    else
        std::snprintf(text, sizeof text, "%2.2d:%2.2d", hours, minutes);
    return text;
}

namespace {

// A decimal number at `p`, at most `limit` in size; advances `p`.
long ReadNumber(const char*& p, long limit) {
    long value = 0;
    // Digits beyond the limit are still consumed, so parsing goes on after the number. "12345"
    // with limit 999 builds 1, 12, 123, 1234, then skips the 5 and returns the cap, 999.
    while (*p >= '0' && *p <= '9') {
        if (value < limit)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return value < limit ? value : limit;
}

}  // namespace

int ParseTzOffset(const std::string& text) {
    // Checking the characters first lets the parse below assume only signs, digits and ':'.
    if (text.empty() || text.find_first_not_of("+-0123456789:") != std::string::npos)
        return 0;
    const char* p = text.c_str();
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    // A zone is never more than a day away from UTC; the limits only keep
    // absurd input from overflowing.
    const long hours = ReadNumber(p, 999);
    long minutes = 0;
    if (*p == ':') {
        ++p;
        // A sign after the colon is skipped and ignored; the minutes take the sign in front of the
        // hours, so "-3:-30" gives the same -12600 as "-3:30".
        if (*p == '+' || *p == '-')
            ++p;
        minutes = ReadNumber(p, 999);
    }
    // Minutes past the hour carry into the hours; the sum is held to what a
    // text reads, so that the offset shown after saving reads back as itself.
    const long total = std::min(hours * 60 + minutes, 999L * 60 + 59);
    const long seconds = total * 60;
    return static_cast<int>(negative ? -seconds : seconds);
}

std::string FormatSwitchTime(int hour, int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%2.2d:%2.2d", hour, minute);
    return text;
}

void ParseSwitchTime(const std::string& text, std::int8_t& hour, std::int8_t& minute) {
    // h and m start at 0 because sscanf leaves a field it cannot match untouched: "2" gives 02:00.
    short h = 0;
    short m = 0;
    std::sscanf(text.c_str(), "%hd:%hd", &h, &m);
    hour = static_cast<std::int8_t>(h);
    minute = static_cast<std::int8_t>(m);
}

int SwitchYear(std::int16_t year) {
    // The unsigned cast keeps the bit pattern of a negative int16, and the mask drops the top bit,
    // so the result lies between 0 and 32767.
    return static_cast<std::uint16_t>(year) & 0x7FFF;
}

bool IsAutomaticRule(const DeviceDateTime& date) {
    return (static_cast<std::uint16_t>(date.year) & VLK_DTT_AUTOMATIC) != 0;
}

namespace {

DeviceDateTime RuleDate(int month, int day, int hour) {
    // Value-initialised, so the minute and every other field not set below is 0.
    DeviceDateTime d{};
    d.year = static_cast<std::int16_t>(2007 | VLK_DTT_AUTOMATIC);
    d.month = static_cast<std::int8_t>(month);
    d.mday = static_cast<std::int8_t>(day);
    d.wday = 0;
    d.hour = static_cast<std::int8_t>(hour);
    return d;
}

TzdlRecord Zone(int standard, int extra, DeviceDateTime begin, DeviceDateTime end, const char* name,
                const char* dstName) {
    TzdlRecord r{};
    r.standardOffset = standard;
    r.dstExtraOffset = extra;
    r.dstBegin = begin;
    r.dstEnd = end;
    // The copy includes the terminating NUL, so each name needs its length plus one byte in the
    // record; the names used here are five characters plus the NUL.
    std::memcpy(r.nameNoDst, name, std::strlen(name) + 1);
    std::memcpy(r.nameDst, dstName, std::strlen(dstName) + 1);
    return r;
}

}  // namespace

TzdlRecord PresetCetCest() {
    // The 25th is the earliest day the last Sunday of March or October can fall on (31 minus 6).
    return Zone(3600, 3600, RuleDate(3, 25, 2), RuleDate(10, 25, 3), "CET  ", "CEST ");
}

TzdlRecord PresetUtc() {
    // Begin and end are the same date and there is no extra offset, so a switch changes nothing.
    return Zone(0, 0, RuleDate(1, 1, 0), RuleDate(1, 1, 0), "UTC  ", "UTC  ");
}

TzdlRecord PresetEetEest() {
    return Zone(7200, 3600, RuleDate(3, 25, 3), RuleDate(10, 25, 4), "EET  ", "EEST ");
}
