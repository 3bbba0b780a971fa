/*
 * Turns the simulated IRIG input into a reception record and, when that record is locked, into the
 * board's clock, and builds what the board's own generator sends. ReceiveIrig only reads: it takes
 * the reference offset, the code format and the source's second, and rebuilds the UTC the code
 * stands for. TrackIrigInput calls it and copies a locked result into the board's live state,
 * which the next ReceiveIrig reads back for the board's own date and for the last offset.
 * IrigDisplayZone and IrigReceiverStatus turn a reception into a zone and status bits, and
 * GeneratorFields builds the outgoing code with IrigFieldsFor, the function that also describes
 * the source's second.
 */
#include "irig_receiver.h"

#include "board_live.h"
#include "irig_source.h"

namespace vlksim {
namespace {

constexpr std::int64_t kDay = 86400;

// The offset is valid only inside the configured range. When it is not, ReceiveIrig falls back to
// 0 minutes, and a reception with an invalid offset never locks.
bool RefOffsetValid(std::int16_t minutes) {
    return minutes >= VLK_REF_OFFS_MIN && minutes <= VLK_REF_OFFS_MAX;
}

// The full year a two-digit code year stands for: the one nearest the board's own year.
int YearNear(int twoDigits, int ownYear) {
    // Puts the two digits into the board's century, then moves one century whichever way brings
    // the year within 50 years. Own year 2024 with 99 gives 2099, 75 years ahead, so the result is
    // 1999. Own year 2098 with 03 gives 2003, 95 years behind, so the result is 2103.
    int year = ownYear - ownYear % 100 + twoDigits;
    if (year - ownYear > 50) {
        year -= 100;
    } else if (ownYear - year > 50) {
        year += 100;
    }
    return year;
}

// Whether the board counts as synchronised for the time quality it sends.
bool BoardSynchronised(const Board& b, const DeviceTime& t) {
    if ((t.status & VLK_TM_INVALID) || !(t.status & VLK_TM_SYNCED)) {
        return false;
    }
    if (b.model.records.deviceInfo.refType == VLK_REF_GPS) {
        return b.model.antenna ==
               AntennaMode::Connected;  // 0x01 means "position not verified" there
    }
    return (t.status & VLK_TM_FREE_RUNNING) == 0;
}

}  // namespace

IrigReception ReceiveIrig(const Board& b, std::int64_t nowUs) {
    IrigReception r;
    const BoardModel& model = b.model;
    const IrigInfo& rx = model.records.irigRx;
    const std::int16_t ref = model.records.refOffset;
    const IrigCodeFormat format = IrigRxCodeFormat(rx.code);
    r.refOffsetValid = RefOffsetValid(ref);
    r.signal = model.irigSignal;
    // Without a signal the offset is the configured one. For codes that carry their own offset it
    // is the one kept from the last lock, so a receiver that loses its code keeps the zone it last
    // decoded.
    r.offsetMinutes = r.refOffsetValid ? ref : 0;
    if (format.carriesOffset && b.live.irigEverLocked) {
        r.offsetMinutes = b.live.irigLastOffsetMinutes;  // kept from the last code decoded
    }
    if (!r.signal) {
        return r;
    }

    const IrigSourceSecond source = IrigSourceAt(model.irigSource, nowUs);
    r.fields = IrigFieldsFor(source, format);
    if (format.carriesOffset) {
        const int sent = IrigTransmittedOffset(r.fields.offsetMinutes);
        // Under the Ieee1344 convention the transmitted offset has the opposite sign of the offset
        // this record keeps.
        r.offsetMinutes = format.convention == IrigOffsetConvention::Ieee1344 ? -sent : sent;
        r.dst = r.fields.dst;
        r.dstAnnounced = r.fields.dstPending;
        r.leapAnnounced = r.fields.leapSecondPending;
        // Any nonzero time quality refuses the code unless the receiver's flags say to ignore it.
        r.qualityRefused = r.fields.timeQuality != 0 && (rx.flags & VLK_IRIG_RX_IGNORE_TFOM) == 0;
    }

    // The board's own date, seen in the code's time: a code without a year
    // only fits a board whose date has the code's day of the year.
    const std::int64_t ownUs = nowUs + b.live.clockOffsetUs;
    const CivilTime own =
        CivilFromMicros(ownUs + std::int64_t{r.offsetMinutes} * 60 * kMicrosPerSecond);
    int year = own.year;
    if (format.completeDate) {
        // Only the last two digits of the code's year are used, kept in 0 ... 99 even when the
        // field is negative.
        year = YearNear((r.fields.year % 100 + 100) % 100, own.year);
    } else if (own.dayOfYear != r.fields.dayOfYear) {
        r.dateMismatch = true;
    }
    // Builds the code's local second from the year and day of year, then subtracts the offset.
    // With offset +60, a code reading 13:00:00 gives 12:00:00 UTC, and the source's fraction
    // restores the position within the second.
    const std::int64_t localSecond = (DaysFromCivil(year, 1, 1) + r.fields.dayOfYear - 1) * kDay +
                                     r.fields.hour * 3600 + r.fields.minute * 60 + r.fields.second;
    r.decodedUtcUs =
        (localSecond - std::int64_t{r.offsetMinutes} * 60) * kMicrosPerSecond + source.fractionUs;
    // Lock needs a valid reference offset, an accepted time quality and, for codes without a year,
    // a matching day of year. The signal was already checked above.
    r.locked = r.refOffsetValid && !r.qualityRefused && !r.dateMismatch;
    return r;
}

IrigReception TrackIrigInput(const Board& b, std::int64_t nowUs) {
    const IrigReception r = ReceiveIrig(b, nowUs);
    if (r.locked) {
        // Makes the board clock read the decoded UTC, since nowUs plus this offset equals
        // decodedUtcUs. ReceiveIrig uses the same offset to find the board's own date next time.
        b.live.clockOffsetUs = r.decodedUtcUs - nowUs;
        b.live.irigEverLocked = true;
        b.live.irigLastLockUtcUs = r.decodedUtcUs;
        b.live.irigLastOffsetMinutes = r.offsetMinutes;
    }
    return r;
}

ZoneRule IrigDisplayZone(const IrigReception& r) {
    ZoneRule z;
    z.standardOffset = r.offsetMinutes * 60;
    // Counts as UTC only with no offset and no daylight saving bit.
    z.isUtc = r.offsetMinutes == 0 && !r.dst;
    return z;
}

std::uint8_t IrigReceiverStatus(const IrigReception& r, std::uint8_t status) {
    if (!r.locked) {
        // A reception that does not lock marks the time free running. A bad reference offset or a
        // day mismatch also marks it invalid.
        status |= VLK_TM_FREE_RUNNING;
    }
    if (!r.refOffsetValid || r.dateMismatch) {
        status |= VLK_TM_INVALID;
    }
    if (r.dst) {
        status |= VLK_TM_DST;
    }
    if (r.dstAnnounced) {
        status |= VLK_TM_DST_ANNOUNCE;
    }
    if (r.leapAnnounced) {
        status |= VLK_TM_LS_ANNOUNCE;
    }
    return status;
}

IrigFrameFields GeneratorFields(const Board& b, std::int64_t nowUs) {
    const BoardModel& model = b.model;
    const IrigInfo& tx = model.records.irigTx;
    const IrigCodeFormat format = IrigTxCodeFormat(tx.code);
    DeviceTime t{};
    FillDeviceTime(b, nowUs, t);  // also lets a receiver follow its code first
    const std::int64_t utcSecond = FloorDiv(BoardUtcUs(b, nowUs), kMicrosPerSecond);
    // Only a board whose reference is IRIG reads its code here. Other boards get an empty
    // reception and take zone and leap data from their own rules.
    const bool receiver = model.records.deviceInfo.refType == VLK_REF_IRIG;

    // A receiver passes on what its code announces; other boards know the leap seconds.
    const IrigReception r = receiver ? ReceiveIrig(b, nowUs) : IrigReception{};
    IrigSourceSecond s;
    s.utcSecond = utcSecond;
    if (tx.flags & VLK_IRIG_TX_LOCAL_TIME) {
        if (receiver) {
            s.localMinusUtcMinutes = r.offsetMinutes;
            s.dst = r.dst;
            s.dstPending = r.dstAnnounced;
        } else {
            const ZoneRule rule = ZoneFor(model);
            const ZoneState zone = ZoneAt(rule, utcSecond);
            s.localMinusUtcMinutes = zone.offset / 60;
            s.dst = zone.dst;
            // The announcement is pending when the zone state 59 s ahead differs from the state
            // now, the same window the source uses.
            s.dstPending = ZoneAt(rule, utcSecond + kIrigAnnounceSeconds).dst != zone.dst;
        }
    }
    bool deleted = false;
    if (receiver) {
        s.leapPending = r.leapAnnounced;
        s.leapDeleted = r.leapAnnounced && r.fields.leapSecondDeleted;
    } else {
        // Boards that are not receivers check only the real leap history, with no scenario leap
        // seconds.
        s.leapPending = IrigLeapPending({}, utcSecond, &deleted);
        s.leapDeleted = deleted;
    }
    // This is the time the code carries. Without the local-time flag the offset stays 0, so this
    // is UTC.
    s.local =
        CivilFromMicros((utcSecond + std::int64_t{s.localMinusUtcMinutes} * 60) * kMicrosPerSecond);
    const bool alwaysSync = format.content.controlFunctions && format.carriesOffset &&
                            (tx.flags & VLK_IRIG_TX_TFOM_SYNC) != 0;
    // Time quality 0 means synchronised and 0xF is the other value sent. It is 0 whenever the
    // always-sync flag applies; otherwise it follows BoardSynchronised.
    s.timeQuality = alwaysSync || BoardSynchronised(b, t) ? 0 : 0xF;
    return IrigFieldsFor(s, format);
}

void KeepIrigCapabilities(const BoardRecords& scenario, BoardRecords& merged) {
    // Only the supported code sets and the option support come from the scenario. The configured
    // codes and flags stay as merged.
    merged.irigRx.supportedCodes = scenario.irigRx.supportedCodes;
    merged.irigTx.supportedCodes = scenario.irigTx.supportedCodes;
    merged.optInfo.supported = scenario.optInfo.supported;
}

}  // namespace vlksim
