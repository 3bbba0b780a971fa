/*
 * Converts between UTC microseconds and calendar fields with day-count arithmetic on a March-based
 * year, decides daylight saving from a zone record's switch rules, and turns the results into
 * board records and Transfer timing. BoardLocalTime and LocalTimeIsDst both go through ZoneAt,
 * which uses SwitchLocal to turn the year's switching dates into local seconds and then shifts
 * them to UTC. The Transfer helpers work on single PC clock readings and leave the sleeping and
 * writing to the caller.
 */
#include "app/set_time_logic.h"

#include <cstring>

#include "pages/tzdl_text.h"

namespace {

// Rounds toward minus infinity, unlike C++ division, which truncates: FloorDiv(-1, 1000000) first
// gives 0, the remainder −1 has the opposite sign, so the result is −1. This keeps instants before
// 1970 on the right second and day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Counts days from 1970-01-01 to a Gregorian date. Years start in March, so the leap day comes
// last, and era counts 400-year blocks of 146097 days. Trace for 1970-01-01: y 1969, era 4, yoe
// 369, mp 10, doy 306; the sum is 719468, minus 719468 gives 0.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// 0 = Sunday ... 6 = Saturday.
int SundayWeekday(std::int64_t days) {
    // Day 0 (1970-01-01) gives 4, a Thursday; the second modulo keeps negative day counts in 0..6,
    // so day −1 gives 3.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

// Local instant (seconds) of a switching date in a year, or false.
bool SwitchLocal(const DeviceDateTime& d, bool automatic, int year, std::int64_t& out) {
    // A month or day outside that year's calendar, such as 29 February in a common year, gives no
    // switch.
    if (d.month < 1 || d.month > 12 || d.mday < 1 || d.mday > DaysInMonth(year, d.month))
        return false;
    std::int64_t days = DaysFromCivil(year, d.month, d.mday);
    if (automatic) {
        if (d.wday < 0 || d.wday > 6)
            return false;
        // Moves to the first rule weekday on or after the date: rule 25 March and Sunday (0), with
        // the 25th a Thursday (4), moves (0−4+7)%7 = 3 days to the 28th.
        days += (d.wday - SundayWeekday(days) + 7) % 7;
    } else if (SwitchYear(d.year) != year) {
        return false;
    }
    // Local seconds of the switch; the rule has no seconds field, and ZoneAt shifts the result to
    // UTC.
    out = days * 86400 + d.hour * 3600 + d.minute * 60;
    return true;
}

}  // namespace

// Gives 0 for a month outside 1..12, which makes DateExists false. Gregorian leap rule: 2000 has a
// 29 February, 2100 does not.
int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + ((month == 2 && leap) ? 1 : 0);
}

bool DateExists(int year, int month, int day) {
    return day >= 1 && day <= DaysInMonth(year, month);
}

std::int64_t SecondsFromCivil(int year, int month, int day, int hour, int minute, int second) {
    // Local wall-clock seconds counted from 1970, with no zone applied and no range check on the
    // fields.
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// Inverse of DaysFromCivil, working on floored seconds: −1 µs gives 1969-12-31 23:59:59 with
// millis 999 and weekday 3, a Wednesday.
CivilFields CivilFromMicros(std::int64_t micros) {
    CivilFields c;
    const std::int64_t secs = FloorDiv(micros, kMicrosPerSecond);
    c.millis = static_cast<int>((micros - secs * kMicrosPerSecond) / 1000);
    const std::int64_t days = FloorDiv(secs, 86400);
    const std::int64_t sod = secs - days * 86400;
    c.hour = static_cast<int>(sod / 3600);
    c.minute = static_cast<int>(sod / 60 % 60);
    c.second = static_cast<int>(sod % 60);
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0..9 are March to December, and 10 and 11 are January and
    // February, which belong to the next calendar year.
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
    const int sunday = SundayWeekday(days);
    c.weekday = sunday == 0 ? 7 : sunday;
    return c;
}

TzdlRecord ZoneForTzCode(std::uint8_t code, std::uint16_t refType, const TzdlRecord& current) {
    TzdlRecord zone;
    switch (code) {
        case VLK_TZCODE_CET_CEST:
            zone = PresetCetCest();
            // Only code 0 depends on the reference type.
            if (refType == VLK_REF_LONGWAVE_UK)
                zone.standardOffset = 0;  // GMT/BST on the same switching dates
            return zone;
        case VLK_TZCODE_CET:
            zone = PresetUtc();
            zone.standardOffset = 3600;
            return zone;
        case VLK_TZCODE_UTC:
            return PresetUtc();
        case VLK_TZCODE_EET_EEST:
            return PresetEetEest();
        default:
            // An unknown code returns the record found before, so it changes nothing.
            return current;
    }
}

TzdlRecord ZoneForFirmwareText(const std::string& firmwareId) {
    const auto has = [&](const char* name) { return firmwareId.find(name) != std::string::npos; };
    TzdlRecord zone;
    // The first match wins in this order; text naming none of the four gives the CET/CEST preset.
    if (has("OEZ"))
        return PresetEetEest();
    if (has("MEZ")) {
        zone = PresetUtc();
        zone.standardOffset = 3600;
        return zone;
    }
    if (has("MESZ")) {
        zone = PresetUtc();
        zone.standardOffset = 7200;
        return zone;
    }
    if (has("UTC"))
        return PresetUtc();
    return PresetCetCest();
}

TzdlRecord ZoneForRefOffset(std::int16_t minutes) {
    TzdlRecord zone = PresetUtc();
    // Minutes become seconds: −300 minutes gives −18000.
    zone.standardOffset = minutes * 60;
    return zone;
}

bool ZoneHasDst(const TzdlRecord& zone) {
    // Byte-equal begin and end rules count as no daylight saving, and so does a zero extra offset.
    return zone.dstExtraOffset != 0 &&
           std::memcmp(&zone.dstBegin, &zone.dstEnd, sizeof zone.dstBegin) != 0;
}

ZoneInstant ZoneAt(const TzdlRecord& zone, std::int64_t utcSeconds) {
    ZoneInstant z;
    z.offset = zone.standardOffset;
    if (!ZoneHasDst(zone))
        return z;
    const bool automatic = IsAutomaticRule(zone.dstEnd);
    // The switching year is taken from the instant's local standard time.
    const int year = CivilFromMicros((utcSeconds + zone.standardOffset) * kMicrosPerSecond).year;
    std::int64_t begin = 0;
    std::int64_t end = 0;
    if (!SwitchLocal(zone.dstBegin, automatic, year, begin) ||
        !SwitchLocal(zone.dstEnd, automatic, year, end))
        return z;
    // The begin is in local standard time and the end in local daylight saving time, so each loses
    // its own offset to become UTC. With standard 3600 and extra 3600, a 02:00 begin and a 03:00
    // end both become 01:00 UTC.
    begin -= zone.standardOffset;
    end -= zone.standardOffset + zone.dstExtraOffset;
    // Equal switch instants give no daylight saving, just as an invalid switch date above does.
    if (begin == end)
        return z;
    // Zones of the southern hemisphere end daylight saving before it begins.
    z.dst = begin < end ? (utcSeconds >= begin && utcSeconds < end)
                        : (utcSeconds >= begin || utcSeconds < end);
    if (z.dst)
        z.offset += zone.dstExtraOffset;
    return z;
}

CivilFields BoardLocalTime(const TzdlRecord& zone, std::int64_t utcMicros, bool* dst) {
    // Seconds are floored, so the offset is chosen for the second that holds the instant; the
    // sub-second part stays in the result.
    const ZoneInstant z = ZoneAt(zone, FloorDiv(utcMicros, kMicrosPerSecond));
    if (dst)
        *dst = z.dst;
    return CivilFromMicros(utcMicros + std::int64_t{z.offset} * kMicrosPerSecond);
}

bool LocalTimeIsDst(const TzdlRecord& zone, const CivilFields& local) {
    if (!ZoneHasDst(zone))
        return false;
    const std::int64_t secs = SecondsFromCivil(local.year, local.month, local.day, local.hour,
                                               local.minute, local.second);
    // Reads the local time as if daylight saving applied and asks ZoneAt about that UTC instant.
    // With CET/CEST ending at 03:00, local 02:30 maps to 00:30 UTC, before the end, so true; local
    // 03:30 maps to 01:30 UTC, after it, so false.
    return ZoneAt(zone, secs - zone.standardOffset - zone.dstExtraOffset).dst;
}

DeviceTime MakeDeviceTime(const CivilFields& local, int hundredths, bool dst) {
    // Value-initialized, so status stays 0 unless dst sets VLK_TM_DST; the millis of local are
    // dropped.
    DeviceTime t{};
    t.hundredths = static_cast<std::uint8_t>(hundredths);
    t.seconds = static_cast<std::uint8_t>(local.second);
    t.minutes = static_cast<std::uint8_t>(local.minute);
    t.hours = static_cast<std::uint8_t>(local.hour);
    t.mday = static_cast<std::uint8_t>(local.day);
    const std::int64_t days = DaysFromCivil(local.year, local.month, local.day);
    const int sunday = SundayWeekday(days);
    // Weekday 1 = Monday ... 7 = Sunday, computed from the date rather than taken from
    // local.weekday.
    t.wday = static_cast<std::uint8_t>(sunday == 0 ? 7 : sunday);
    t.month = static_cast<std::uint8_t>(local.month);
    // Two-digit year: 2024 is written as 24.
    t.year = static_cast<std::uint8_t>(local.year % 100);
    if (dst)
        t.status = VLK_TM_DST;
    return t;
}

ChannelTime MakeChannelTime(const CivilFields& local) {
    ChannelTime t{};
    // Only date and time are filled; there are no hundredths, weekday or daylight-saving flag.
    t.channel = -1;
    t.dateTime.year = static_cast<std::int16_t>(local.year);
    t.dateTime.month = static_cast<std::int8_t>(local.month);
    t.dateTime.mday = static_cast<std::int8_t>(local.day);
    t.dateTime.hour = static_cast<std::int8_t>(local.hour);
    t.dateTime.minute = static_cast<std::int8_t>(local.minute);
    t.dateTime.second = static_cast<std::int8_t>(local.second);
    return t;
}

bool AcceptClockSample(std::int64_t readingMicros, std::int64_t previousMicros) {
    const auto millis = [](std::int64_t us) {
        // Millisecond part 0..999 of a reading, floored so that readings before 1970 also fall in
        // this range.
        return static_cast<int>(FloorDiv(us, 1000) - FloorDiv(us, kMicrosPerSecond) * 1000);
    };
    const int ms = millis(readingMicros);
    // Example: a reading at 12.120 s after one at 12.110 s is accepted; 12.125 s (not a multiple
    // of ten), a second reading at 12.120 s, or 13.000 s is not.
    return ms != millis(previousMicros) && ms != 0 && ms % 10 == 0;
}

TransferStep PlanTransfer(std::int64_t readingMicros, bool takesHundredths) {
    TransferStep step;
    const std::int64_t second = FloorDiv(readingMicros, kMicrosPerSecond);
    const int ms = static_cast<int>((readingMicros - second * kMicrosPerSecond) / 1000);
    if (takesHundredths) {
        // Written at once at the reading's hundredth: .789 s gives hundredths 78 and a write time
        // of .780 s, with sleepMs left at 0.
        step.writeUtcMicros = second * kMicrosPerSecond + ms / 10 * 10000;
        step.hundredths = ms / 10;
        return step;
    }
    // A reading in second 59 of a minute is not written; the step asks for a 300 ms wait and a
    // fresh sample instead.
    if (second % 60 > 58) {
        step.restart = true;
        step.sleepMs = kTransferRestartMs;
        return step;
    }
    // Sleeps to the next whole second and writes that second: a reading at 56.789 s sleeps 211 ms
    // and writes 57.000 s.
    step.sleepMs = 1000 - ms;
    step.writeUtcMicros = (second + 1) * kMicrosPerSecond;
    return step;
}
