/*
 * Builds simulated IRIG-B time code frames and converts them into the forms the device records
 * hold. The code tables map receiver and generator codes to an IrigCodeFormat, mostly through the
 * content selected by an expression digit. EncodeIrigFrame turns one IrigFrameFields into 100
 * symbols. PackRawIrigFrame and IrigControlBitsWord then read that frame to produce the raw record
 * and the control-function word. The helpers write bits straight into the caller's frame, and no
 * state is kept between calls.
 */
#include "signals/irig_b.h"

#include <algorithm>
#include <cstdlib>

namespace vlksim {
namespace {

// Largest offset the field can carry: 15 hours in the 4-bit hours field plus the half-hour bit,
// 930 minutes.
constexpr int kMaxOffsetMinutes = 15 * 60 + 30;

// Frame positions of the data fields. BCD fields are sent units first, each
// digit least significant bit first; the tens (and hundreds) digits start after
// an index bit or position identifier.
struct BcdField {
    int unitsAt;
    int tensAt;
    // Only this many bits of the tens digit are written, so a larger digit loses its high bits;
    // for example, the hours tens digit (2 bits) holds 0..3.
    int tensBits;
    int hundredsAt;  // -1: no hundreds digit
    int hundredsBits;
};
// Seconds units go in bits 1..4 and tens in bits 6..8, so the field stays clear of the position
// identifier at 9.
constexpr BcdField kSeconds{1, 6, 3, -1, 0};
constexpr BcdField kMinutes{10, 15, 3, -1, 0};
constexpr BcdField kHours{20, 25, 2, -1, 0};
// Day of year uses units 30..33, tens 35..38 and a 2-bit hundreds digit at 40..41, enough for 366.
constexpr BcdField kDayOfYear{30, 35, 4, 40, 2};
constexpr BcdField kYear{50, 55, 4, -1, 0};

// NF S87-500 places of the date behind the day of year.
constexpr int kAfnorWeekdayAt = 42;  // 3 bits, 1 = Monday
// These reuse the positions of the IRIG year and control functions; the encoder writes either this
// set or those fields, never both.
constexpr BcdField kAfnorDayOfMonth{50, 55, 2, -1, 0};
constexpr BcdField kAfnorMonth{60, 65, 1, -1, 0};
constexpr BcdField kAfnorYear{70, 75, 4, -1, 0};

constexpr int kLeapPendingBit = 60;
constexpr int kLeapSignBit = 61;
constexpr int kDstPendingBit = 62;
constexpr int kDstBit = 63;
constexpr int kOffsetSignBit = 64;
constexpr int kOffsetHoursAt = 65;  // 4 bits, binary
constexpr int kOffsetHalfHourBit = 70;
constexpr int kQualityAt = 71;  // 4 bits, binary
constexpr int kParityBit = 75;
// Seventeen SBS bits are split around the marker at 89 and can hold up to 131071, above the 86400
// seconds of a leap-second day.
constexpr int kSbsLowAt = 80;  // 9 bits: 2^0..2^8
constexpr int kSbsLowBits = 9;
constexpr int kSbsHighAt = 90;  // 8 bits: 2^9..2^16
constexpr int kSbsHighBits = 8;

// Writes the low `count` bits of value, least significant first; higher bits are dropped, so an
// oversized value cannot spill into a neighbouring field.
void PutBinary(IrigFrame& frame, int first, int count, int value) {
    for (int i = 0; i < count; ++i) {
        frame[static_cast<std::size_t>(first + i)] =
            ((value >> i) & 1) != 0 ? IrigSymbol::One : IrigSymbol::Zero;
    }
}

void PutFlag(IrigFrame& frame, int at, bool on) {
    PutBinary(frame, at, 1, on ? 1 : 0);
}

// Negative values become 0. For example, 59 in kSeconds gives 1001 in bits 1..4 and 101 in bits
// 6..8.
void PutBcd(IrigFrame& frame, const BcdField& field, int value) {
    value = std::max(value, 0);
    PutBinary(frame, field.unitsAt, 4, value % 10);
    PutBinary(frame, field.tensAt, field.tensBits, value / 10 % 10);
    if (field.hundredsAt >= 0) {
        PutBinary(frame, field.hundredsAt, field.hundredsBits, value / 100 % 10);
    }
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

// Bit 2 of the digit selects the year and the low two bits select CF/SBS; for example, 5 gives
// year and CF without SBS. An out-of-range digit returns the default, which has all three fields
// set.
IrigContent IrigContentForExpression(int expressionDigit) {
    if (expressionDigit < 0 || expressionDigit > 7) {
        return IrigContent{};
    }
    IrigContent content;
    content.year = expressionDigit >= 4;
    const int lowPair = expressionDigit % 4;  // 0 CF+SBS, 1 CF, 2 none, 3 SBS
    content.controlFunctions = lowPair <= 1;
    content.sbs = lowPair == 0 || lowPair == 3;
    return content;
}

// Only codes 6, 7, 12 and 13 carry an offset; 12 and 13 read it with the C37.118 sign.
IrigCodeFormat IrigRxCodeFormat(int code) {
    IrigCodeFormat f;
    switch (code) {
        case 4:
        case 5:
            f.layout = IrigLayout::Afnor;
            // Positional order is year, controlFunctions, sbs: the year with SBS and no control
            // functions.
            f.content = IrigContent{true, false, true};
            f.completeDate = true;
            break;
        case 6:
        case 7:
        case 12:
        case 13:
            f.content = IrigContentForExpression(4);  // time, year, control functions, SBS
            f.carriesOffset = true;
            f.completeDate = true;
            if (code >= 12) {
                f.convention = IrigOffsetConvention::C37118;
            }
            break;
        case 8:
        case 9:
            f.content = IrigContentForExpression(7);  // time, year, SBS
            f.completeDate = true;
            break;
        case 10:
        case 11:
            f.content = IrigContentForExpression(6);  // time and year
            f.completeDate = true;
            break;
        default:  // 0..3 and anything unknown: time of year and SBS
            f.content = IrigContentForExpression(3);
            break;
    }
    return f;
}

// Codes 4, 5/6 and 13 take their format from the receiver's AFNOR, IEEE 1344 and C37.118 entries.
IrigCodeFormat IrigTxCodeFormat(int code) {
    IrigCodeFormat f;
    switch (code) {
        case 1:
        case 3:
        case 8:
            f.content = IrigContentForExpression(3);  // time and SBS
            break;
        case 4:
            f = IrigRxCodeFormat(4);
            break;
        case 5:
        case 6:
            f = IrigRxCodeFormat(6);
            break;
        case 13:
            f = IrigRxCodeFormat(12);
            break;
        case 9:
        case 12:
            f.content = IrigContentForExpression(6);  // time and year
            f.completeDate = true;
            break;
        case 10:
            f.content = IrigContentForExpression(7);  // time, year and SBS
            f.completeDate = true;
            break;
        default:  // 0, 2, 7, 11: time of year only
            f.content = IrigContentForExpression(2);
            break;
    }
    return f;
}

// For CET (+60), IEEE 1344 gives -60 and C37.118 gives +60.
int IrigOffsetField(int localMinusUtcMinutes, IrigOffsetConvention convention) {
    return convention == IrigOffsetConvention::Ieee1344 ? -localMinusUtcMinutes
                                                        : localMinusUtcMinutes;
}

// Clamps, then truncates toward zero: 75 becomes 60, -45 becomes -30 and 1000 becomes 930.
int IrigTransmittedOffset(int offsetMinutes) {
    return std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes) / 30 * 30;
}

// Only the month is clamped; the day is used as given. For example, 1 March 2024 gives 59 + 1 + 1
// = 61.
int DayOfYear(int year, int month, int day) {
    static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int m = std::clamp(month, 1, 12);
    return kDaysBefore[m - 1] + day + (m > 2 && IsLeapYear(year) ? 1 : 0);
}

// During an inserted leap second at 23:59:60 this yields 86400.
int IrigSecondsOfDay(const IrigFrameFields& fields) {
    return fields.hour * 3600 + fields.minute * 60 + fields.second;
}

// Markers go at 0 and at every position ending in 9 (9..99); every other bit starts as Zero, so
// unused fields read as 0.
IrigFrame EncodeIrigFrame(const IrigFrameFields& fields) {
    IrigFrame frame;
    frame.fill(IrigSymbol::Zero);
    frame[0] = IrigSymbol::Marker;
    for (int p = 9; p < kIrigBitsPerFrame; p += 10) {
        frame[static_cast<std::size_t>(p)] = IrigSymbol::Marker;
    }

    PutBcd(frame, kSeconds, fields.second);
    PutBcd(frame, kMinutes, fields.minute);
    PutBcd(frame, kHours, fields.hour);
    PutBcd(frame, kDayOfYear, fields.dayOfYear);
    // Keeps the value within 0..99 for negative years too; for example, -1 gives 99.
    const int twoDigitYear = (fields.year % 100 + 100) % 100;
    if (fields.layout == IrigLayout::Afnor) {
        PutBinary(frame, kAfnorWeekdayAt, 3, fields.dayOfWeek);
        PutBcd(frame, kAfnorDayOfMonth, fields.dayOfMonth);
        PutBcd(frame, kAfnorMonth, fields.month);
        PutBcd(frame, kAfnorYear, twoDigitYear);
    } else if (fields.content.year) {
        PutBcd(frame, kYear, twoDigitYear);
    }

    // AFNOR is excluded because its month and year sit in bits 60..78, which the flags would
    // overwrite.
    if (fields.layout == IrigLayout::IrigB && fields.content.controlFunctions) {
        PutFlag(frame, kLeapPendingBit, fields.leapSecondPending);
        PutFlag(frame, kLeapSignBit, fields.leapSecondDeleted);
        PutFlag(frame, kDstPendingBit, fields.dstPending);
        PutFlag(frame, kDstBit, fields.dst);
        const int offset = std::clamp(fields.offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
        // The sign comes from the truncated half hours, so -15 sends a positive zero. For example,
        // -330 gives sign 1, hours 5 and the half-hour bit 1.
        const int halfHours = std::abs(offset / 30);
        PutFlag(frame, kOffsetSignBit, offset / 30 < 0);
        PutBinary(frame, kOffsetHoursAt, 4, halfHours / 2);
        PutFlag(frame, kOffsetHalfHourBit, halfHours % 2 != 0);
        PutBinary(frame, kQualityAt, 4, fields.timeQuality & 0xF);

        // Even parity: bits 1..75 together hold an even number of ones.
        const auto ones =
            std::count(frame.begin() + 1, frame.begin() + kParityBit, IrigSymbol::One);
        // This must run after every control bit below 75 is written; markers never count as ones,
        // and the SBS bits lie beyond 75.
        PutFlag(frame, kParityBit, ones % 2 != 0);
    }

    if (fields.content.sbs) {
        // For example, 12:00:00 gives 43200, so 192 goes in bits 80..88 and 84 in bits 90..97.
        const int sbs = IrigSecondsOfDay(fields);
        PutBinary(frame, kSbsLowAt, kSbsLowBits, sbs);
        PutBinary(frame, kSbsHighAt, kSbsHighBits, sbs >> kSbsLowBits);
    }
    return frame;
}

RawIrigRecord PackRawIrigFrame(const IrigFrame& frame) {
    RawIrigRecord record{};
    for (int p = 0; p < kIrigBitsPerFrame; ++p) {
        // Zeros and markers are skipped, so they stay 0 bits in the record.
        if (frame[static_cast<std::size_t>(p)] != IrigSymbol::One) {
            continue;
        }
        // Frame bits 0..3 wrap to stream positions 100..103; for example, bit 1 sets 0x04 in byte
        // 12.
        const int stream = p >= 4 ? p : p + kIrigBitsPerFrame;
        record[static_cast<std::size_t>(stream / 8)] |=
            static_cast<std::uint8_t>(0x80u >> (stream % 8));
    }
    return record;
}

std::uint32_t IrigControlBitsWord(const IrigFrame& frame) {
    std::uint32_t word = 0;
    int element = 0;
    // Elements run consecutively, skipping the identifiers: 50..58 map to 0..8, 60..68 to 9..17
    // and 70..78 to 18..26. For example, the DST bit 63 sets 0x1000.
    for (int p = 50; p <= 78; ++p) {
        if (p == 59 || p == 69) {
            continue;
        }
        if (frame[static_cast<std::size_t>(p)] == IrigSymbol::One) {
            word |= 1u << element;
        }
        ++element;
    }
    return word;
}

}  // namespace vlksim
