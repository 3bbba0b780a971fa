/*
 * Derives everything a simulated board reports about its time from the scenario model and the
 * shared live state. ZoneFor picks the board's zone, and BoardUtcUs reads the board clock as PC
 * time plus the live offset. FillTimeAt turns any instant of that clock into a time record with
 * status bits. FillDeviceTime and FillSyncTime call it for the current time and the last
 * synchronisation. SignalByte, StatusPort, FillGpsPosition, FillDateTime and ComputeIrig fill the
 * remaining records. On IRIG boards, reading the clock first runs TrackIrigInput.
 */
#include "board_live.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board_clock.h"
#include "irig_receiver.h"
#include "leap_seconds.h"
#include "signals/dcf77.h"
#include "signals/irig_b.h"

namespace vlksim {

namespace {

bool IsLongWave(const BoardModel& model) {
    const auto ref = model.records.deviceInfo.refType;
    return ref == VLK_REF_LONGWAVE || ref == VLK_REF_LONGWAVE_UK || ref == VLK_REF_LONGWAVE_7;
}

bool RefOffsetValid(std::int16_t minutes) {
    return minutes >= VLK_REF_OFFS_MIN && minutes <= VLK_REF_OFFS_MAX;
}

double Seconds(std::int64_t us) {
    return static_cast<double>(us) / kMicrosPerSecond;
}

ZoneRule EuropeanZone(int standardOffset) {
    ZoneRule z;
    z.standardOffset = standardOffset;
    z.dstExtraOffset = 3600;
    z.dst = ZoneRule::Dst::European;
    return z;
}

// Board time record for the instant `boardUs` of the board's own continuous clock.
void FillTimeAt(const Board& b, std::int64_t boardUs, std::int64_t nowUs, DeviceTime& t) {
    const BoardModel& model = b.model;
    ZoneRule rule = ZoneFor(model);
    const DeviceInfo& di = model.records.deviceInfo;
    // The leap view supplies the UTC reading and the leap-second state that the status bits and
    // the second-60 display below depend on.
    const LeapView leap = ViewWithLeaps(model.leapSeconds, boardUs);
    std::int64_t utcUs = leap.utcUs;
    bool leapSecond = leap.inLeapSecond;
    IrigReception irig;
    if (di.refType == VLK_REF_IRIG) {
        irig = ReceiveIrig(b, nowUs);
        rule = IrigDisplayZone(irig);
    }
    // Non-UTC scales add the scale offset, the inserted leap count and one more second inside a
    // leap second. They then use an empty zone rule, so no daylight or leap display follows.
    if ((di.features & VLK_FEAT_TIME_SCALE) &&
        model.records.timeScale.currentScale != VLK_TSCALE_UTC) {
        // GPS and TAI scales count on without zone or leap seconds.
        const std::int64_t utcSec = FloorDiv(utcUs, kMicrosPerSecond);
        const int scaleOffset = model.records.timeScale.currentScale == VLK_TSCALE_GPS
                                    ? GpsMinusUtc(utcSec)
                                    : TaiMinusUtc(utcSec);
        utcUs +=
            std::int64_t{scaleOffset + leap.inserted + (leapSecond ? 1 : 0)} * kMicrosPerSecond;
        leapSecond = false;
        rule = ZoneRule{};
    }
    const ZoneState zone = ZoneAt(rule, FloorDiv(utcUs, kMicrosPerSecond));
    const CivilTime c = CivilFromMicros(utcUs + std::int64_t{zone.offset} * kMicrosPerSecond);
    t.hundredths = static_cast<std::uint8_t>(c.micros / 10000);
    // An inserted leap second is shown as second 60.
    t.seconds = static_cast<std::uint8_t>(leapSecond ? 60 : c.second);
    t.minutes = static_cast<std::uint8_t>(c.minute);
    t.hours = static_cast<std::uint8_t>(c.hour);
    t.mday = static_cast<std::uint8_t>(c.day);
    t.wday = static_cast<std::uint8_t>(c.weekday);
    t.month = static_cast<std::uint8_t>(c.month);
    t.year = static_cast<std::uint8_t>(c.year % 100);
    // The zone, UTC and leap-announce bits are recomputed for this instant. The scenario's other
    // status bits pass through.
    std::uint8_t status =
        model.status & ~(VLK_TM_DST | VLK_TM_DST_ANNOUNCE | VLK_TM_UTC | VLK_TM_LS_ANNOUNCE);
    if (zone.dst) {
        status |= VLK_TM_DST;
    }
    if (zone.changeAnnounced) {
        status |= VLK_TM_DST_ANNOUNCE;
    }
    if (leap.announced) {
        status |= VLK_TM_LS_ANNOUNCE;
    }
    if (rule.isUtc && zone.offset == 0) {
        status |= VLK_TM_UTC;
    }
    // The manual bit is set while the instant lies in [manualSetUtcUs, manualUntilUs). ResyncIfDue
    // sets manualUntilUs to 0, which ends it.
    if (b.live.manualUntilUs > utcUs && b.live.manualSetUtcUs <= utcUs) {
        status |= VLK_TM_MANUAL;
    }
    // Uses the same 55 threshold as HasReception, so a long-wave board without reception always
    // reads as free running.
    if (IsLongWave(model) && model.signal <= 55) {
        status |= VLK_TM_FREE_RUNNING;  // no reception: the clock runs on its crystal
    }
    if (di.refType == VLK_REF_IRIG) {
        status = IrigReceiverStatus(irig, status);
    }
    t.status = status;
    t.signal = SignalByte(b, nowUs);
    // Whole hours only: the offset in seconds is divided by 3600 and truncated.
    t.offsUtc = static_cast<std::int8_t>(zone.offset / 3600);
}

int ModulationBoard(const BoardModel& model) {
    return IsLongWave(model) && model.signal > 55;
}

}  // namespace

// Sources in priority order: a TZDL record, a zone code, the IRIG reference offset, then the
// firmware text. Each feature bit wins over those after it.
ZoneRule ZoneFor(const BoardModel& model) {
    const BoardRecords& r = model.records;
    const DeviceInfo& di = r.deviceInfo;
    ZoneRule z;
    if (di.features & VLK_FEAT_TZDL) {
        z.standardOffset = r.tzdl.standardOffset;
        z.dstExtraOffset = r.tzdl.dstExtraOffset;
        z.dst = ZoneRule::Dst::Tzdl;
        z.tzdl = r.tzdl;
        // A TZDL record with both offsets zero counts as UTC.
        z.isUtc = z.standardOffset == 0 && z.dstExtraOffset == 0;
    } else if (di.features & VLK_FEAT_TZCODE) {
        switch (r.tzcode) {
            case VLK_TZCODE_CET:
                z.standardOffset = 3600;
                break;
            case VLK_TZCODE_UTC:
                z.isUtc = true;
                break;
            case VLK_TZCODE_EET_EEST:
                z = EuropeanZone(7200);
                break;
            default:
                // Boards with British zone names keep GMT/BST under code 0.
                z = EuropeanZone(di.refType == VLK_REF_LONGWAVE_UK ? 0 : 3600);
                break;
        }
    } else if (di.refType == VLK_REF_IRIG) {
        // refOffset is in minutes, so 120 gives 7200 s. A value outside the limits falls back to
        // offset 0 and counts as UTC.
        z.standardOffset = RefOffsetValid(r.refOffset) ? r.refOffset * 60 : 0;
        z.isUtc = z.standardOffset == 0;
    } else {
        // strnlen bounds the copy, so a firmware id that fills its array without a terminator is
        // still read correctly.
        const std::string firmware(di.firmwareId, strnlen(di.firmwareId, sizeof di.firmwareId));
        z = ZoneFromFirmwareText(firmware);
    }
    return z;
}

// For IRIG boards outside a manual hold, TrackIrigInput runs first, and the offset is read after
// it.
std::int64_t BoardUtcUs(const Board& b, std::int64_t nowUs) {
    // A hand-set receiver takes up the code again at its next synchronisation.
    if (b.model.records.deviceInfo.refType == VLK_REF_IRIG && !InManualHold(b, nowUs)) {
        TrackIrigInput(b, nowUs);
    }
    return nowUs + b.live.clockOffsetUs;
}

std::uint8_t SignalByte(const Board& b, std::int64_t nowUs) {
    const BoardModel& model = b.model;
    int base = model.signal;
    if (model.records.deviceInfo.refType == VLK_REF_GPS &&
        model.antenna == AntennaMode::Disconnected) {
        base = 40;
    }
    if (model.records.deviceInfo.refType == VLK_REF_IRIG && !model.irigSignal) {
        base = 40;
    }
    // For example, base 100 with signalWander 8 and w = 0.5 gives 104. GPS boards without an
    // antenna and IRIG boards without a signal wander around 40 instead.
    const double w = Wander(b.seed, 0, Seconds(nowUs), 7.0);
    const long v = std::lround(base + model.signalWander * w);
    return static_cast<std::uint8_t>(std::clamp<long>(v, 0, 255));
}

void FillDeviceTime(const Board& b, std::int64_t nowUs, DeviceTime& t) {
    FillTimeAt(b, BoardUtcUs(b, nowUs), nowUs, t);
}

void FillSyncTime(const Board& b, std::int64_t nowUs, DeviceTime& t) {
    t = DeviceTime{};
    if (b.model.neverSynced) {
        return;  // month 0: never synchronised
    }
    const std::int64_t utc = BoardUtcUs(b, nowUs);
    const bool irig = b.model.records.deviceInfo.refType == VLK_REF_IRIG;
    std::int64_t at;
    // The sync instant is chosen in this order: the manual set while it holds, then the last IRIG
    // lock, then a fixed age back for IRIG boards never locked, then the current second (or
    // minute), then a fixed age for unsynced boards. On a long-wave board, 12:34:56.7 gives
    // 12:34:00.
    if (b.live.manualUntilUs > utc && b.live.manualSetUtcUs <= utc) {
        at = b.live.manualSetUtcUs;
    } else if (irig && b.live.irigEverLocked) {
        // The last second the receiver followed its code (now, while it does).
        at = FloorDiv(b.live.irigLastLockUtcUs, kMicrosPerSecond) * kMicrosPerSecond;
    } else if (irig) {
        at = utc - b.model.lastSyncAgeSec * kMicrosPerSecond;
    } else if (b.model.status & VLK_TM_SYNCED) {
        // Long-wave receivers synchronise on the minute mark, others every second.
        const std::int64_t unit = IsLongWave(b.model) ? 60 * kMicrosPerSecond : kMicrosPerSecond;
        at = FloorDiv(utc, unit) * unit;
    } else {
        at = utc - b.model.lastSyncAgeSec * kMicrosPerSecond;
    }
    FillTimeAt(b, at, nowUs, t);
}

std::uint8_t StatusPort(const Board& b, std::int64_t nowUs) {
    // Only long-wave boards with a signal byte above 55 report modulation. All other boards read
    // 0.
    if (!ModulationBoard(b.model)) {
        return 0;
    }
    // The modulation is what the transmitter sends, so it follows true time
    // (the PC clock) in the transmitter's zone, not the board's own clock.
    const ZoneState zone = ZoneAt(EuropeanZone(3600), FloorDiv(nowUs, kMicrosPerSecond));
    const CivilTime c = CivilFromMicros(nowUs + std::int64_t{zone.offset} * kMicrosPerSecond);
    CivilMinute minute;
    minute.year = c.year;
    minute.month = c.month;
    minute.day = c.day;
    minute.hour = c.hour;
    minute.minute = c.minute;
    Dcf77Flags flags;
    flags.summerTime = zone.dst;
    flags.changeAnnounced = zone.changeAnnounced;
    flags.leapSecondAnnounced = ViewWithLeaps(b.model.leapSeconds, nowUs).announced;
    const Dcf77MinuteBits bits = EncodeDcf77Minute(minute, flags);
    // The position within the minute in milliseconds (42.5 s gives 42500) selects where in the
    // encoded minute's bits the modulation state is read.
    const int ms = c.second * 1000 + c.micros / 1000;
    return Dcf77ModulationActive(bits, ms) ? VLK_STATUS_PORT_MODULATION : 0;
}

void FillGpsPosition(const BoardModel& model, GpsPosition& pos) {
    pos = GpsPosition{};
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kA = 6378137.0;          // WGS84 semi-major axis
    constexpr double kE2 = 6.69437999014e-3;  // first eccentricity squared
    const double lat = model.latitude * kPi / 180.0;
    const double lon = model.longitude * kPi / 180.0;
    // This is the WGS84 prime-vertical radius. With it, the standard geodetic-to-ECEF conversion
    // gives X, Y and Z in metres.
    const double n = kA / std::sqrt(1.0 - kE2 * std::sin(lat) * std::sin(lat));
    pos.ecefX = (n + model.altitude) * std::cos(lat) * std::cos(lon);
    pos.ecefY = (n + model.altitude) * std::cos(lat) * std::sin(lon);
    pos.ecefZ = (n * (1.0 - kE2) + model.altitude) * std::sin(lat);
    pos.latitude = model.latitude;
    pos.longitude = model.longitude;
    pos.altitude = model.altitude;
    // Splits the magnitude into degrees, minutes and seconds and puts the sign into the prefix.
    // For example, 48.1253 gives N 48°, 7' and 31.08 seconds.
    const auto dms = [](double deg, char pos, char neg, GpsDms& out) {
        out.prefix = deg < 0 ? neg : pos;
        double a = std::fabs(deg);
        out.deg = static_cast<std::uint16_t>(a);
        a = (a - out.deg) * 60.0;
        out.min = static_cast<std::uint16_t>(a);
        out.sec = (a - out.min) * 60.0;
    };
    dms(model.latitude, 'N', 'S', pos.latDms);
    dms(model.longitude, 'E', 'W', pos.lonDms);
}

void FillDateTime(std::int64_t utcUs, DeviceDateTime& d) {
    const CivilTime c = CivilFromMicros(utcUs);
    d = DeviceDateTime{};
    d.year = static_cast<std::int16_t>(c.year);
    d.month = static_cast<std::int8_t>(c.month);
    d.mday = static_cast<std::int8_t>(c.day);
    d.wday = static_cast<std::int8_t>(c.weekday % 7);
    d.hour = static_cast<std::int8_t>(c.hour);
    d.minute = static_cast<std::int8_t>(c.minute);
    d.second = static_cast<std::int8_t>(c.second);
    // Microseconds times 10 gives the 100 ns units that SetGpsBoardTime divides back by 10.
    d.fraction = c.micros * 10;
}

IrigSnapshot ComputeIrig(const Board& b, std::int64_t nowUs) {
    IrigSnapshot snap;
    IrigFrameFields f;
    // IRIG boards show what they decode and return an empty snapshot when there is no signal.
    // Boards with an IRIG generator show its frame. Any other board gets the empty snapshot.
    if (b.model.records.deviceInfo.refType == VLK_REF_IRIG) {
        const IrigReception r = TrackIrigInput(b, nowUs);
        if (!r.signal) {
            return snap;  // nothing decoded: empty frame, day of year 0
        }
        f = r.fields;
    } else if (b.model.records.deviceInfo.features & VLK_FEAT_IRIG_TX) {
        // Boards without an IRIG input show the frame their generator sends.
        f = GeneratorFields(b, nowUs);
    } else {
        return snap;
    }
    const IrigFrame frame = EncodeIrigFrame(f);
    const RawIrigRecord raw = PackRawIrigFrame(frame);
    std::memcpy(snap.raw.bytes, raw.data(), sizeof snap.raw.bytes);
    snap.controlBits = IrigControlBitsWord(frame);
    snap.time.yday = static_cast<std::uint16_t>(f.dayOfYear);
    snap.time.second = static_cast<std::uint8_t>(f.second);
    snap.time.minute = static_cast<std::uint8_t>(f.minute);
    snap.time.hour = static_cast<std::uint8_t>(f.hour);
    // A year is reported when the frame carries one or uses the AFNOR layout. Adding 100 before
    // the second % 100 keeps negative years in 0..99, so -1 gives 99.
    const bool year = f.content.year || f.layout == IrigLayout::Afnor;
    snap.time.year =
        year ? static_cast<std::uint8_t>((f.year % 100 + 100) % 100) : VLK_IRIG_NO_YEAR;
    return snap;
}

}  // namespace vlksim
