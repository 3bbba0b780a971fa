/*
 * Turns a board's raw IRIG frame into text for the raw IRIG page and its log. FrameBitsOf puts the
 * bit stream in frame order and IrigFrameRow draws it as characters. DecodeIrigFields pulls the
 * control function fields out of the frame bits, and IrigLogRow writes one row under the columns
 * IrigLogHeader prints.
 */
#include "pages/irig_log.h"

#include <cstdio>
#include <ctime>

IrigFrameBits FrameBitsOf(const RawIrigData& raw) {
    IrigFrameBits bits{};
    for (int p = 0; p < 100; ++p) {
        // Stream positions count from the most significant bit of bytes[0]. Frame bit 2 reads
        // stream position 102: 102 / 8 is 12 and 102 % 8 is 6, so the shift is 1, the
        // second-lowest bit of bytes[12].
        const int s = p < 4 ? p + 100 : p;
        bits[static_cast<std::size_t>(p)] = (raw.bytes[s / 8] >> (7 - s % 8)) & 1;
    }
    return bits;
}

std::string IrigFrameRow(const IrigFrameBits& bits) {
    std::string row(100, '-');
    for (std::size_t p = 0; p < 100; ++p) {
        if (bits[p])
            row[p] = 'x';
    }
    // The markers are written after the data bits and overwrite them, so those positions never
    // show 'x' or '-'.
    row[0] = 'r';
    // Positions 9, 19, ... 99 get 'P'.
    for (int p = 9; p < 100; p += 10)
        row[static_cast<std::size_t>(p)] = 'P';
    for (int p : {5, 14, 18, 24, 27, 28, 34, 42, 43, 44, 45, 46, 47, 48, 98})
        row[static_cast<std::size_t>(p)] = 'I';
    return row;
}

IrigFrameFields DecodeIrigFields(const IrigFrameBits& b) {
    IrigFrameFields f;
    auto bit = [&](int p) { return b[static_cast<std::size_t>(p)] ? 1 : 0; };
    // Seconds are assembled least significant bit first: frame bits 80..88 give bits 0..8 and
    // 90..97 give bits 9..16, skipping position 89, which IrigFrameRow marks 'P'.
    for (int i = 0; i < 9; ++i)
        f.sbs |= bit(80 + i) << i;
    for (int i = 0; i < 8; ++i)
        f.sbs |= bit(90 + i) << (9 + i);
    f.lsp = bit(60);
    f.ls = bit(61);
    f.dsp = bit(62);
    f.dst = bit(63);
    f.tos = bit(64);
    // tob and tq are also taken least significant bit first, from frame bits 65..68 and 71..74.
    for (int i = 0; i < 4; ++i)
        f.tob |= bit(65 + i) << i;
    f.toh = bit(70);
    for (int i = 0; i < 4; ++i)
        f.tq |= bit(71 + i) << i;
    f.par = bit(75);
    f.r1 = bit(76);
    f.r2 = bit(77);
    f.r3 = bit(78);
    return f;
}

std::string IrigTimeText(const IrigTime& t, bool upperCase) {
    // A day of year of 0 is taken as no time at all.
    if (t.yday == 0)
        return "N/A";
    char buf[96];
    std::snprintf(buf, sizeof buf,
                  upperCase ? "DAY: %u, TIME: %02d:%02d:%02d" : "Day: %u, Time: %02d:%02d:%02d",
                  static_cast<unsigned>(t.yday), t.hour, t.minute, t.second);
    std::string text = buf;
    // The year is appended only when the board sent one; a year of 7 becomes ", Year: 07".
    if (t.year != VLK_IRIG_NO_YEAR) {
        std::snprintf(buf, sizeof buf, upperCase ? ", YEAR: %02d" : ", Year: %02d", t.year);
        text += buf;
    }
    return text;
}

std::string IrigLogHeader() {
    return "PC                  IRIG-B IEEE1344        L   D D T T T   P      \n"
           "                                           S L S S O O O T A R R R\n"
           "YYYY-MM-DD HH:MM:SS HH:MM:SS DDD  YY SSSSS P S P T S B H Q R 1 2 3\n"
           "------------------------------------------------------------------\n";
}

PcDateTime LocalPcDateTime(long long unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // localtime_r is the POSIX reentrant form and fills the local tm instead of a shared one.
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string IrigLogRow(const PcDateTime& pc, const IrigTime& t, const IrigFrameFields& f) {
    char year[8];
    // The three-character "n/a" has the width of "%3d", so the columns stay aligned.
    if (t.year == VLK_IRIG_NO_YEAR)
        std::snprintf(year, sizeof year, "n/a");
    else
        std::snprintf(year, sizeof year, "%3d", t.year);
    char buf[160];
    // tob and tq are printed in hex, one digit each for their four bits; sbs is padded to five
    // digits.
    std::snprintf(
        buf, sizeof buf,
        "%04d-%02d-%02d %02d:%02d:%02d %02d:%02d:%02d %03d %s %05d %d %d %d %d %d %X %d %X "
        "%d %d %d %d\n",
        pc.year, pc.month, pc.day, pc.hour, pc.minute, pc.second, t.hour, t.minute, t.second,
        t.yday, year, f.sbs, f.lsp, f.ls, f.dsp, f.dst, f.tos, f.tob, f.toh, f.tq, f.par, f.r1,
        f.r2, f.r3);
    return buf;
}
