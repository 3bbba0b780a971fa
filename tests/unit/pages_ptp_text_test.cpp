// What the PTP state page makes of the state record.
#include <gtest/gtest.h>

#include "pages/ptp_text.h"

namespace {

TEST(PtpTexts, OffsetSignAndMagnitude) {
    struct Case {
        std::int32_t sec, ns;
        const char* sign;
        const char* value;
    } cases[] = {
        {0, -500, "-", "0.000000500 sec"}, {0, 500, "+", "0.000000500 sec"},
        {-2, -1, "-", "2.000000001 sec"},  {3, 250000000, "+", "3.250000000 sec"},
        {0, 0, "+", "0.000000000 sec"},    {-2147483647 - 1, 0, "-", "2147483648.000000000 sec"},
    };
    for (const Case& c : cases) {
        PtpState s{};
        s.offsetSec = c.sec;
        s.offsetNs = c.ns;
        const PtpStateTexts t = PtpStateTextsOf(s);
        EXPECT_EQ(t.offsetSign, c.sign) << c.sec << " " << c.ns;
        EXPECT_EQ(t.offset, c.value) << c.sec << " " << c.ns;
    }
}

TEST(PtpTexts, PathDelay) {
    PtpState s{};
    s.pathDelayNs = 1850;
    EXPECT_EQ(PtpStateTextsOf(s).pathDelay, "0.000001850 sec");
    s.pathDelaySec = 1;
    s.pathDelayNs = 5;
    EXPECT_EQ(PtpStateTextsOf(s).pathDelay, "1.000000005 sec");
    s.pathDelaySec = 0;
    s.pathDelayNs = -40;
    EXPECT_EQ(PtpStateTextsOf(s).pathDelay, "-0.000000040 sec");
}

TEST(PtpTexts, DelayRequestInterval) {
    const std::pair<int, const char*> cases[] = {
        {-3, "1/8 sec"},        {2, "4 sec"},          {0, "1 sec"},       {-1, "1/2 sec"},
        {30, "1073741824 sec"}, {-128, "1/2^128 sec"}, {127, "2^127 sec"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(PtpIntervalText(n), text) << n;
}

TEST(PtpTexts, CodeTables) {
    const std::pair<int, const char*> sources[] = {
        {0x10, "Atomic Clock"},
        {0x20, "GPS"},
        {0x30, "Terrestrial Radio"},
        {0x40, "PTP"},
        {0x50, "NTP"},
        {0x60, "HAND SET"},
        {0x90, "OTHER"},
        {0xA0, "Internal Oscillator"},
        {0x70, "reserved"},
        {0x00, "reserved"},
        {0xFF, "reserved"},
    };
    for (const auto& [code, text] : sources)
        EXPECT_STREQ(PtpTimeSourceName(code), text) << code;

    const std::pair<int, const char*> accuracies[] = {
        {0x1F, "reserved"}, {0x20, "< 25 ns"},        {0x21, "< 100 ns"},   {0x23, "< 1 us"},
        {0x2F, "< 1 s"},    {0x31, "more than 10 s"}, {0x32, "reserved_1"}, {0x35, "reserved_4"},
        {0x36, "reserved"}, {0xFE, "reserved"},
    };
    for (const auto& [code, text] : accuracies)
        EXPECT_STREQ(PtpClockAccuracyName(code), text) << code;

    const std::pair<int, const char*> ports[] = {
        {0, "UNINITIALIZED"}, {4, "LISTENING"}, {6, "MASTER"}, {9, "SLAVE"}, {10, "Reserved"},
    };
    for (const auto& [code, text] : ports)
        EXPECT_STREQ(PtpPortStateName(code), text) << code;

    EXPECT_STREQ(PtpProtocolName(1), "UDP/IPv4");
    EXPECT_STREQ(PtpProtocolName(6), "PROFINET");
    EXPECT_STREQ(PtpProtocolName(7), "Reserved");
    EXPECT_STREQ(PtpDelayMechanismName(0), "E2E");
    EXPECT_STREQ(PtpDelayMechanismName(1), "P2P");
    EXPECT_STREQ(PtpDelayMechanismName(2), "reserved");
}

TEST(PtpTexts, FlagsAndIdentity) {
    PtpState s{};
    s.networkProtocol = 3;
    s.ptpVersion = 2;
    s.portState = 9;
    s.utcOffset = 37;
    s.oscDac = -12;
    const std::uint8_t id[8] = {0x02, 0x5A, 0x11, 0xFF, 0xFE, 0x00, 0x42, 0x17};
    std::copy(std::begin(id), std::end(id), s.gmIdentity);
    PtpStateTexts t = PtpStateTextsOf(s);
    EXPECT_EQ(t.protocol, "IEEE 802.3");
    EXPECT_EQ(t.version, "2");
    EXPECT_EQ(t.portState, "SLAVE");
    EXPECT_EQ(t.utcOffset, "37 sec");
    EXPECT_EQ(t.oscDac, "-12");
    EXPECT_EQ(t.gmIdentity, "02:5A:11:00:42:17");
    EXPECT_EQ(t.timescale, "ARB");
    EXPECT_EQ(t.leapSecond, "no");

    const std::pair<std::uint32_t, const char*> leaps[] = {
        {VLK_PTP_FLAG_LEAP_61, "LEAP_61"},
        {VLK_PTP_FLAG_LEAP_59, "LEAP_59"},
        {VLK_PTP_FLAG_LEAP_61 | VLK_PTP_FLAG_LEAP_59, "LEAP_59"},
    };
    for (const auto& [flags, text] : leaps) {
        s.flags = flags | VLK_PTP_FLAG_TIMESCALE_PTP;
        t = PtpStateTextsOf(s);
        EXPECT_EQ(t.leapSecond, text);
        EXPECT_EQ(t.timescale, "PTP (TAI)");
    }
}

}  // namespace
