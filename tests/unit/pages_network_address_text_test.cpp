// Address texts of the network page: what is shown, and what typed text is accepted.
#include <gtest/gtest.h>

#include "pages/network_address_text.h"

namespace {

// Checks how the network page formats IPv4 and MAC addresses, how strictly it accepts a typed IPv4
// address, and the broadcast address derived from an address and a mask. Addresses are 32-bit
// values with the first octet in the top byte.
TEST(NetworkAddress, Texts) {
    EXPECT_EQ(Ip4Text(0xC0A8010Au), "192.168.1.10");
    EXPECT_EQ(Ip4Text(0), "0.0.0.0");
    EXPECT_EQ(Ip4Text(0xFFFFFFFFu), "255.255.255.255");
    const std::uint8_t mac[6] = {0x02, 0x5a, 0x11, 0x00, 0x42, 0x07};
    // Each MAC byte is printed as two upper-case hex digits, and the bytes are joined by colons.
    EXPECT_EQ(MacText(mac), "02:5A:11:00:42:07");
}

TEST(NetworkAddress, ParsingIsStrict) {
    const std::pair<const char*, std::uint32_t> accepted[] = {
        {"192.168.1.10", 0xC0A8010Au},    {"0.0.0.0", 0},
        {"255.255.255.255", 0xFFFFFFFFu}, {" 10.1.2.3 ", 0x0A010203u},
        {"010.001.002.003", 0x0A010203u},
    };
    for (const auto& [text, value] : accepted) {
        // Surrounding spaces and up to three digits per octet are accepted, and a refused text
        // must leave address as it was.
        std::uint32_t address = 1;
        EXPECT_TRUE(ParseIp4Text(text, address)) << text;
        EXPECT_EQ(address, value) << text;
    }
    const char* const refused[] = {
        "10.1.2.300",  "256.0.0.1", "10.1.2",      "10.1.2.3.4", "10.1.2.",          ".10.1.2.3",
        "10..1.2",     "10.1.2.-3", "10.1.2.+3",   "10.1.2.3x",  "a.b.c.d",          "",
        "10.1.2.0003", "10 .1.2.3", "10.1.2.3/24", "1e1.1.1.1",  "4294967306.0.0.0", "10,1,2,3",
    };
    for (const char* text : refused) {
        std::uint32_t address = 0x01020304u;
        EXPECT_FALSE(ParseIp4Text(text, address)) << text;
        EXPECT_EQ(address, 0x01020304u) << text;
    }
}

TEST(NetworkAddress, Broadcast) {
    // The broadcast keeps the network bits and sets all host bits, so a zero mask makes every bit
    // a host bit.
    EXPECT_EQ(Ip4Text(BroadcastOf(0xC0A8010Au, 0xFFFFFF00u)), "192.168.1.255");
    EXPECT_EQ(Ip4Text(BroadcastOf(0x0A140039u, 0xFFFF0000u)), "10.20.255.255");
    EXPECT_EQ(Ip4Text(BroadcastOf(0x0A000001u, 0xFFFFFFFCu)), "10.0.0.3");
    EXPECT_EQ(Ip4Text(BroadcastOf(0x0A000001u, 0)), "255.255.255.255");
}

}  // namespace
