// The raw IRIG page's text without a display: frame bits, the frame row, the
// control function fields, IRIG time texts and the IRIG log rows.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "pages/irig_log.h"
#include "signals/irig_b.h"

namespace {

// Checks the raw IRIG page's text helpers against packed frame bytes: frame bit extraction, the
// 100-character frame row, decoding of control-function fields and straight binary seconds, IRIG
// time texts, and the fixed-width log header and rows. RawWith builds a RawIrigData from a list of
// set frame bits, so each decode test starts from bytes it controls. One test instead takes its
// bytes from the simulator's independent encoder and packer. FrameBitsOf feeds both IrigFrameRow
// and DecodeIrigFields, so its bit order underlies every later check.
RawIrigData RawWith(const std::vector<int>& frameBits) {
    RawIrigData raw{};
    for (int p : frameBits) {
        // Frame bits 0 to 3 sit at stream positions 100 to 103 and the rest at their own position,
        // most significant bit first within a byte. Frame bit 99 therefore lands in byte 12 as
        // 0x80 >> 3 = 0x10.
        const int s = p < 4 ? p + 100 : p;
        raw.bytes[s / 8] |= static_cast<std::uint8_t>(0x80 >> (s % 8));
    }
    return raw;
}

TEST(IrigFrame, BitsComeFromTheStreamWithTheFirstFourAtTheEnd) {
    const IrigFrameBits bits = FrameBitsOf(RawWith({0, 3, 4, 99}));
    for (int p = 0; p < 100; ++p)
        EXPECT_EQ(bits[p], p == 0 || p == 3 || p == 4 || p == 99) << p;
    // Frame bit 0 is the most significant of byte 12's low four bits.
    RawIrigData raw{};
    raw.bytes[12] = 0x08;
    EXPECT_TRUE(FrameBitsOf(raw)[0]);
    raw.bytes[12] = 0x10;  // stream position 99, the last frame bit
    EXPECT_TRUE(FrameBitsOf(raw)[99]);
    EXPECT_FALSE(FrameBitsOf(raw)[0]);
}

TEST(IrigFrame, RowMarksBitsAndFixedPositions) {
    const std::string row = IrigFrameRow(FrameBitsOf(RawWith({1, 2, 9, 50, 51})));
    ASSERT_EQ(row.size(), 100u);
    EXPECT_EQ(row.substr(0, 12), "rxx--I---P--");
    EXPECT_EQ(row.substr(40, 12), "--IIIIIIIPxx");
    for (int p : {9, 19, 29, 39, 49, 59, 69, 79, 89, 99})
        EXPECT_EQ(row[p], 'P') << p;
    for (int p : {5, 14, 18, 24, 27, 28, 34, 42, 48, 98})
        EXPECT_EQ(row[p], 'I') << p;
}

TEST(IrigFrame, ControlFunctionFieldsAndStraightBinarySeconds) {
    // 86399 s = 0x1517F: bits 0..8 in frame bits 80..88, the rest in 90..97.
    std::vector<int> set;
    const int sbs = 86399;
    for (int i = 0; i < 9; ++i)
        if (sbs >> i & 1)
            set.push_back(80 + i);
    for (int i = 0; i < 8; ++i)
        if (sbs >> (9 + i) & 1)
            set.push_back(90 + i);
    // TOB takes bits 65 to 68 least significant first, so 65 and 68 give 1 + 8 = 9. Bits 71 to 74
    // make TQ 15, and 60, 63, 64, 70, 75 and 77 set LSP, DST, TOS, TOH, PAR and R2.
    for (int p : {60, 63, 64, 65, 68, 70, 71, 72, 73, 74, 75, 77})
        set.push_back(p);
    const IrigFrameFields f = DecodeIrigFields(FrameBitsOf(RawWith(set)));
    EXPECT_EQ(f.sbs, 86399);
    EXPECT_EQ(f.lsp, 1);
    EXPECT_EQ(f.ls, 0);
    EXPECT_EQ(f.dsp, 0);
    EXPECT_EQ(f.dst, 1);
    EXPECT_EQ(f.tos, 1);
    EXPECT_EQ(f.tob, 9);
    EXPECT_EQ(f.toh, 1);
    EXPECT_EQ(f.tq, 15);
    EXPECT_EQ(f.par, 1);
    EXPECT_EQ(f.r1, 0);
    EXPECT_EQ(f.r2, 1);
    EXPECT_EQ(f.r3, 0);
}

TEST(IrigFrame, FieldsOfAFrameFromTheIndependentEncoder) {
    // An IEEE 1344 frame for day 200, 13:45:30 of 2026 with offset -5 h.
    vlksim::IrigFrameFields in;
    in.content = vlksim::IrigContentForExpression(-1);
    in.year = 2026;
    in.dayOfYear = 200;
    in.hour = 13;
    in.minute = 45;
    in.second = 30;
    // The -300 minute offset appears as TOB 5 whole hours and TOH 0, with no half hour.
    in.offsetMinutes = vlksim::IrigOffsetField(-300, vlksim::IrigOffsetConvention::Ieee1344);
    const vlksim::RawIrigRecord packed = vlksim::PackRawIrigFrame(vlksim::EncodeIrigFrame(in));
    RawIrigData raw{};
    // The packed record is copied byte for byte into the page's raw buffer, so both sides must
    // share one byte layout.
    std::copy(packed.begin(), packed.end(), raw.bytes);
    const IrigFrameFields f = DecodeIrigFields(FrameBitsOf(raw));
    EXPECT_EQ(f.sbs, 13 * 3600 + 45 * 60 + 30);
    EXPECT_EQ(f.tob, 5);
    EXPECT_EQ(f.toh, 0);
    const std::string row = IrigFrameRow(FrameBitsOf(raw));
    // Seconds 30 in BCD: units 0 in bits 1..4, tens 3 in bits 6..8.
    EXPECT_EQ(row.substr(0, 10), "r----Ixx-P");
}

TEST(IrigTexts, TimeOnBothPages) {
    IrigTime t{};
    // An all-zero time reads as N/A on both pages.
    EXPECT_EQ(IrigTimeText(t, false), "N/A");
    EXPECT_EQ(IrigTimeText(t, true), "N/A");
    t.yday = 7;
    t.hour = 1;
    t.minute = 2;
    t.second = 3;
    // Without a year only day and time are shown. The year is printed with two digits, and a true
    // second argument switches the labels to upper case.
    t.year = VLK_IRIG_NO_YEAR;
    EXPECT_EQ(IrigTimeText(t, false), "Day: 7, Time: 01:02:03");
    t.year = 9;
    EXPECT_EQ(IrigTimeText(t, false), "Day: 7, Time: 01:02:03, Year: 09");
    EXPECT_EQ(IrigTimeText(t, true), "DAY: 7, TIME: 01:02:03, YEAR: 09");
}

TEST(IrigLog, HeaderSpellsTheColumnNamesDownwards) {
    std::istringstream in(IrigLogHeader());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Three header rows spell each name top down, one letter per row, in every second column from
    // 43, and a fourth row is all dashes; each row is 66 characters wide.
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& l : lines)
        EXPECT_EQ(l.size(), 66u) << l;
    EXPECT_EQ(lines[3], std::string(66, '-'));
    const char* names[] = {"LSP", "LS", "DSP", "DST", "TOS", "TOB",
                           "TOH", "TQ", "PAR", "R1",  "R2",  "R3"};
    for (int i = 0; i < 12; ++i) {
        std::string down;
        for (int r = 0; r < 3; ++r)
            if (lines[r][43 + 2 * i] != ' ')
                down += lines[r][43 + 2 * i];
        EXPECT_EQ(down, names[i]) << "column " << 43 + 2 * i;
    }
}

TEST(IrigLog, RowsLineUpUnderTheHeader) {
    IrigTime t{};
    t.yday = 45;
    t.hour = 12;
    t.minute = 0;
    t.second = 7;
    t.year = 9;
    IrigFrameFields f;
    f.sbs = 43207;
    f.dst = 1;
    f.tob = 10;
    f.tq = 11;
    // The row holds the PC time, the IRIG time, the day in three digits, the year right-aligned in
    // three columns and the seconds of day. It then has one character per field under the header,
    // where TOB 10 and TQ 11 print as hex A and B. Its 66 characters plus the newline make 67.
    const PcDateTime pc{2026, 2, 14, 13, 0, 8};
    EXPECT_EQ(IrigLogRow(pc, t, f),
              "2026-02-14 13:00:08 12:00:07 045   9 43207 0 0 0 1 0 A 0 B 0 0 0 0\n");
    t.year = VLK_IRIG_NO_YEAR;
    const std::string row = IrigLogRow(pc, t, f);
    EXPECT_EQ(row, "2026-02-14 13:00:08 12:00:07 045 n/a 43207 0 0 0 1 0 A 0 B 0 0 0 0\n");
    EXPECT_EQ(row.size(), 67u);
}

}  // namespace
