#include "signals/dcf77.h"

namespace vlksim {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm),
// so that minute arithmetic across month and year ends needs no month table.
long long DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

void CivilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
}

CivilMinute AddMinutes(const CivilMinute& t, int minutes) {
    long long total = (DaysFromCivil(t.year, t.month, t.day) * 24 + t.hour) * 60 + t.minute;
    total += minutes;
    long long days = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    const int minuteOfDay = static_cast<int>(total - days * 1440);
    CivilMinute out;
    CivilFromDays(days, out.year, out.month, out.day);
    out.hour = minuteOfDay / 60;
    out.minute = minuteOfDay % 60;
    return out;
}

// Writes `value` in BCD, least significant bit first, into `count` bits from
// `first`; returns the number of 1 bits written (for the parity bits).
int PutBcd(Dcf77MinuteBits& bits, int first, int count, int value) {
    const int bcd = (value / 10) << 4 | (value % 10);
    int ones = 0;
    for (int i = 0; i < count; ++i) {
        const int bit = (bcd >> i) & 1;
        bits[static_cast<std::size_t>(first + i)] = static_cast<std::uint8_t>(bit);
        ones += bit;
    }
    return ones;
}

}  // namespace

int Weekday(int year, int month, int day) {
    // 1970-01-01 was a Thursday (4).
    const long long days = DaysFromCivil(year, month, day);
    const int fromMonday = static_cast<int>(((days + 3) % 7 + 7) % 7);
    return fromMonday + 1;
}

Dcf77EncodedTime Dcf77EncodedMinute(const CivilMinute& current, const Dcf77Flags& flags) {
    Dcf77EncodedTime out;
    out.time = AddMinutes(current, 1);
    out.summerTime = flags.summerTime;
    // The announcement runs only in the hour before the switch, so the last
    // minute of an announced hour is the one whose successor is in the other zone:
    // 01:59 CET is followed by 03:00 CEST, 02:59 CEST by 02:00 CET.
    if (flags.changeAnnounced && current.minute == 59) {
        out.summerTime = !flags.summerTime;
        out.time = AddMinutes(out.time, out.summerTime ? 60 : -60);
    }
    return out;
}

Dcf77MinuteBits EncodeDcf77Minute(const CivilMinute& current, const Dcf77Flags& flags) {
    const Dcf77EncodedTime next = Dcf77EncodedMinute(current, flags);
    const CivilMinute& t = next.time;

    Dcf77MinuteBits bits{};
    // Bits 0..14 (minute start and civil warning bits) stay 0.
    bits[15] = flags.callBit ? 1 : 0;
    bits[16] = flags.changeAnnounced ? 1 : 0;
    bits[17] = next.summerTime ? 1 : 0;
    bits[18] = next.summerTime ? 0 : 1;
    bits[19] = flags.leapSecondAnnounced ? 1 : 0;
    bits[20] = 1;

    // Each parity bit completes its group to an even number of ones.
    bits[28] = static_cast<std::uint8_t>(PutBcd(bits, 21, 7, t.minute) & 1);
    bits[35] = static_cast<std::uint8_t>(PutBcd(bits, 29, 6, t.hour) & 1);
    int dateOnes = PutBcd(bits, 36, 6, t.day);
    dateOnes += PutBcd(bits, 42, 3, Weekday(t.year, t.month, t.day));
    dateOnes += PutBcd(bits, 45, 5, t.month);
    dateOnes += PutBcd(bits, 50, 8, ((t.year % 100) + 100) % 100);
    bits[58] = static_cast<std::uint8_t>(dateOnes & 1);
    return bits;
}

bool Dcf77ModulationActive(const Dcf77MinuteBits& bits, int msInMinute) {
    if (msInMinute < 0 || msInMinute >= kDcf77BitCount * 1000) {
        return false;
    }
    const int second = msInMinute / 1000;
    const int pulseMs = bits[static_cast<std::size_t>(second)] != 0 ? 200 : 100;
    return msInMinute % 1000 < pulseMs;
}

}  // namespace vlksim
