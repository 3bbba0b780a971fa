// Setting a board's clock and the board returning to its reference.
//
// vlk_set_time and vlk_set_gps_time take the board's local time: what the
// board shows, in its zone. A hand-set board keeps the set time, marked as
// set manually, until its next synchronisation (the scenario's sync
// interval after the set, once it has reception); a board without reception
// keeps it for good.
#pragma once

#include <cstdint>
#include <string>

#include "civil_time.h"
#include "simulator.h"

namespace vlksim {

// Seconds from a manual set to the next synchronisation, unless the scenario
// says otherwise.
constexpr std::int64_t kDefaultSyncIntervalSec = 120;

// The UTC instant (µs) of a local date and time of a zone. In the hour that
// repeats when daylight saving ends, `dst` picks the daylight-saving reading;
// a time in the hour skipped when it begins counts as standard time.
std::int64_t UtcFromLocal(const ZoneRule& rule, std::int64_t localUs, bool dst);

// Return 0 or an error code; on success the board keeps the set time as manual.
int SetBoardTime(const Board& b, std::int64_t nowUs, const DeviceTime& t);
int SetGpsBoardTime(const Board& b, std::int64_t nowUs, const ChannelTime& t);

// Whether a manual set holds the board's clock now (before its next synchronisation).
bool InManualHold(const Board& b, std::int64_t nowUs);
// Whether the board receives its reference now.
bool HasReception(const Board& b, std::int64_t nowUs);
// Returns a hand-set board to its reference when its synchronisation is due;
// true when the clock changed (the caller keeps the new state).
bool ResyncIfDue(const Board& b, std::int64_t nowUs);

// The zone a board without zone record, zone code or IRIG offset was built
// for, as its firmware identification text names it: "OEZ" EET/EEST, "MEZ"
// always CET, "MESZ" always CEST, "UTC"; CET/CEST when it names none.
ZoneRule ZoneFromFirmwareText(const std::string& firmwareId);

}  // namespace vlksim
