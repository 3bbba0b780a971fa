/*
 * Holds the history of TAI - UTC and maps a board's continuous clock to the UTC it shows when a
 * scenario inserts leap seconds. TaiMinusUtc and GpsMinusUtc read the fixed table. ViewWithLeaps
 * and ContinuousFromUtc take the scenario's list of leap instants and convert in opposite
 * directions.
 */
#include "leap_seconds.h"

#include "civil_time.h"

namespace vlksim {

namespace {

struct LeapEntry {
    int year;
    int month;  // TAI - UTC takes the new value on the 1st of this month, 00:00 UTC
    int taiMinusUtc;
};

// IERS Bulletin C: every leap second since UTC got its present form in 1972.
constexpr LeapEntry kHistory[] = {
    {1972, 1, 10}, {1972, 7, 11}, {1973, 1, 12}, {1974, 1, 13}, {1975, 1, 14}, {1976, 1, 15},
    {1977, 1, 16}, {1978, 1, 17}, {1979, 1, 18}, {1980, 1, 19}, {1981, 7, 20}, {1982, 7, 21},
    {1983, 7, 22}, {1985, 7, 23}, {1988, 1, 24}, {1990, 1, 25}, {1991, 1, 26}, {1992, 7, 27},
    {1993, 7, 28}, {1994, 7, 29}, {1996, 1, 30}, {1997, 7, 31}, {1999, 1, 32}, {2006, 1, 33},
    {2009, 1, 34}, {2012, 7, 35}, {2015, 7, 36}, {2017, 1, 37},
};

constexpr int kTaiMinusGps = 19;

}  // namespace

int TaiMinusUtc(std::int64_t utcSeconds) {
    int value = 10;
    for (const LeapEntry& e : kHistory) {
        // Every entry is visited and the last one already in effect wins, so the value steps
        // upward through the table; any instant from 2017-01-01 on gives 37.
        if (utcSeconds >= MicrosFromCivil(e.year, e.month, 1, 0, 0, 0) / kMicrosPerSecond)
            value = e.taiMinusUtc;
    }
    return value;
}

int GpsMinusUtc(std::int64_t utcSeconds) {
    const int gps = TaiMinusUtc(utcSeconds) - kTaiMinusGps;
    // The result is clamped at 0, because TAI - UTC reached 19 only in 1980.
    return gps > 0 ? gps : 0;
}

LeapView ViewWithLeaps(const std::vector<std::int64_t>& leaps, std::int64_t continuousUs) {
    LeapView v;
    v.utcUs = continuousUs;
    for (const std::int64_t t : leaps) {
        // The continuous clock runs one second ahead for each leap second already inserted, so
        // each later start moves by that count.
        const std::int64_t leapStartUs = (t + v.inserted) * kMicrosPerSecond;
        if (continuousUs >= leapStartUs + kMicrosPerSecond) {
            ++v.inserted;
        } else if (continuousUs >= leapStartUs) {
            v.inLeapSecond = true;
            v.announced = true;
        } else if (continuousUs >= leapStartUs - 3600 * kMicrosPerSecond) {
            v.announced = true;
        }
    }
    // During a leap second the shown instant is pulled back one more second. At continuous T + 0.5
    // s, with T the leap's midnight, the board shows T - 0.5 s flagged as second 60.
    v.utcUs = continuousUs - std::int64_t{v.inserted} * kMicrosPerSecond;
    if (v.inLeapSecond)
        v.utcUs -= kMicrosPerSecond;  // shown as second 60 of the minute before
    return v;
}

std::int64_t ContinuousFromUtc(const std::vector<std::int64_t>& leaps, std::int64_t utcUs) {
    std::int64_t inserted = 0;
    for (const std::int64_t t : leaps) {
        if (utcUs >= t * kMicrosPerSecond)
            ++inserted;
    }
    return utcUs + inserted * kMicrosPerSecond;
}

}  // namespace vlksim
