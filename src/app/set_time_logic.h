// What the set board time dialog computes, without any window: the board's
// zone from what the board reports, the board's local time at an instant, the
// records written to the board, and when Transfer writes.
//
// The device library takes the board's local time when a clock is set: the
// time the board shows, in its zone (see vlk_set_time). So Set writes what the
// user entered, and Transfer converts the PC clock (UTC) to the board's zone.
#pragma once

#include <cstdint>
#include <string>

#include <vlkdevio.h>

struct CivilFields {
    int year = 1970;
    int month = 1;  // 1 ... 12
    int day = 1;    // 1 ... 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millis = 0;
    int weekday = 4;  // 1 = Monday ... 7 = Sunday
};

constexpr std::int64_t kMicrosPerSecond = 1000000;

CivilFields CivilFromMicros(std::int64_t micros);
std::int64_t SecondsFromCivil(int year, int month, int day, int hour, int minute, int second);
bool DateExists(int year, int month, int day);
int DaysInMonth(int year, int month);

// ---- the board's zone ----
// Zone of a board that keeps a time zone code (0 CET/CEST, 1 always CET,
// 2 UTC, 3 EET/EEST); receivers of reference type 4 keep GMT/BST under code 0.
// Another code keeps `current`.
TzdlRecord ZoneForTzCode(std::uint8_t code, std::uint16_t refType, const TzdlRecord& current);
// Zone of a board that names it in its firmware identification text.
TzdlRecord ZoneForFirmwareText(const std::string& firmwareId);
// Zone of an IRIG receiver: UTC plus its reference offset in minutes.
TzdlRecord ZoneForRefOffset(std::int16_t minutes);
// Whether the zone has daylight saving at all.
bool ZoneHasDst(const TzdlRecord& zone);

struct ZoneInstant {
    int offset = 0;  // seconds east of UTC
    bool dst = false;
};
// The zone's offset at a UTC instant. Rules with the automatic flag apply every
// year (the first of the given weekday on or after the given day), fixed dates
// only in their own year; the begin is in standard time, the end in daylight
// saving time.
ZoneInstant ZoneAt(const TzdlRecord& zone, std::int64_t utcSeconds);
// The board's local date and time at a UTC instant.
CivilFields BoardLocalTime(const TzdlRecord& zone, std::int64_t utcMicros, bool* dst = nullptr);
// Whether a local date and time of the zone is daylight saving time; in the
// hour that repeats when it ends, the daylight-saving reading.
bool LocalTimeIsDst(const TzdlRecord& zone, const CivilFields& local);

// ---- records ----
DeviceTime MakeDeviceTime(const CivilFields& local, int hundredths, bool dst);
ChannelTime MakeChannelTime(const CivilFields& local);

// ---- Transfer ----
// Whether a clock reading is taken: its millisecond part differs from the
// previous sample's, is not zero and is a multiple of ten.
bool AcceptClockSample(std::int64_t readingMicros, std::int64_t previousMicros);

struct TransferStep {
    bool restart = false;  // second 59: wait kRestartMs and sample again
    int sleepMs = 0;       // wait before the write
    std::int64_t writeUtcMicros = 0;
    int hundredths = 0;
};
constexpr int kTransferRestartMs = 300;
// What Transfer does with an accepted reading (UTC). Boards that take
// hundredths are written at once with the reading; the others, and GPS
// receivers, get the next whole second just as it begins.
TransferStep PlanTransfer(std::int64_t readingMicros, bool takesHundredths);
