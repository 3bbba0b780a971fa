// Calendar arithmetic and the time zones the simulated boards keep.
#pragma once

#include <cstdint>
#include <optional>

#include "vlkdefs.h"

namespace vlksim {

constexpr std::int64_t kMicrosPerSecond = 1000000;

struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int micros = 0;
    int weekday = 4;    // 1 = Monday .. 7 = Sunday
    int dayOfYear = 1;  // 1..366
};

std::int64_t DaysFromCivil(int year, int month, int day);
int DaysInMonth(int year, int month);
// Splits seconds since 1970 (plus micros) into a broken-down time.
CivilTime CivilFromMicros(std::int64_t micros);
std::int64_t MicrosFromCivil(int year, int month, int day, int hour, int minute, int second);
// Floor division that also works for negative values.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);

// A zone as a board applies it: standard offset, extra offset while daylight
// saving is in effect, and the UTC instants (seconds) of the two switches of
// the year asked for.
struct DstSwitches {
    std::int64_t beginUtc = 0;
    std::int64_t endUtc = 0;
};

struct ZoneRule {
    int standardOffset = 0;  // seconds east of UTC
    int dstExtraOffset = 0;
    bool isUtc = false;  // the zone is UTC by definition (status bit 0x10)
    enum class Dst { None, European, Tzdl } dst = Dst::None;
    TzdlRecord tzdl{};  // used with Dst::Tzdl
};

// The zone state at one instant.
struct ZoneState {
    int offset = 0;  // seconds to add to UTC
    bool dst = false;
    bool changeAnnounced = false;  // a switch follows within the hour
};

// European switch instants: last Sunday of March and of October, 01:00 UTC.
DstSwitches EuropeanSwitches(int year);
// Switch instants a time zone record gives for a year, if any (rules with
// the automatic flag apply every year, fixed dates only in their own year).
std::optional<DstSwitches> TzdlSwitches(const TzdlRecord& tzdl, int year);
ZoneState ZoneAt(const ZoneRule& rule, std::int64_t utcSeconds);

// Valid calendar date and time of day (second up to 59).
bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace vlksim
