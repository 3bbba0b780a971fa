// Leap seconds: the published history of TAI - UTC (for the GPS and TAI time
// scales at any date) and the leap seconds a scenario announces, which the
// boards insert as a 61-second minute.
#pragma once

#include <cstdint>
#include <vector>

namespace vlksim {

// TAI - UTC in seconds at a UTC instant (seconds since 1970), from 1972 on;
// 10 before the first leap second.
int TaiMinusUtc(std::int64_t utcSeconds);
// GPS - UTC: TAI - UTC less the 19 s between TAI and GPS time (0 before 1980).
int GpsMinusUtc(std::int64_t utcSeconds);

// What a board shows at an instant of its own continuous clock, given the
// leap seconds its scenario announces. Each leap second is named by the UTC
// instant that follows it (midnight, seconds since 1970): the board counts
// 23:59:59, 23:59:60, 00:00:00.
struct LeapView {
    std::int64_t utcUs = 0;     // the UTC instant shown (second 59 during a leap second)
    bool inLeapSecond = false;  // show second 60 instead of 59
    bool announced = false;     // a leap second follows within the hour
    int inserted = 0;           // scenario leap seconds already inserted
};
LeapView ViewWithLeaps(const std::vector<std::int64_t>& leaps, std::int64_t continuousUs);
// The continuous clock reading at which a board shows the UTC instant `utcUs`.
std::int64_t ContinuousFromUtc(const std::vector<std::int64_t>& leaps, std::int64_t utcUs);

}  // namespace vlksim
