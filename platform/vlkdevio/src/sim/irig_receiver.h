// How a simulated board works with IRIG time code: an IRIG receiver decodes
// the code of its source (irig_source.h) in the code format it is set to,
// compares the code's day with its own date and follows the code while it may;
// a board with a generator sends its own time in the generator's code format.
#pragma once

#include <cstdint>

#include "civil_time.h"
#include "signals/irig_b.h"
#include "simulator.h"

namespace vlksim {

// An IRIG receiver's view of its input at one instant.
struct IrigReception {
    bool signal = false;          // a code arrives
    bool refOffsetValid = false;  // the reference offset has been configured
    bool qualityRefused = false;  // the code says its source is not locked, and that is not ignored
    bool dateMismatch = false;    // the board's own date is not the code's day of year
    bool locked = false;          // the board takes its time from the code
    std::int64_t decodedUtcUs =
        0;  // the UTC the code gives, with the board's date where it has none
    // Offset of the code's time from UTC as the board takes it: the code's own
    // offset for codes that carry one, else the configured reference offset.
    int offsetMinutes = 0;
    bool dst = false;  // the code's daylight saving bits (codes with control functions)
    bool dstAnnounced = false;
    bool leapAnnounced = false;
    IrigFrameFields fields;  // what the code carries (when there is a signal)
};

IrigReception ReceiveIrig(const Board& b, std::int64_t nowUs);

// A receiver that may follow its code sets its clock to the code's time, as
// the hardware does at every second; called before the board clock is read.
IrigReception TrackIrigInput(const Board& b, std::int64_t nowUs);

// The zone the receiver shows its time in (offset including daylight saving).
ZoneRule IrigDisplayZone(const IrigReception& r);

// Status bits of a receiver's time record, on top of the base bits.
std::uint8_t IrigReceiverStatus(const IrigReception& r, std::uint8_t status);

// What the board's own generator sends at this instant: the board's time in
// UTC or, with the local-time flag, in the board's zone, coded as the
// generator's code format defines; the time quality says whether the board is
// synchronised unless the "always sync" flag is set for a code that sends it.
IrigFrameFields GeneratorFields(const Board& b, std::int64_t nowUs);

// What the IRIG records say the board can do (supported codes and options)
// comes from the scenario, never from saved settings laid over it.
void KeepIrigCapabilities(const BoardRecords& scenario, BoardRecords& merged);

}  // namespace vlksim
