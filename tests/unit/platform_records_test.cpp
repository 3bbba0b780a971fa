// Record layout as C sees it, and the text helpers of libvlkutil. Sizes and
// offsets themselves are checked at compile time in the headers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vlkdevio.h"
#include "vlksim_header_check.h"

namespace {

// vlk_c_record_size reports each record's size as the C side computes it, which must equal the
// sizeof of this C++ unit; the last case compares an offset instead.
TEST(PlatformRecords, CCompilerSeesTheSameLayout) {
    const struct {
        int which;
        std::size_t cxx;
    } cases[] = {
        {VLK_CHECK_DEVICE_INFO, sizeof(DeviceInfo)},
        {VLK_CHECK_RECEIVER_INFO, sizeof(ReceiverInfo)},
        {VLK_CHECK_DEVICE_TIME, sizeof(DeviceTime)},
        {VLK_CHECK_TZDL, sizeof(TzdlRecord)},
        {VLK_CHECK_CHANNEL_TIME, sizeof(ChannelTime)},
        {VLK_CHECK_PORT_CONFIG, sizeof(PortConfigRecord)},
        {VLK_CHECK_PTP_STATE, sizeof(PtpState)},
        {VLK_CHECK_NAME_NODE_NEXT, offsetof(DeviceNameNode, next)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vlk_c_record_size(c.which), c.cxx) << "case " << c.which;
    }
    // next directly follows the name buffer, with no padding between them.
    EXPECT_EQ(offsetof(DeviceNameNode, next), std::size_t{VLK_DEVICE_NAME_LEN});
    // Entry 6 of the C-side operation table must hold the same address as vlk_get_time here.
    EXPECT_EQ(vlk_c_operation(6), reinterpret_cast<VlkAnyFn>(&vlk_get_time));
}

TEST(PlatformUtil, BoundedCopyAlwaysTerminates) {
    char buf[4];
    std::memset(buf, 'x', sizeof buf);
    // Four bytes hold three characters plus the terminator, so the fourth character is dropped.
    vlk_strncpy(buf, "8N1X", sizeof buf);
    EXPECT_STREQ(buf, "8N1");
    vlk_strncpy(buf, "ab", sizeof buf);
    // A shorter source fills the rest of the buffer with NUL bytes.
    EXPECT_EQ(std::string(buf, 4), std::string("ab\0\0", 4));
    vlk_strncpy(buf, nullptr, sizeof buf);
    EXPECT_STREQ(buf, "");
}

TEST(PlatformUtil, SnprintfReportsWhatItStored) {
    char buf[6];
    // The return counts stored characters, 5 for a 6-byte buffer rather than the 8 of the full
    // text; a zero size stores nothing and returns 0.
    EXPECT_EQ(vlk_snprintf(buf, sizeof buf, "%s", "abcdefgh"), 5);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(vlk_snprintf(buf, sizeof buf, "%d", 42), 2);
    EXPECT_EQ(vlk_snprintf(buf, 0, "%d", 42), 0);
}

TEST(PlatformUtil, DeviceDisplayName) {
    const struct {
        const char* name;
        uint16_t fw;
        uint32_t asic;
        const char* expected;
    } cases[] = {
        {"VT-LW31_031000002255", 0x0105, 0x07, "VT-LW31 (S/N 031000002255), FW v1.05, ASIC v7.00"},
        {"VT-GPS21_0211", 0x0213, 0x0102, "VT-GPS21 (S/N 0211), FW v2.13, ASIC v1.02"},
        {"/dev/vlk0", 0x0301, 0, "/dev/vlk0, FW v3.01"},
    };
    for (const auto& c : cases) {
        char buf[100];
        // The name splits at its underscore into model and serial; versions print their hex digits
        // as major.minor, so 0x0105 gives v1.05; an ASIC value of 0 and a name without underscore
        // leave those parts out.
        vlk_str_dev_name(buf, sizeof buf, c.name, c.fw, c.asic);
        EXPECT_STREQ(buf, c.expected);
    }
    char small[10];
    EXPECT_EQ(vlk_str_dev_name(small, sizeof small, "VT-LW31_1", 0x105, 0), 9);
}

TEST(PlatformUtil, PositionAndDateTexts) {
    GpsPosition pos{};
    // 59.996 seconds rounds to 60 at both zero and two decimals, so it carries into minute 08 with
    // seconds 00.
    pos.latitude = 48.0 + 7.0 / 60 + 59.996 / 3600;  // rounds up into the next minute
    pos.longitude = -(11.0 + 34.0 / 60 + 12.4 / 3600);
    pos.altitude = 523.4;
    char buf[99];
    vlk_str_pos(buf, sizeof buf, &pos, 0);
    // The literal is split after each \xB0 because a hex escape would otherwise swallow the digits
    // that follow it.
    EXPECT_STREQ(buf,
                 "N 48\xB0"
                 "08'00\", W 11\xB0"
                 "34'12\", 523m");
    vlk_str_pos(buf, sizeof buf, &pos, 2);
    EXPECT_STREQ(buf,
                 "N 48\xB0"
                 "08'00.00\", W 11\xB0"
                 "34'12.40\", 523m");

    DeviceDateTime t{};
    // The flag bits ORed into the year are left out of the printed year, and a zero year prints as
    // "--".
    t.year = static_cast<int16_t>(2009 | VLK_DTT_AUTOMATIC);
    t.month = 3;
    t.mday = 7;
    t.hour = 14;
    t.minute = 5;
    t.second = 9;
    t.fraction = 1234567;
    char dt[40];
    vlk_str_tm_gps_date_time(dt, sizeof dt, &t);
    EXPECT_STREQ(dt, "2009-03-07 14:05:09.1234567");
    t.year = 0;
    vlk_str_tm_gps_date_time(dt, sizeof dt, &t);
    EXPECT_STREQ(dt, "--");
}

}  // namespace
