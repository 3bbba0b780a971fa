/*
 * Turns a local time set by the caller into the board's clock state, and decides when a hand-set
 * board goes back to its reference. SetBoardTime and SetGpsBoardTime check the record and convert
 * it to UTC in the board's zone with UtcFromLocal. MarkManual then stores the result in the shared
 * LiveState as an offset from the PC clock, with a manual hold that has no end. ResyncIfDue clears
 * that hold once the sync interval has passed and HasReception sees the reference.
 */
#include "board_clock.h"

#include <cstring>
#include <limits>

#include "board_live.h"
#include "irig_receiver.h"
#include "leap_seconds.h"

namespace vlksim {

namespace {

// Marks a hand set that has no end. ResyncIfDue acts only on this value and sets the field back to
// 0.
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

bool IsLongWave(const BoardModel& model) {
    const auto ref = model.records.deviceInfo.refType;
    return ref == VLK_REF_LONGWAVE || ref == VLK_REF_LONGWAVE_UK || ref == VLK_REF_LONGWAVE_7;
}

// The offset makes BoardUtcUs(now) equal the continuous-clock reading of the set UTC, leap seconds
// included. captureInit is cleared whenever the offset is rewritten, here and in ResyncIfDue.
void MarkManual(const Board& b, std::int64_t nowUs, std::int64_t utcUs) {
    const std::int64_t continuous = ContinuousFromUtc(b.model.leapSeconds, utcUs);
    b.live.clockOffsetUs = continuous - nowUs;
    b.live.manualSetUtcUs = continuous;
    b.live.manualUntilUs = kForever;
    b.live.manualSetAtUs = nowUs;
    b.live.captureInit = false;
}

}  // namespace

// Both readings of the local time are tried, and the one whose zone state agrees is kept. In the
// repeated hour both agree and `dst` decides. In the skipped hour neither agrees and the standard
// reading is returned.
std::int64_t UtcFromLocal(const ZoneRule& rule, std::int64_t localUs, bool dst) {
    const std::int64_t standard = localUs - std::int64_t{rule.standardOffset} * kMicrosPerSecond;
    if (rule.dst == ZoneRule::Dst::None)
        return standard;
    const std::int64_t summer = standard - std::int64_t{rule.dstExtraOffset} * kMicrosPerSecond;
    const bool summerFits = ZoneAt(rule, FloorDiv(summer, kMicrosPerSecond)).dst;
    const bool standardFits = !ZoneAt(rule, FloorDiv(standard, kMicrosPerSecond)).dst;
    if (summerFits && standardFits)
        return dst ? summer : standard;
    if (summerFits)
        return summer;
    return standard;
}

int SetBoardTime(const Board& b, std::int64_t nowUs, const DeviceTime& t) {
    // Two-digit years 90 to 99 give 1990 to 1999, and 0 to 89 give 2000 to 2089. Values of 100 and
    // above are rejected.
    const int year = t.year >= 90 ? 1900 + t.year : 2000 + t.year;
    if (t.year >= 100 || t.hundredths >= 100 ||
        !IsValidDateTime(year, t.month, t.mday, t.hours, t.minutes, t.seconds)) {
        return VLK_ERR_INVALID_PARAM;
    }
    std::int64_t local = MicrosFromCivil(year, t.month, t.mday, t.hours, t.minutes, t.seconds);
    // Hundredths count only on boards with this feature: 37 hundredths add 370000 µs.
    if (b.model.records.deviceInfo.features & VLK_FEAT_SET_TIME_HUNDREDTHS) {
        local += t.hundredths * 10000;
    }
    // An IRIG receiver shows the time in the zone its code gives.
    const ZoneRule zone = b.model.records.deviceInfo.refType == VLK_REF_IRIG
                              ? IrigDisplayZone(ReceiveIrig(b, nowUs))
                              : ZoneFor(b.model);
    MarkManual(b, nowUs, UtcFromLocal(zone, local, (t.status & VLK_TM_DST) != 0));
    return VLK_SUCCESS;
}

int SetGpsBoardTime(const Board& b, std::int64_t nowUs, const ChannelTime& t) {
    const DeviceDateTime& d = t.dateTime;
    // The top bit of the year word is masked off. The fraction is in 100 ns units, so 10000000
    // would be a whole second and /10 gives microseconds.
    const int year = d.year & 0x7FFF;
    if (!IsValidDateTime(year, d.month, d.mday, d.hour, d.minute, d.second) || d.fraction < 0 ||
        d.fraction >= 10000000) {
        return VLK_ERR_INVALID_PARAM;
    }
    const std::int64_t local =
        MicrosFromCivil(year, d.month, d.mday, d.hour, d.minute, d.second) + d.fraction / 10;
    // The record carries no daylight-saving flag: the repeated hour is taken
    // the first time round.
    MarkManual(b, nowUs, UtcFromLocal(ZoneFor(b.model), local, true));
    return VLK_SUCCESS;
}

// Without the synced status bit there is never reception. Long-wave boards need a signal byte
// above 55, and GPS boards need a connected antenna and the end of the cold boot.
bool HasReception(const Board& b, std::int64_t nowUs) {
    const BoardModel& model = b.model;
    if (!(model.status & VLK_TM_SYNCED))
        return false;
    if (IsLongWave(model))
        return model.signal > 55;
    switch (model.records.deviceInfo.refType) {
        case VLK_REF_IRIG:
            return ReceiveIrig(b, nowUs).locked;
        case VLK_REF_GPS:
            return model.antenna == AntennaMode::Connected && nowUs >= b.live.coldBootUntilUs;
        default:
            return true;
    }
}

bool InManualHold(const Board& b, std::int64_t nowUs) {
    return b.live.manualUntilUs == kForever &&
           nowUs < b.live.manualSetAtUs + b.model.syncIntervalSec * kMicrosPerSecond;
}

// With the default 120 s, a board set at T stays hand-set until the first call at or after T + 120
// s that finds reception. Offset 0 then puts it back on PC time.
bool ResyncIfDue(const Board& b, std::int64_t nowUs) {
    LiveState& live = b.live;
    if (live.manualUntilUs != kForever)
        return false;
    const std::int64_t interval = b.model.syncIntervalSec * kMicrosPerSecond;
    if (nowUs < live.manualSetAtUs + interval || !HasReception(b, nowUs))
        return false;
    live.clockOffsetUs = 0;
    live.manualUntilUs = 0;
    live.manualSetAtUs = 0;
    live.captureInit = false;
    return true;
}

// OEZ and the fallback get European daylight saving with 3600 s extra. MEZ and MESZ keep a fixed
// offset under the rule's default daylight setting.
ZoneRule ZoneFromFirmwareText(const std::string& firmwareId) {
    const auto has = [&](const char* name) { return firmwareId.find(name) != std::string::npos; };
    ZoneRule z;
    z.dstExtraOffset = 3600;
    if (has("OEZ")) {
        z.standardOffset = 7200;
        z.dst = ZoneRule::Dst::European;
    } else if (has("MEZ")) {
        z.standardOffset = 3600;
    } else if (has("MESZ")) {
        z.standardOffset = 7200;
    } else if (has("UTC")) {
        z.dstExtraOffset = 0;
        z.isUtc = true;
    } else {
        z.standardOffset = 3600;
        z.dst = ZoneRule::Dst::European;
    }
    return z;
}

}  // namespace vlksim
