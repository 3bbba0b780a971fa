#include "board_live.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "irig_receiver.h"
#include "signals/dcf77.h"
#include "signals/irig_b.h"

namespace vlksim {

namespace {

constexpr std::int64_t kGpsMinusUtcUs = 18 * kMicrosPerSecond;
constexpr std::int64_t kTaiMinusUtcUs = 37 * kMicrosPerSecond;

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

// Board time record for the instant `utcUs` of the board's own clock.
void FillTimeAt(const Board& b, std::int64_t utcUs, std::int64_t nowUs, DeviceTime& t) {
    const BoardModel& model = b.model;
    ZoneRule rule = ZoneFor(model);
    const DeviceInfo& di = model.records.deviceInfo;
    IrigReception irig;
    if (di.refType == VLK_REF_IRIG) {
        irig = ReceiveIrig(b, nowUs);
        rule = IrigDisplayZone(irig);
    }
    if ((di.features & VLK_FEAT_TIME_SCALE) &&
        model.records.timeScale.currentScale != VLK_TSCALE_UTC) {
        // GPS and TAI scales count on from UTC without zone or leap seconds.
        utcUs += model.records.timeScale.currentScale == VLK_TSCALE_GPS ? kGpsMinusUtcUs
                                                                        : kTaiMinusUtcUs;
        rule = ZoneRule{};
    }
    const ZoneState zone = ZoneAt(rule, FloorDiv(utcUs, kMicrosPerSecond));
    const CivilTime c = CivilFromMicros(utcUs + std::int64_t{zone.offset} * kMicrosPerSecond);
    t.hundredths = static_cast<std::uint8_t>(c.micros / 10000);
    t.seconds = static_cast<std::uint8_t>(c.second);
    t.minutes = static_cast<std::uint8_t>(c.minute);
    t.hours = static_cast<std::uint8_t>(c.hour);
    t.mday = static_cast<std::uint8_t>(c.day);
    t.wday = static_cast<std::uint8_t>(c.weekday);
    t.month = static_cast<std::uint8_t>(c.month);
    t.year = static_cast<std::uint8_t>(c.year % 100);
    std::uint8_t status = model.status & ~(VLK_TM_DST | VLK_TM_DST_ANNOUNCE | VLK_TM_UTC);
    if (zone.dst) {
        status |= VLK_TM_DST;
    }
    if (zone.changeAnnounced) {
        status |= VLK_TM_DST_ANNOUNCE;
    }
    if (rule.isUtc && zone.offset == 0) {
        status |= VLK_TM_UTC;
    }
    if (b.live.manualUntilUs > utcUs && b.live.manualSetUtcUs <= utcUs) {
        status |= VLK_TM_MANUAL;
    }
    if (IsLongWave(model) && model.signal <= 55) {
        status |= VLK_TM_FREE_RUNNING;  // no reception: the clock runs on its crystal
    }
    if (di.refType == VLK_REF_IRIG) {
        status = IrigReceiverStatus(irig, status);
    }
    t.status = status;
    t.signal = SignalByte(b, nowUs);
    t.offsUtc = static_cast<std::int8_t>(zone.offset / 3600);
}

int ModulationBoard(const BoardModel& model) {
    return IsLongWave(model) && model.signal > 55;
}

}  // namespace

ZoneRule ZoneFor(const BoardModel& model) {
    const BoardRecords& r = model.records;
    const DeviceInfo& di = r.deviceInfo;
    ZoneRule z;
    if (di.features & VLK_FEAT_TZDL) {
        z.standardOffset = r.tzdl.standardOffset;
        z.dstExtraOffset = r.tzdl.dstExtraOffset;
        z.dst = ZoneRule::Dst::Tzdl;
        z.tzdl = r.tzdl;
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
        z.standardOffset = RefOffsetValid(r.refOffset) ? r.refOffset * 60 : 0;
        z.isUtc = z.standardOffset == 0;
    } else {
        z.isUtc = true;
    }
    return z;
}

std::int64_t BoardUtcUs(const Board& b, std::int64_t nowUs) {
    if (b.model.records.deviceInfo.refType == VLK_REF_IRIG) {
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
    const Dcf77MinuteBits bits = EncodeDcf77Minute(minute, flags);
    const int ms = c.second * 1000 + c.micros / 1000;
    return Dcf77ModulationActive(bits, ms) ? VLK_STATUS_PORT_MODULATION : 0;
}

void FillGpsStat(const Board& b, std::int64_t nowUs, GpsStatInfo& info) {
    const double t = Seconds(nowUs);
    const bool coldBoot = nowUs < b.live.coldBootUntilUs;
    info.mode = coldBoot ? VLK_GPS_MODE_COLD_BOOT : b.model.gpsMode;
    int inView =
        b.model.satsInView + static_cast<int>(std::lround(2.0 * Wander(b.seed, 1, t, 30.0)));
    inView = std::max(inView, 0);
    int good =
        inView - 1 - static_cast<int>(std::lround(2.0 * std::fabs(Wander(b.seed, 2, t, 45.0))));
    good = std::clamp(good, 0, inView);
    if (coldBoot || b.model.antenna != AntennaMode::Connected) {
        inView = good = 0;
    }
    info.svsInView = static_cast<std::uint16_t>(inView);
    info.goodSvs = static_cast<std::uint16_t>(good);
    info.dacValue1 =
        static_cast<std::int16_t>(2048 + std::lround(40.0 * Wander(b.seed, 3, t, 120.0)));
    info.dacValue2 =
        static_cast<std::int16_t>(2048 + std::lround(20.0 * Wander(b.seed, 4, t, 90.0)));
}

void FillGpsPosition(const BoardModel& model, GpsPosition& pos) {
    pos = GpsPosition{};
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kA = 6378137.0;          // WGS84 semi-major axis
    constexpr double kE2 = 6.69437999014e-3;  // first eccentricity squared
    const double lat = model.latitude * kPi / 180.0;
    const double lon = model.longitude * kPi / 180.0;
    const double n = kA / std::sqrt(1.0 - kE2 * std::sin(lat) * std::sin(lat));
    pos.ecefX = (n + model.altitude) * std::cos(lat) * std::cos(lon);
    pos.ecefY = (n + model.altitude) * std::cos(lat) * std::sin(lon);
    pos.ecefZ = (n * (1.0 - kE2) + model.altitude) * std::sin(lat);
    pos.latitude = model.latitude;
    pos.longitude = model.longitude;
    pos.altitude = model.altitude;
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
    d.fraction = c.micros * 10;
}

void FillAntennaInfo(const Board& b, std::int64_t nowUs, AntennaInfo& info) {
    info = AntennaInfo{};
    const std::int64_t utc = BoardUtcUs(b, nowUs);
    const std::int64_t day = 86400 * kMicrosPerSecond;
    switch (b.model.antenna) {
        case AntennaMode::Invalid:
            info.state = VLK_ANT_INVALID;
            break;
        case AntennaMode::Disconnected:
            info.state = VLK_ANT_DISCONNECTED;
            FillDateTime(FloorDiv(utc, 3600 * kMicrosPerSecond) * 3600 * kMicrosPerSecond,
                         info.disconnTime);
            break;
        case AntennaMode::Connected: {
            // A short outage a few days ago, stable while the program runs.
            const std::int64_t disc = (FloorDiv(utc, day) - 3) * day +
                                      static_cast<std::int64_t>(b.seed % 80000) * kMicrosPerSecond;
            info.state = VLK_ANT_CONNECTED;
            FillDateTime(disc, info.disconnTime);
            FillDateTime(disc + 312 * kMicrosPerSecond, info.reconnTime);
            info.offsetAtReconnect = static_cast<std::int32_t>(b.seed % 20000000) - 10000000;
            break;
        }
    }
}

std::uint16_t BvarStat(const Board& b, std::int64_t nowUs) {
    if (nowUs < b.live.coldBootUntilUs) {
        return VLK_BVAR_CFGH_INVALID | VLK_BVAR_ALM_NOT_COMPLETE | VLK_BVAR_UTC_INVALID |
               VLK_BVAR_IONO_INVALID | VLK_BVAR_POS_INVALID;
    }
    return b.model.bvarStat;
}

void FillSynthState(const BoardModel& model, SynthState& state) {
    const SynthRecord& s = model.records.synth;
    state = SynthState{};
    if (s.freq == 0) {
        state.state = VLK_SYNTH_STATE_OFF;
        return;
    }
    state.state =
        (model.status & VLK_TM_SYNCED) ? VLK_SYNTH_STATE_SYNC : VLK_SYNTH_STATE_FREE_RUNNING;
    // Above 10 kHz the output cannot follow a phase setting.
    const double hz = s.freq * std::pow(10.0, s.range - 1);
    if (hz > 10000.0) {
        state.flags |= VLK_SYNTH_FLAG_PHASE_IGNORED;
    }
}

IrigSnapshot ComputeIrig(const Board& b, std::int64_t nowUs) {
    IrigSnapshot snap;
    IrigFrameFields f;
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
    const bool year = f.content.year || f.layout == IrigLayout::Afnor;
    snap.time.year =
        year ? static_cast<std::uint8_t>((f.year % 100 + 100) % 100) : VLK_IRIG_NO_YEAR;
    return snap;
}

void FillPtpState(const Board& b, std::int64_t nowUs, PtpState& st) {
    st = PtpState{};
    const double t = Seconds(nowUs);
    const PtpConfig& cfg = b.model.records.ptpConfig;
    st.networkProtocol = cfg.networkProtocol;
    st.ptpVersion = 2;
    st.portState = b.model.linkUp ? b.model.ptpPortState : 4;  // LISTENING without link
    st.flags = VLK_PTP_FLAG_TIMESCALE_PTP;
    st.offsetNs = static_cast<std::int32_t>(std::lround(120.0 * Wander(b.seed, 5, t, 5.0)));
    st.pathDelayNs =
        static_cast<std::int32_t>(1850 + std::lround(60.0 * Wander(b.seed, 6, t, 11.0)));
    const std::uint8_t gm[8] = {0x02, 0x5A, 0x11, 0xFF, 0xFE, 0x00, 0x42, 0x17};
    std::memcpy(st.gmIdentity, gm, sizeof gm);
    st.gmClockAccuracy = 0x21;
    st.gmTimeSource = 0x20;
    st.delayMechanism = cfg.delayMechanism;
    st.delayReqInterval = 0;
    st.utcOffset = 37;
    st.oscDac = static_cast<std::int16_t>(2048 + std::lround(15.0 * Wander(b.seed, 7, t, 60.0)));
}

void FillIp4State(const Board& b, Ip4State& st) {
    const Ip4Settings& s = b.model.records.ip4;
    st = Ip4State{};
    if (s.flags & VLK_IP4_DHCP) {
        if (b.model.linkUp) {
            st.address = 0x0A140039u;  // 10.20.0.57
            st.netmask = 0xFFFF0000u;
            st.broadcast = (st.address & st.netmask) | ~st.netmask;
            st.gateway = 0x0A140001u;
        }
        st.flags = VLK_IP4_DHCP;
    } else {
        st = s;
        st.flags = 0;
    }
    if (b.model.linkUp) {
        st.flags |= VLK_IP4_LINK_UP;
    }
}

int SetBoardTime(const Board& b, std::int64_t nowUs, const DeviceTime& t) {
    const int year = t.year >= 90 ? 1900 + t.year : 2000 + t.year;
    if (t.year >= 100 || t.hundredths >= 100 ||
        !IsValidDateTime(year, t.month, t.mday, t.hours, t.minutes, t.seconds)) {
        return VLK_ERR_INVALID_PARAM;
    }
    std::int64_t local = MicrosFromCivil(year, t.month, t.mday, t.hours, t.minutes, t.seconds);
    if (b.model.records.deviceInfo.features & VLK_FEAT_SET_TIME_HUNDREDTHS) {
        local += t.hundredths * 10000;
    }
    const ZoneRule rule = b.model.records.deviceInfo.refType == VLK_REF_IRIG
                              ? IrigDisplayZone(ReceiveIrig(b, nowUs))
                              : ZoneFor(b.model);
    int offset = rule.standardOffset;
    if (rule.dst != ZoneRule::Dst::None && (t.status & VLK_TM_DST)) {
        offset += rule.dstExtraOffset;
    }
    const std::int64_t utc = local - std::int64_t{offset} * kMicrosPerSecond;
    b.live.clockOffsetUs = utc - nowUs;
    b.live.manualSetUtcUs = utc;
    b.live.manualUntilUs = utc + kManualHoldUs;
    b.live.captureInit = false;
    return VLK_SUCCESS;
}

int SetGpsBoardTime(const Board& b, std::int64_t nowUs, const ChannelTime& t) {
    const DeviceDateTime& d = t.dateTime;
    const int year = d.year & 0x7FFF;
    if (!IsValidDateTime(year, d.month, d.mday, d.hour, d.minute, d.second) || d.fraction < 0 ||
        d.fraction >= 10000000) {
        return VLK_ERR_INVALID_PARAM;
    }
    const std::int64_t utc =
        MicrosFromCivil(year, d.month, d.mday, d.hour, d.minute, d.second) + d.fraction / 10;
    b.live.clockOffsetUs = utc - nowUs;
    b.live.manualSetUtcUs = utc;
    b.live.manualUntilUs = utc + kManualHoldUs;
    b.live.captureInit = false;
    return VLK_SUCCESS;
}

}  // namespace vlksim
