// The raw IRIG page's text: the frame as a row of characters, the fields of
// the IEEE 1344 control functions and straight binary seconds, the IRIG time
// texts, and the rows of the IRIG log. No widgets here.
#pragma once

#include <array>
#include <string>

#include <vlkdevio.h>

using IrigFrameBits = std::array<bool, 100>;

// Frame bits 0..99 in IRIG order from the board's bit stream: frame bits
// 4..99 are stream positions 4..99, bits 0..3 come last (positions 100..103).
IrigFrameBits FrameBitsOf(const RawIrigData& raw);

// One character per frame bit: 'x' for 1, '-' for 0, then the fixed markers
// 'r' (reference), 'P' (position identifiers) and 'I' (index bits).
std::string IrigFrameRow(const IrigFrameBits& bits);

struct IrigFrameFields {
    int sbs = 0;  // straight binary seconds of the day
    int lsp = 0, ls = 0, dsp = 0, dst = 0, tos = 0;
    int tob = 0;  // offset, whole hours
    int toh = 0;  // offset, additional half hour
    int tq = 0;   // time quality
    int par = 0, r1 = 0, r2 = 0, r3 = 0;
};
IrigFrameFields DecodeIrigFields(const IrigFrameBits& bits);

// "Day: 123, Time: 12:34:56, Year: 26" on the raw page, "DAY: ..., TIME: ...,
// YEAR: ..." on the diagnostics page; "N/A" for day of year 0.
std::string IrigTimeText(const IrigTime& t, bool upperCase);

// The four header lines of a new IRIG log.
std::string IrigLogHeader();

// Local PC date and time of a log row.
struct PcDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
PcDateTime LocalPcDateTime(long long unixSeconds);

// One data row of the IRIG log.
std::string IrigLogRow(const PcDateTime& pc, const IrigTime& t, const IrigFrameFields& f);

inline constexpr const char kIrigNoSignalLine[] = "No signal\n";
