/*
 * Converts between microseconds since 1970 and calendar dates, and works out when a board's zone
 * switches to and from daylight saving. FloorDiv underlies every split, so instants before 1970
 * break down the same way as later ones. DaysFromCivil and CivilFromMicros are inverse day counts.
 * The switch helpers feed ZoneAt, which picks European or record-given instants for the year of
 * the UTC instant and derives offset, daylight flag and announcement from them.
 */
#include "civil_time.h"

namespace vlksim {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Precondition b != 0. C++ division truncates toward zero, so a step down is needed when there
    // is a remainder and the signs differ: -7 / 2 gives -3 with remainder -1, so the result
    // becomes -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Howard Hinnant's days-from-civil algorithm (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Bad months give 0 days, so callers check the month first.
    if (month < 1 || month > 12) {
        return 0;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + ((month == 2 && leap) ? 1 : 0);
}

CivilTime CivilFromMicros(std::int64_t micros) {
    CivilTime t;
    // Floor division keeps micros in 0..999999 before 1970: -1 µs gives 23:59:59 on 1969-12-31
    // with micros 999999.
    const std::int64_t secs = FloorDiv(micros, kMicrosPerSecond);
    t.micros = static_cast<int>(micros - secs * kMicrosPerSecond);
    const std::int64_t days = FloorDiv(secs, 86400);
    const std::int64_t sod = secs - days * 86400;
    t.hour = static_cast<int>(sod / 3600);
    t.minute = static_cast<int>(sod / 60 % 60);
    t.second = static_cast<int>(sod % 60);

    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    // 1970-01-01 was a Thursday (4).
    t.weekday = static_cast<int>(FloorDiv(days + 3, 7) * -7 + days + 3) + 1;
    t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1)) + 1;
    return t;
}

std::int64_t MicrosFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t secs =
        DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return secs * kMicrosPerSecond;
}

namespace {

// Weekday 0 = Sunday .. 6 = Saturday of a date.
int SundayBasedWeekday(int year, int month, int day) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    return static_cast<int>((FloorDiv(days, 7) * -7 + days + 4) % 7);
}

std::int64_t LastSundayUtc(int year, int month, int hourUtc) {
    const int last = DaysInMonth(year, month);
    // Stepping back wd days from the month's last day lands on its last Sunday: if the 31st is a
    // Wednesday (wd 3), the result is the 28th at hourUtc.
    const int wd = SundayBasedWeekday(year, month, last);
    return (DaysFromCivil(year, month, last - wd)) * 86400 + hourUtc * 3600;
}

// First day with the record's weekday on or after its date, at its local time.
std::optional<std::int64_t> RuleInstantLocal(const DeviceDateTime& d, int year) {
    if (d.month < 1 || d.month > 12 || d.mday < 1 || d.mday > DaysInMonth(year, d.month) ||
        d.wday < 0 || d.wday > 6) {
        return std::nullopt;
    }
    int day = d.mday;
    // Moves forward up to six days to the wanted weekday: a Sunday rule on the 25th, when the 25th
    // is a Thursday, gives shift 3, the 28th.
    const int shift = (d.wday - SundayBasedWeekday(year, d.month, day) + 7) % 7;
    std::int64_t days = DaysFromCivil(year, d.month, day) + shift;
    return days * 86400 + d.hour * 3600 + d.minute * 60;
}

std::optional<std::int64_t> FixedInstantLocal(const DeviceDateTime& d, int year) {
    // The top bit of the record's year is masked off before comparing, so a fixed date yields an
    // instant only in its own year.
    if ((d.year & 0x7FFF) != year || !IsValidDateTime(year, d.month, d.mday, d.hour, d.minute, 0)) {
        return std::nullopt;
    }
    return DaysFromCivil(year, d.month, d.mday) * 86400 + d.hour * 3600 + d.minute * 60;
}

}  // namespace

DstSwitches EuropeanSwitches(int year) {
    return DstSwitches{LastSundayUtc(year, 3, 1), LastSundayUtc(year, 10, 1)};
}

std::optional<DstSwitches> TzdlSwitches(const TzdlRecord& tzdl, int year) {
    if (tzdl.dstExtraOffset == 0) {
        return std::nullopt;
    }
    // The flag is read from the end record's year alone and decides the form of both records.
    const bool automatic = (static_cast<std::uint16_t>(tzdl.dstEnd.year) & VLK_DTT_AUTOMATIC) != 0;
    const auto begin =
        automatic ? RuleInstantLocal(tzdl.dstBegin, year) : FixedInstantLocal(tzdl.dstBegin, year);
    const auto end =
        automatic ? RuleInstantLocal(tzdl.dstEnd, year) : FixedInstantLocal(tzdl.dstEnd, year);
    // Equal instants leave no daylight period and count as no rule. Example: with standard offset
    // 3600 and extra 3600, an end at 03:00 local becomes 01:00 UTC.
    if (!begin || !end || *begin == *end) {
        return std::nullopt;
    }
    // Begin is given in standard time, end in daylight saving time.
    return DstSwitches{*begin - tzdl.standardOffset,
                       *end - tzdl.standardOffset - tzdl.dstExtraOffset};
}

ZoneState ZoneAt(const ZoneRule& rule, std::int64_t utcSeconds) {
    ZoneState z;
    z.offset = rule.standardOffset;
    if (rule.dst == ZoneRule::Dst::None) {
        return z;
    }
    // The year comes from the UTC instant, not local time.
    const int year = CivilFromMicros(utcSeconds * kMicrosPerSecond).year;
    std::optional<DstSwitches> sw;
    if (rule.dst == ZoneRule::Dst::European) {
        sw = EuropeanSwitches(year);
    } else {
        sw = TzdlSwitches(rule.tzdl, year);
    }
    if (!sw) {
        return z;
    }
    // Southern-hemisphere rules have the end before the begin in a year.
    if (sw->beginUtc < sw->endUtc) {
        z.dst = utcSeconds >= sw->beginUtc && utcSeconds < sw->endUtc;
    } else {
        z.dst = utcSeconds >= sw->beginUtc || utcSeconds < sw->endUtc;
    }
    const std::int64_t next = z.dst ? sw->endUtc : sw->beginUtc;
    // Announced only while the next switch lies strictly ahead and at most 3600 seconds away.
    z.changeAnnounced = next > utcSeconds && next - utcSeconds <= 3600;
    if (z.dst) {
        z.offset += rule.dstExtraOffset;
    }
    return z;
}

bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1970 && year <= 2999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

}  // namespace vlksim
