// IRIG-B frames of the simulated IRIG boards, checked through a decoder that
// reads the raw frame record the way the monitor does (MSB-first stream, frame
// bits 0..3 at the end) and knows the field weights on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "signals/irig_b.h"

namespace {

using vlksim::IrigFrame;
using vlksim::IrigFrameFields;
using vlksim::IrigSymbol;
using vlksim::RawIrigRecord;

// Frame bit -> weight, written out bit by bit.
using Weights = std::vector<std::pair<int, int>>;
// BCD weights for each field: units in four bits, then tens after a skipped place; frame bit 5 is
// one of the index bits that SymbolsMarkersAndUnusedBits requires to stay zero.
const Weights kSecondWeights{{1, 1}, {2, 2}, {3, 4}, {4, 8}, {6, 10}, {7, 20}, {8, 40}};
const Weights kMinuteWeights{{10, 1}, {11, 2}, {12, 4}, {13, 8}, {15, 10}, {16, 20}, {17, 40}};
const Weights kHourWeights{{20, 1}, {21, 2}, {22, 4}, {23, 8}, {25, 10}, {26, 20}};
// Ten bits with hundreds at frame bits 40 and 41, so the field reaches 399 and day 366 fits; bit
// 39 is a marker and is left out.
const Weights kDayWeights{{30, 1},  {31, 2},  {32, 4},  {33, 8},   {35, 10},
                          {36, 20}, {37, 40}, {38, 80}, {40, 100}, {41, 200}};
// Only two year digits are carried, so 2024 decodes as 24 and 2000 as 0.
const Weights kYearWeights{{50, 1},  {51, 2},  {52, 4},  {53, 8},
                           {55, 10}, {56, 20}, {57, 40}, {58, 80}};
const Weights kOffsetHourWeights{{65, 1}, {66, 2}, {67, 4}, {68, 8}};
const Weights kQualityWeights{{71, 1}, {72, 2}, {73, 4}, {74, 8}};
// Seventeen straight binary bits with marker bit 89 skipped; the largest sum, 131071, covers the
// highest expected value, 86400, for an inserted leap second.
const Weights kSbsWeights{{80, 1},    {81, 2},    {82, 4},     {83, 8},     {84, 16},   {85, 32},
                          {86, 64},   {87, 128},  {88, 256},   {90, 512},   {91, 1024}, {92, 2048},
                          {93, 4096}, {94, 8192}, {95, 16384}, {96, 32768}, {97, 65536}};

// The field order matches the aggregate initializers in DecodeRaw and FrameCases; the five flags
// lsp through offsetNegative are frame bits 60 to 64 in order.
struct Decoded {
    int second, minute, hour, day, year;
    bool lsp, ls, dsp, dst, offsetNegative;
    int offsetHours;
    bool offsetHalfHour;
    int quality;
    bool parity;
    int sbs;
};

// Maps a frame bit to its place in the MSB-first stream: frame bits 0 to 3 sit at stream places
// 100 to 103, every other bit at its own number. Frame bit 30 is byte 3, shift 1, mask 0x02; frame
// bit 1 is place 101, byte 12, shift 2, mask 0x04, as RawRecordByteLayout expects.
struct RawBits {
    explicit RawBits(const RawIrigRecord& r) : record(r) {}
    bool operator[](int frameBit) const {
        // Moves frame bits 0 to 3 to the end of the record; bit 0 is a marker, so only 1 to 3 can
        // carry data there.
        const int s = frameBit < 4 ? frameBit + 100 : frameBit;
        return ((record[static_cast<std::size_t>(s / 8)] >> (7 - s % 8)) & 1) != 0;
    }
    RawIrigRecord record;
};

// Adds the weight of each set bit; invalid BCD such as a units digit above 9 is summed as it
// stands rather than rejected.
int Sum(const RawBits& bits, const Weights& weights) {
    int value = 0;
    for (const auto& [bit, weight] : weights) {
        value += bits[bit] ? weight : 0;
    }
    return value;
}

// After the five flags, bits 65 to 68 give whole offset hours, 70 the half hour, 71 to 74 the
// quality nibble and 75 the parity bit.
Decoded DecodeRaw(const RawIrigRecord& record) {
    const RawBits b(record);
    return Decoded{Sum(b, kSecondWeights),
                   Sum(b, kMinuteWeights),
                   Sum(b, kHourWeights),
                   Sum(b, kDayWeights),
                   Sum(b, kYearWeights),
                   b[60],
                   b[61],
                   b[62],
                   b[63],
                   b[64],
                   Sum(b, kOffsetHourWeights),
                   b[70],
                   Sum(b, kQualityWeights),
                   b[75],
                   Sum(b, kSbsWeights)};
}

// Both ends are inclusive and are frame bit numbers, so a range starting at 1 reads the bits
// stored at the end of the record.
int OnesInRawRange(const RawIrigRecord& record, int first, int last) {
    const RawBits b(record);
    int ones = 0;
    for (int p = first; p <= last; ++p) {
        ones += b[p] ? 1 : 0;
    }
    return ones;
}

// Only the date and time are set; every other member keeps the default of IrigFrameFields.
IrigFrameFields Fields(int year, int doy, int h, int m, int s) {
    IrigFrameFields f;
    f.year = year;
    f.dayOfYear = doy;
    f.hour = h;
    f.minute = m;
    f.second = s;
    return f;
}

struct FrameCase {
    const char* name;
    IrigFrameFields fields;
    Decoded expected;
};

// The expected SBS is hour * 3600 + minute * 60 + second, for example 13:47:29 gives 46800 + 2820
// + 29 = 49649. The parity flag is whatever makes the count of ones in bits 1 to 75 even.
std::vector<FrameCase> FrameCases() {
    std::vector<FrameCase> cases;

    // 15 March 2024 is day 31 + 29 + 15 = 75; 13:47:29 is second 49649 of the day.
    cases.push_back(
        {"fixed date and time", Fields(2024, 75, 13, 47, 29),
         Decoded{29, 47, 13, 75, 24, false, false, false, false, false, 0, false, 0, true, 49649}});

    // 2016 is a leap year, so 23:59:59 on day 366 is its last second, SBS 86399.
    IrigFrameFields leap = Fields(2016, 366, 23, 59, 59);
    leap.leapSecondPending = true;
    cases.push_back(
        {"leap second announced", leap,
         Decoded{59, 59, 23, 366, 16, true, false, false, false, false, 0, false, 0, true, 86399}});

    // A copy of the announcement with second 60: the BCD seconds read 60 and the SBS goes one past
    // the day's usual last value, to 86400.
    IrigFrameFields inserted = leap;
    inserted.second = 60;
    cases.push_back(
        {"inserted leap second itself", inserted,
         Decoded{60, 59, 23, 366, 16, true, false, false, false, false, 0, false, 0, true, 86400}});

    // A deletion sets both the pending bit (60) and the sign bit (61).
    IrigFrameFields deleted = Fields(2031, 181, 23, 59, 58);
    deleted.leapSecondPending = true;
    deleted.leapSecondDeleted = true;
    cases.push_back(
        {"negative leap second announced", deleted,
         Decoded{58, 59, 23, 181, 31, true, true, false, false, false, 0, false, 0, false, 86398}});

    // Minus 300 minutes sets the sign bit and 5 whole hours, with no half hour.
    IrigFrameFields eastern = Fields(2023, 32, 7, 5, 3);
    eastern.offsetMinutes = -300;
    cases.push_back(
        {"negative time offset", eastern,
         Decoded{3, 5, 7, 32, 23, false, false, false, false, true, 5, false, 0, false, 25503}});

    // Minus 330 minutes is 5 hours plus the half-hour bit, with the sign bit set.
    IrigFrameFields india = Fields(2025, 200, 18, 30, 0);
    india.offsetMinutes = -330;
    cases.push_back(
        {"negative half-hour offset", india,
         Decoded{0, 30, 18, 200, 25, false, false, false, false, true, 5, true, 0, false, 66600}});

    // A positive 210 minutes gives 3 hours and the half-hour bit, with the sign bit clear.
    IrigFrameFields newfoundland = Fields(2025, 10, 1, 2, 3);
    newfoundland.offsetMinutes = 210;
    cases.push_back(
        {"positive half-hour offset", newfoundland,
         Decoded{3, 2, 1, 10, 25, false, false, false, false, false, 3, true, 0, true, 3723}});

    // Quality 0xA sets only the weights 2 and 8, frame bits 72 and 74; minus 120 minutes gives 2
    // whole hours.
    IrigFrameFields summer = Fields(2099, 300, 2, 59, 59);
    summer.dst = true;
    summer.dstPending = true;
    summer.offsetMinutes = -120;
    summer.timeQuality = 0xA;
    cases.push_back(
        {"daylight saving, pending change and quality", summer,
         Decoded{59, 59, 2, 300, 99, false, false, true, true, true, 2, false, 0xA, true, 10799}});

    // Minus 930 minutes is 15 hours and a half, so all four hour bits and the half-hour bit are
    // set; day 1 of 2000 at midnight gives year 0 and SBS 0.
    IrigFrameFields largest = Fields(2000, 1, 0, 0, 0);
    largest.offsetMinutes = -930;
    largest.timeQuality = 0xF;
    cases.push_back(
        {"largest offset and worst quality", largest,
         Decoded{0, 0, 0, 1, 0, false, false, false, false, true, 15, true, 0xF, true, 0}});
    return cases;
}

// One check per field, so a failure names the field that differs.
void ExpectDecoded(const Decoded& got, const Decoded& want) {
    EXPECT_EQ(got.second, want.second);
    EXPECT_EQ(got.minute, want.minute);
    EXPECT_EQ(got.hour, want.hour);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.lsp, want.lsp);
    EXPECT_EQ(got.ls, want.ls);
    EXPECT_EQ(got.dsp, want.dsp);
    EXPECT_EQ(got.dst, want.dst);
    EXPECT_EQ(got.offsetNegative, want.offsetNegative);
    EXPECT_EQ(got.offsetHours, want.offsetHours);
    EXPECT_EQ(got.offsetHalfHour, want.offsetHalfHour);
    EXPECT_EQ(got.quality, want.quality);
    EXPECT_EQ(got.parity, want.parity);
    EXPECT_EQ(got.sbs, want.sbs);
}

// Each case goes through the whole path: fields to symbols, symbols to raw record, record back to
// fields.
TEST(IrigBFrame, RawRecordDecodesToEveryField) {
    for (const FrameCase& c : FrameCases()) {
        SCOPED_TRACE(c.name);
        const RawIrigRecord raw = vlksim::PackRawIrigFrame(vlksim::EncodeIrigFrame(c.fields));
        ExpectDecoded(DecodeRaw(raw), c.expected);
        // Even parity over the time, year and control bits up to and including bit 75.
        EXPECT_EQ(OnesInRawRange(raw, 1, 75) % 2, 0);
    }
}

// Markers are expected at 0 and at every place ending in 9, eleven in all; every other place must
// be something other than a marker.
TEST(IrigBFrame, SymbolsMarkersAndUnusedBits) {
    for (const FrameCase& c : FrameCases()) {
        SCOPED_TRACE(c.name);
        const IrigFrame frame = vlksim::EncodeIrigFrame(c.fields);
        for (int p = 0; p < 100; ++p) {
            const bool marker = p == 0 || p % 10 == 9;
            EXPECT_EQ(frame[static_cast<std::size_t>(p)] == IrigSymbol::Marker, marker) << p;
        }
        // Index bits and the unassigned control bits never carry a one.
        for (int p : {5, 14, 18, 24, 27, 28, 34, 42, 43, 44, 45, 46, 47, 48, 54, 76, 77, 78, 98}) {
            // These places must be Zero, not just not a Marker, whatever the case sets.
            EXPECT_EQ(frame[static_cast<std::size_t>(p)], IrigSymbol::Zero) << p;
        }
    }
}

// The whole record is compared, so any stray bit or wrong byte order fails here.
TEST(IrigBFrame, RawRecordByteLayout) {
    struct Case {
        const char* name;
        IrigFrameFields fields;
        RawIrigRecord expected;
    };
    // Day 1 is the only one in the time fields; SBS is off, so its bits add nothing.
    IrigFrameFields minimal = Fields(2000, 1, 0, 0, 0);
    minimal.content.sbs = false;
    // With control functions off, no parity bit is set: seconds 7 gives places 101 to 103, masks
    // 0x04, 0x02 and 0x01 of byte 12, which is 0x07.
    IrigFrameFields sevenSeconds = Fields(2000, 1, 0, 0, 7);
    sevenSeconds.content.controlFunctions = false;
    sevenSeconds.content.sbs = false;
    // Day 0 keeps the day field empty; expression 3 carries no year and no controls but does carry
    // SBS, so only second 1 shows, in both BCD and SBS.
    IrigFrameFields sbsOnly = Fields(2000, 0, 0, 0, 1);
    sbsOnly.content = vlksim::IrigContentForExpression(3);
    const Case cases[] = {
        // Day 1 is frame bit 30 (byte 3, mask 0x02); one 1 bit makes parity bit 75
        // (byte 9, mask 0x10) a one.
        {"day one with parity", minimal, {0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0}},
        // Seconds 1, 2, 4 are frame bits 1..3, kept in the low bits of byte 12; day 1 as above.
        {"first bits wrap to byte 12",
         sevenSeconds,
         {0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0x07, 0, 0, 0}},
        // Second 1 in BCD (frame bit 1, byte 12 mask 0x04) and in SBS (bit 80, byte 10 mask 0x80).
        {"SBS without control functions",
         sbsOnly,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0x04, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vlksim::PackRawIrigFrame(vlksim::EncodeIrigFrame(c.fields)), c.expected);
    }
}

// Digits 4 to 7 add the year; 0, 1, 4 and 5 carry control functions; 0, 3, 4 and 7 carry SBS.
// Seconds and day of year are present for every digit.
TEST(IrigBFrame, ExpressionDigitSelectsContent) {
    // Leap pending, DST, quality and offset are all set, so any digit that carries control
    // functions puts at least one 1 in bits 60 to 78.
    IrigFrameFields full = Fields(2024, 366, 23, 59, 59);
    full.leapSecondPending = true;
    full.dst = true;
    full.timeQuality = 5;
    full.offsetMinutes = 90;
    struct Case {
        int digit;
        bool year, controls, sbs;
    };
    const Case cases[] = {{0, false, true, true},   {1, false, true, false},
                          {2, false, false, false}, {3, false, false, true},
                          {4, true, true, true},    {5, true, true, false},
                          {6, true, false, false},  {7, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digit);
        IrigFrameFields f = full;
        f.content = vlksim::IrigContentForExpression(c.digit);
        const RawIrigRecord raw = vlksim::PackRawIrigFrame(vlksim::EncodeIrigFrame(f));
        const Decoded d = DecodeRaw(raw);
        EXPECT_EQ(d.second, 59);
        EXPECT_EQ(d.day, 366);
        EXPECT_EQ(d.year, c.year ? 24 : 0);
        EXPECT_EQ(OnesInRawRange(raw, 60, 78) > 0, c.controls);
        EXPECT_EQ(d.sbs, c.sbs ? 86399 : 0);
    }
}

// IrigOffsetField turns local minus UTC into the signed value the frame carries. For local 60,
// IEEE 1344 gives minus 60 (sign set, 1 hour) and C37.118 plus 60; for minus 210, C37.118 keeps
// the sign, giving 3 hours and a half with the sign set.
TEST(IrigBFrame, OffsetSignConventions) {
    struct Case {
        int localMinusUtc;
        vlksim::IrigOffsetConvention convention;
        bool negative;
        int hours;
        bool half;
    };
    using C = vlksim::IrigOffsetConvention;
    // IEEE 1344: code time + offset = UTC. C37.118: the opposite sign.
    const Case cases[] = {
        {60, C::Ieee1344, true, 1, false},    {60, C::C37118, false, 1, false},
        {-300, C::Ieee1344, false, 5, false}, {-300, C::C37118, true, 5, false},
        {330, C::Ieee1344, true, 5, true},    {-210, C::C37118, true, 3, true},
        {0, C::Ieee1344, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.localMinusUtc << " / " << static_cast<int>(c.convention));
        // Noon on day 1, so only the offset bits differ between cases.
        IrigFrameFields f = Fields(2024, 1, 12, 0, 0);
        f.offsetMinutes = vlksim::IrigOffsetField(c.localMinusUtc, c.convention);
        const Decoded d = DecodeRaw(vlksim::PackRawIrigFrame(vlksim::EncodeIrigFrame(f)));
        EXPECT_EQ(d.offsetNegative, c.negative);
        EXPECT_EQ(d.offsetHours, c.hours);
        EXPECT_EQ(d.offsetHalfHour, c.half);
    }
}

// Gregorian rules: 2000 is a leap year (divisible by 400) and 2100 is not (divisible by 100 only);
// 1 March 2024 is 31 + 29 + 1 = 61.
TEST(IrigBFrame, DayOfYear) {
    struct Case {
        int year, month, day, expected;
    };
    const Case cases[] = {{2024, 12, 31, 366}, {2023, 12, 31, 365}, {2000, 12, 31, 366},
                          {2100, 12, 31, 365}, {2024, 3, 1, 61},    {2023, 3, 1, 60},
                          {2024, 1, 1, 1},     {2024, 2, 29, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(vlksim::DayOfYear(c.year, c.month, c.day), c.expected);
    }
    // The last day of a leap year survives the ten-bit BCD day field.
    const IrigFrameFields f = Fields(2024, vlksim::DayOfYear(2024, 12, 31), 23, 59, 59);
    EXPECT_EQ(DecodeRaw(vlksim::PackRawIrigFrame(vlksim::EncodeIrigFrame(f))).day, 366);
}

// The expected word puts element n at bit n - 1 and skips markers 59 and 69: frame bit 50 goes to
// bit 0, 58 to 8, 60 to 9, 70 to 18, 75 to 23. Day 1 is counted for parity but is not in the word.
TEST(IrigBFrame, ControlBitsWordSkipsPositionIdentifiers) {
    IrigFrameFields f = Fields(2024, 1, 0, 0, 0);
    f.content.sbs = false;
    f.year = 2081;               // year units 1 -> frame bit 50 (element 1)
    f.leapSecondPending = true;  // frame bit 60 (element 10)
    f.offsetMinutes = 30;        // half hour -> frame bit 70 (element 19)
    // Ones in 1..74: day 1, year 1 + 8 (80 -> bit 58), leap pending, half hour: 5, odd,
    // so parity bit 75 (element 24) is set too.
    const std::uint32_t expected = (1u << 0) | (1u << 8) | (1u << 9) | (1u << 18) | (1u << 23);
    EXPECT_EQ(vlksim::IrigControlBitsWord(vlksim::EncodeIrigFrame(f)), expected);
}

// In the AFNOR layout, bits 42 to 44 carry the day of week, 50 to 56 the day of month, 60 to 65
// the month and 70 to 78 a two-digit year, where IEEE 1344 keeps its control functions.
TEST(IrigBFrame, AfnorFrameCarriesTheCompleteDateInsteadOfControlFunctions) {
    // Sunday 31 December 2028: day 366 of a leap year, 23:59:58.
    IrigFrameFields f = Fields(2028, 366, 23, 59, 58);
    f.layout = vlksim::IrigLayout::Afnor;
    // Receiver code 4 is the AFNOR layout with year and SBS and no control functions, as
    // CodeTables checks.
    f.content = vlksim::IrigRxCodeFormat(4).content;
    f.month = 12;
    f.dayOfMonth = 31;
    f.dayOfWeek = 7;
    // Values only the IEEE 1344 layout has room for must not leak into the frame.
    f.offsetMinutes = -300;
    f.timeQuality = 0xF;
    f.leapSecondPending = true;
    f.dst = true;
    const RawIrigRecord raw = vlksim::PackRawIrigFrame(vlksim::EncodeIrigFrame(f));
    const RawBits b(raw);
    EXPECT_EQ(Sum(b, kSecondWeights), 58);
    EXPECT_EQ(Sum(b, kHourWeights), 23);
    EXPECT_EQ(Sum(b, kDayWeights), 366);
    // Sunday is 7, so bits 42 to 44 are all ones.
    EXPECT_EQ(Sum(b, {{42, 1}, {43, 2}, {44, 4}}), 7);
    EXPECT_EQ(Sum(b, {{50, 1}, {51, 2}, {52, 4}, {53, 8}, {55, 10}, {56, 20}}), 31);
    EXPECT_EQ(Sum(b, {{60, 1}, {61, 2}, {62, 4}, {63, 8}, {65, 10}}), 12);
    // 2028 is carried as 28, across places that hold quality, parity and unassigned bits in the
    // IEEE layout.
    EXPECT_EQ(Sum(b, {{70, 1}, {71, 2}, {72, 4}, {73, 8}, {75, 10}, {76, 20}, {77, 40}, {78, 80}}),
              28);
    // 23 * 3600 + 59 * 60 + 58 = 86398.
    EXPECT_EQ(Sum(b, kSbsWeights), 86398);
    // Every other place between the day of year and the SBS stays empty.
    for (int p : {45, 46, 47, 48, 54, 57, 58, 64, 66, 67, 68, 74}) {
        // These would hold offset, leap or DST bits in the IEEE layout; all of them must stay zero
        // here.
        EXPECT_FALSE(b[p]) << p;
    }
}

// Receiver and transmitter numbers are separate tables, so the same code number can mean different
// frames, as with 5 and 7.
TEST(IrigBFrame, CodeTables) {
    using vlksim::IrigCodeFormat;
    using vlksim::IrigLayout;
    using C = vlksim::IrigOffsetConvention;
    struct Case {
        bool receiver;
        int code;
        IrigLayout layout;
        bool year, controls, sbs, offset;
        C convention;
    };
    const Case cases[] = {
        {true, 0, IrigLayout::IrigB, false, false, true, false, C::Ieee1344},
        {true, 3, IrigLayout::IrigB, false, false, true, false, C::Ieee1344},
        {true, 4, IrigLayout::Afnor, true, false, true, false, C::Ieee1344},
        {true, 5, IrigLayout::Afnor, true, false, true, false, C::Ieee1344},
        {true, 6, IrigLayout::IrigB, true, true, true, true, C::Ieee1344},
        {true, 7, IrigLayout::IrigB, true, true, true, true, C::Ieee1344},
        {true, 8, IrigLayout::IrigB, true, false, true, false, C::Ieee1344},
        {true, 10, IrigLayout::IrigB, true, false, false, false, C::Ieee1344},
        {true, 12, IrigLayout::IrigB, true, true, true, true, C::C37118},
        {true, 13, IrigLayout::IrigB, true, true, true, true, C::C37118},
        {false, 0, IrigLayout::IrigB, false, false, false, false, C::Ieee1344},
        {false, 1, IrigLayout::IrigB, false, false, true, false, C::Ieee1344},
        {false, 4, IrigLayout::Afnor, true, false, true, false, C::Ieee1344},
        {false, 5, IrigLayout::IrigB, true, true, true, true, C::Ieee1344},
        {false, 6, IrigLayout::IrigB, true, true, true, true, C::Ieee1344},
        {false, 7, IrigLayout::IrigB, false, false, false, false, C::Ieee1344},
        {false, 8, IrigLayout::IrigB, false, false, true, false, C::Ieee1344},
        {false, 9, IrigLayout::IrigB, true, false, false, false, C::Ieee1344},
        {false, 10, IrigLayout::IrigB, true, false, true, false, C::Ieee1344},
        {false, 12, IrigLayout::IrigB, true, false, false, false, C::Ieee1344},
        {false, 13, IrigLayout::IrigB, true, true, true, true, C::C37118},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.receiver ? "rx " : "tx ") << c.code);
        const IrigCodeFormat f =
            c.receiver ? vlksim::IrigRxCodeFormat(c.code) : vlksim::IrigTxCodeFormat(c.code);
        EXPECT_EQ(f.layout, c.layout);
        EXPECT_EQ(f.content.year, c.year);
        EXPECT_EQ(f.content.controlFunctions, c.controls);
        EXPECT_EQ(f.content.sbs, c.sbs);
        EXPECT_EQ(f.carriesOffset, c.offset);
        // In every row completeDate matches the year flag.
        EXPECT_EQ(f.completeDate, c.year);
        // The convention is checked only when the format carries an offset.
        if (c.offset) {
            EXPECT_EQ(f.convention, c.convention);
        }
    }
}

// The offset is cut toward zero to a multiple of 30 minutes and its size is limited to 930: 345
// becomes 330, minus 29 becomes 0 and 1000 becomes 930.
TEST(IrigBFrame, TransmittedOffsetIsWholeHalfHours) {
    const std::pair<int, int> cases[] = {{-300, -300}, {345, 330}, {-345, -330},
                                         {1000, 930},  {-29, 0},   {30, 30}};
    for (const auto& [sent, read] : cases) {
        EXPECT_EQ(vlksim::IrigTransmittedOffset(sent), read) << sent;
    }
}

}  // namespace
