// Long-wave time code of the DCF77 kind, as a simulated receiver would hear it.
//
// Where the outputs go in the device records (names from vlkdefs.h):
//   - Dcf77ModulationActive() drives VLK_STATUS_PORT_MODULATION (0x20) of the
//     byte returned by vlk_get_status_port; the monitor polls it every 30 ms and
//     flashes once per second.
//   - The announced minute (Dcf77EncodedMinute) is what a synchronised
//     receiver puts into DeviceTime: minutes, hours, mday, month, year % 100,
//     wday = Weekday() (1 = Monday), status VLK_TM_DST when summerTime,
//     VLK_TM_DST_ANNOUNCE / VLK_TM_LS_ANNOUNCE from the flags, offsUtc 1 (CET)
//     or 2 (CEST).
//   - The 59 bits themselves are in no record; they exist so that the
//     modulation is a faithful image of a real minute.
#pragma once

#include <array>
#include <cstdint>

namespace vlksim {

// Local civil date and time to the minute (Gregorian calendar).
struct CivilMinute {
    int year = 2000;  // full year, 2000..2099 is what the code can carry
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
};

// Station state during the minute being transmitted.
struct Dcf77Flags {
    bool summerTime = false;           // zone of the minute being transmitted (CEST when set)
    bool changeAnnounced = false;      // set during the hour before a CET/CEST switch
    bool leapSecondAnnounced = false;  // set during the hour before a leap second
    bool callBit = false;              // station's call bit (bit 15)
};

// Time carried by a minute, with the zone it is in.
struct Dcf77EncodedTime {
    CivilMinute time;
    bool summerTime = false;
};

constexpr int kDcf77BitCount = 59;
using Dcf77MinuteBits = std::array<std::uint8_t, kDcf77BitCount>;

// 1 = Monday .. 7 = Sunday, as the code (and the board time record) counts.
int Weekday(int year, int month, int day);

// The minute announced by the transmission that runs during `current`: one
// minute later, and across a zone switch when the switch happens at its start.
Dcf77EncodedTime Dcf77EncodedMinute(const CivilMinute& current, const Dcf77Flags& flags);

// Bits 0..58 of the minute transmitted during `current` (each 0 or 1).
Dcf77MinuteBits EncodeDcf77Minute(const CivilMinute& current, const Dcf77Flags& flags);

// Whether the carrier is reduced at `msInMinute` (0..59999) of the minute that
// transmits `bits`: the first 100 ms of a second for a 0 bit, 200 ms for a 1
// bit, never in second 59 (the minute mark) nor outside the minute.
bool Dcf77ModulationActive(const Dcf77MinuteBits& bits, int msInMinute);

}  // namespace vlksim
