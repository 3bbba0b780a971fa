// IRIG-B time code frames (B00x family, control functions after IEEE 1344,
// and the AFNOR NF S87-500 variant with the complete date) as a simulated
// IRIG receiver would have decoded them or a simulated generator sends them.
//
// Where the outputs go in the device records (names from vlkdefs_pages.h):
//   - PackRawIrigFrame() gives RawIrigData.bytes of vlk_get_raw_irig_data, byte
//     for byte.
//   - IrigControlBitsWord() is the uint32 of vlk_get_irig_ctrl_bits.
//   - The fields fill IrigTime of vlk_get_irig_time: dayOfYear -> yday,
//     second, minute, hour -> the same names, year % 100 -> year, or
//     VLK_IRIG_NO_YEAR when content.year is clear.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlksim {

constexpr int kIrigBitsPerFrame = 100;
constexpr std::size_t kRawIrigRecordSize = 16;

// One symbol of the 100 per second: a 0 bit (2 ms pulse), a 1 bit (5 ms) or a
// position identifier / reference marker (8 ms).
enum class IrigSymbol : std::uint8_t { Zero = 0, One = 1, Marker = 2 };

using IrigFrame = std::array<IrigSymbol, kIrigBitsPerFrame>;
using RawIrigRecord = std::array<std::uint8_t, kRawIrigRecordSize>;

// What a frame carries besides the BCD time of year; the coded expression
// digit x of B00x selects a combination (see IrigContentForExpression).
struct IrigContent {
    bool year = true;              // BCD year in bits 50..58
    bool controlFunctions = true;  // IEEE 1344 control functions in bits 60..78
    bool sbs = true;               // straight binary seconds in bits 80..97
};

// B000 .. B007: 0 time+CF+SBS, 1 time+CF, 2 time, 3 time+SBS, 4 time+year+CF+SBS,
// 5 time+year+CF, 6 time+year, 7 time+year+SBS. Digits outside 0..7 give all
// fields (the IEEE 1344 layout).
IrigContent IrigContentForExpression(int expressionDigit);

// How the bits after the day of year are used. IrigB: IRIG 200-04 with the
// year in bits 50..58 and the IEEE 1344 control functions in bits 60..78.
// Afnor: NF S87-500, which puts the complete date there instead (day of week
// in 42..44, day of month in 50..56, month in 60..65, year in 70..78) and has
// no control functions, hence no time offset, quality or parity.
enum class IrigLayout : std::uint8_t { IrigB, Afnor };

// Everything a frame can say. The time is the time the code carries, which is
// local time when a time offset is sent. Values beyond what a field can hold
// are reduced to it (year modulo 100, quality to 4 bits, offset limited to
// +-15.5 h) rather than spilling into neighbouring fields.
struct IrigFrameFields {
    int year = 2000;     // full or two-digit year; only the last two digits are sent
    int dayOfYear = 1;   // 1..366
    int month = 1;       // 1..12, AFNOR only
    int dayOfMonth = 1;  // 1..31, AFNOR only
    int dayOfWeek = 1;   // 1 = Monday .. 7 = Sunday, AFNOR only
    int hour = 0;        // 0..23
    int minute = 0;      // 0..59
    int second = 0;      // 0..60 (60 during an inserted leap second)
    bool leapSecondPending = false;
    bool leapSecondDeleted = false;  // sign of the pending leap second: set = deleted
    bool dstPending = false;
    bool dst = false;
    // Offset field as transmitted (sign bit, hours, half-hour bit), signed, in
    // minutes; only whole half hours are sent (truncated toward zero).
    int offsetMinutes = 0;
    int timeQuality = 0;  // 0 = locked to UTC .. 15 = fault
    IrigContent content;
    IrigLayout layout = IrigLayout::IrigB;
};

// The two ways the offset sign is read: IEEE 1344 sends the offset that gives
// UTC when added to the code's time; C37.118 sends the opposite sign.
enum class IrigOffsetConvention { Ieee1344, C37118 };

// What a code of the receiver's or the generator's code table puts into its
// frames. carriesOffset: the frame tells the receiver its own UTC offset and
// time quality (the IEEE 1344 and C37.118 codes); completeDate: the frame
// carries the year (and with AFNOR the whole date), so a receiver needs no
// date of its own.
struct IrigCodeFormat {
    IrigLayout layout = IrigLayout::IrigB;
    IrigContent content;
    IrigOffsetConvention convention = IrigOffsetConvention::Ieee1344;
    bool carriesOffset = false;
    bool completeDate = false;
};

// Receiver code table: 0 B122/B123, 1 A132/A133, 2 B002/B003, 3 A002/A003,
// 4 AFNOR, 5 AFNOR DCLS, 6 IEEE1344, 7 IEEE1344 DCLS, 8 B126/B127, 9 B006/B007,
// 10 G142/G146, 11 G002/G006, 12 C37.118, 13 C37.118 DCLS. Where the table
// names a pair ("B122/B123"), the frame carries the optional SBS.
IrigCodeFormat IrigRxCodeFormat(int code);
// Generator code table: 0 B002+B122, 1 B003+B123, 2 A002+A132, 3 A003+A133,
// 4 AFNOR, 5 IEEE1344, 6 B220(1344), 7 B222, 8 B223, 9 B006+B126,
// 10 B007+B127, 11 G002+G142, 12 G006+G146, 13 C37.118.
IrigCodeFormat IrigTxCodeFormat(int code);

// Offset field (minutes) for a code whose time runs `localMinusUtcMinutes`
// ahead of UTC (+60 for CET, -300 for US Eastern standard time).
int IrigOffsetField(int localMinusUtcMinutes, IrigOffsetConvention convention);

// The offset (minutes) a receiver reads back from the offset field written
// with `offsetMinutes`: limited to +-15.5 h and cut to whole half hours.
int IrigTransmittedOffset(int offsetMinutes);

// Day of the year, 1 on 1 January (proleptic Gregorian calendar).
int DayOfYear(int year, int month, int day);

// Seconds since midnight of the code's time, as sent in the SBS field.
int IrigSecondsOfDay(const IrigFrameFields& fields);

// Bits 0..99 in transmission order, bit 0 being the reference marker.
IrigFrame EncodeIrigFrame(const IrigFrameFields& fields);

// The frame as the raw frame record holds it: a stream of 104 bit positions,
// most significant bit of each byte first (position s is bit 7 - s % 8 of byte
// s / 8). Frame bits 4..99 sit at positions 4..99 and frame bits 0..3 at
// positions 100..103, the low four bits of byte 12, which is where the
// program reads them back. Positions 0..3 and bytes 13..15 are 0; markers are
// stored as 0 bits, since they carry no data and the reader draws them from
// their fixed positions.
RawIrigRecord PackRawIrigFrame(const IrigFrame& frame);

// The 27 control-function elements (frame bits 50..58, 60..68, 70..78, the
// position identifiers 59 and 69 skipped), element 1 in bit 0.
std::uint32_t IrigControlBitsWord(const IrigFrame& frame);

}  // namespace vlksim
