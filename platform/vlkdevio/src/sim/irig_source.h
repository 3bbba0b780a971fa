// The IRIG time code source a simulated IRIG receiver is cabled to: a
// generator somewhere else in the plant with its own idea of local time,
// daylight saving, leap seconds and its own time quality. It follows true time
// (the simulator clock, plus the source's own clock error) and never the
// board's clock, so a board whose date was set wrong sees a code that
// disagrees with it.
//
// Scenario keys (board "irig" -> "source"; every key optional):
//   "offset"            local standard time minus UTC: minutes (-300) or "-05:00"
//   "dst"               "none", "europe", "usa" or "always"
//   "quality"           time quality: "locked", "1ns", "10ns", "100ns", "1us",
//                       "10us", "100us", "1ms", "10ms", "100ms", "1s", "10s",
//                       "fault", or 0 ... 15
//   "clockOffsetSec"    the source's clock ahead of true time (a generator
//                       with a wrong date: 86400)
//   "leapSecond"        "2026-12-31" (a second inserted at the end of that UTC
//                       day), {"date": "...", "delete": true}, or a list of
//                       these; the real leap seconds 1972 ... 2016 always apply
//   "leapSecondPending" true: the leap second announcement is held set
//   "dstPending"        true: the daylight saving announcement is held set
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "civil_time.h"
#include "signals/irig_b.h"

namespace vlksim {

enum class IrigDstRule { None, Europe, UnitedStates, Always };

struct IrigLeapSecond {
    std::int64_t dayEndUtc = 0;  // POSIX second of the midnight that ends the leap second's day
    bool deleted = false;
};

struct IrigSourceConfig {
    int offsetMinutes = 0;  // local standard time minus UTC
    IrigDstRule dst = IrigDstRule::None;
    int timeQuality = 0;  // IEEE 1344: 0 locked, 1 = 1 ns ... 11 = 10 s, 15 fault
    std::int64_t clockErrorUs = 0;
    std::vector<IrigLeapSecond> leapSeconds;  // beside the real history
    bool holdLeapPending = false;
    bool holdDstPending = false;
};

// How long before an event its announcement bit is set: IEEE 1344 and
// C37.118 raise the leap second and daylight saving pending bits up to 59 s
// before the change and clear them at the change.
constexpr int kIrigAnnounceSeconds = 59;

// What the source sends during one second.
struct IrigSourceSecond {
    std::int64_t utcSecond = 0;    // the UTC second the code stands for (source's view)
    int fractionUs = 0;            // true time within that second
    CivilTime local;               // the time the code carries
    int localMinusUtcMinutes = 0;  // including daylight saving
    bool dst = false;
    bool dstPending = false;
    bool leapPending = false;
    bool leapDeleted = false;
    int timeQuality = 0;
};

IrigSourceSecond IrigSourceAt(const IrigSourceConfig& source, std::int64_t trueUtcUs);

// The frame fields a code of `format` makes of one second of a source (also
// used for the board's own generator, which describes its second the same way).
IrigFrameFields IrigFieldsFor(const IrigSourceSecond& second, const IrigCodeFormat& format);

// Whether daylight saving is in effect at a UTC second under a rule, for a
// zone whose standard time is `offsetMinutes` ahead of UTC.
bool IrigDstInEffect(IrigDstRule rule, int offsetMinutes, std::int64_t utcSecond);

// A leap second announced at this UTC second (real history or `extra`):
// true while the second lies in the announcement window before it.
bool IrigLeapPending(const std::vector<IrigLeapSecond>& extra, std::int64_t utcSecond,
                     bool* deleted);

// Reads the "source" object of a scenario board; a message in `error` on a
// value it cannot take.
void ParseIrigSource(const nlohmann::json& obj, IrigSourceConfig& out, std::string& error);

}  // namespace vlksim
