// The antenna, reception, network and PTP keys of the simulated boards.
#include <gtest/gtest.h>

#include <string>

#include "platform_test_support.h"

namespace {

using platformtest::SimTest;

const char* const kGps = "VT-GPS21_021100004711";

// Wraps the given keys into a one-board scenario for the receiver named by kGps. The prefix ends
// in a comma, so keys must hold at least one member and no trailing comma.
std::string Board(const std::string& keys) {
    return R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "021100004711", )" + keys +
           "}]}";
}

TEST_F(SimTest, MalformedGpsNetworkAndPtpKeysAreRefused) {
    // Each entry breaks one key: a string where an object is expected, a timestamp that is not
    // one, a reconnection dated before the disconnection, a lease octet of 300, a MAC or identity
    // with too few octets, or a value the key does not accept.
    const char* const bad[] = {
        R"("gps": {"antenna": "loose"})",
        R"("gps": {"antenna": {"state": "connected", "disconnectedAt": "yesterday"}})",
        R"("gps": {"antenna": {"disconnectedAt": "2026-01-02 10:00:00",
                               "reconnectedAt": "2026-01-01 10:00:00"}})",
        R"("gps": {"antenna": {"reconnectOffsetSec": 500}})",
        R"("gps": {"dac1": 40000})",
        R"("network": {"dhcp": "yes"})",
        R"("network": {"dhcpLease": {"address": "10.1.2.300"}})",
        R"("network": {"mac": "02:5A:11"})",
        R"("ptp": {"gmIdentity": "02:5A:11:FF:FE:00:42"})",
        R"("ptp": {"timescale": "UTC"})",
        R"("ptp": {"portState": "SLEEPING"})",
        R"("ptp": {"clockAccuracy": 300})",
        R"("ptp": {"protocols": ["UDP/IPv5"]})",
    };
    for (const char* keys : bad) {
        std::string error;
        // A refusal must also come with a message, so both the result and the error text are
        // checked for each entry.
        EXPECT_FALSE(vlksim::LoadScenarioJson(Board(keys), &error)) << keys;
        EXPECT_FALSE(error.empty()) << keys;
    }
}

TEST_F(SimTest, PtpCapabilitiesComeFromTheScenarioNotFromSavedSettings) {
    Load(Board(R"("ptp": {"protocols": ["UDP/IPv4"], "delayMechanisms": ["E2E"]})"));
    VlkHandle h = Open(kGps);
    PtpConfig config{};
    ASSERT_EQ(vlk_generic_read_gps(h, VLK_GPS_DATA_PTP_CFG, &config, sizeof config), VLK_SUCCESS);
    // The masks follow the scenario lists: UDP/IPv4 alone gives 0x2 and E2E alone gives 0x1.
    EXPECT_EQ(config.supportedNetworkProtocols, 0x2u);
    EXPECT_EQ(config.supportedDelayMechanisms, 0x1u);
    config.delayMechanism = 1;  // P2P is not among them
    EXPECT_EQ(vlk_generic_write_gps(h, VLK_GPS_DATA_PTP_CFG, &config, VLK_PTP_CFG_WRITE_SIZE),
              VLK_ERR_INVALID_PARAM);
    config.delayMechanism = 0;
    config.domainNumber = 4;
    // With a supported delay mechanism the write succeeds and domain 4 is saved for the board.
    ASSERT_EQ(vlk_generic_write_gps(h, VLK_GPS_DATA_PTP_CFG, &config, VLK_PTP_CFG_WRITE_SIZE),
              VLK_SUCCESS);

    // The same board with more capabilities keeps the saved domain and shows the new ones.
    Load(Board(R"("ptp": {"protocols": ["UDP/IPv4", "IEEE 802.3"]})"));
    // The handle h still reads after the reload, since the board keeps its name and serial. Adding
    // IEEE 802.3 raises the protocol mask from 0x2 to 0xA, and leaving out delayMechanisms gives
    // 0x3.
    ASSERT_EQ(vlk_generic_read_gps(h, VLK_GPS_DATA_PTP_CFG, &config, sizeof config), VLK_SUCCESS);
    EXPECT_EQ(config.domainNumber, 4);
    EXPECT_EQ(config.supportedNetworkProtocols, 0xAu);
    EXPECT_EQ(config.supportedDelayMechanisms, 0x3u);
}

TEST_F(SimTest, DhcpCapabilityAndLease) {
    Load(Board(R"("network": {"dhcp": false})"));
    VlkHandle h = Open(kGps);
    LanIfInfo lan{};
    ASSERT_EQ(vlk_get_lan_if_info(h, &lan), VLK_SUCCESS);
    // With dhcp false the interface flags lack VLK_LAN_IF_CAN_DHCP, and the DHCP request below is
    // refused.
    EXPECT_EQ(lan.flags & VLK_LAN_IF_CAN_DHCP, 0);
    Ip4Settings settings{};
    ASSERT_EQ(vlk_get_ip4_settings(h, &settings), VLK_SUCCESS);
    settings.flags = VLK_IP4_DHCP;
    EXPECT_EQ(vlk_set_ip4_settings(h, &settings), VLK_ERR_INVALID_PARAM);

    Load(Board(R"("network": {"dhcpLease": {"address": "172.16.4.20", "netmask": "255.255.252.0",
                                            "gateway": "172.16.4.1"}, "linkUp": false})"));
    // The reloaded board no longer says dhcp false, so the DHCP request that failed above now
    // succeeds.
    ASSERT_EQ(vlk_set_ip4_settings(h, &settings), VLK_SUCCESS);
    Ip4State state{};
    ASSERT_EQ(vlk_get_ip4_state(h, &state), VLK_SUCCESS);
    EXPECT_EQ(state.address, 0u);  // no link, no lease
    EXPECT_EQ(state.flags, VLK_IP4_DHCP);
    Load(Board(R"("network": {"dhcpLease": {"address": "172.16.4.20", "netmask": "255.255.252.0",
                                            "gateway": "172.16.4.1"}})"));
    ASSERT_EQ(vlk_get_ip4_state(h, &state), VLK_SUCCESS);
    EXPECT_EQ(state.address, 0xAC100414u);
    EXPECT_EQ(state.broadcast, 0xAC1007FFu);
    EXPECT_EQ(state.gateway, 0xAC100401u);
    EXPECT_EQ(state.flags, VLK_IP4_DHCP | VLK_IP4_LINK_UP);
}

TEST_F(SimTest, PtpOffsetSecondsAndNanosecondsShareTheirSign) {
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {R"("offsetNs": -500)", {0, -500}},
        {R"("offsetSec": -1, "offsetNs": -250000000)", {-1, -250000000}},
        {R"("offsetSec": 3, "offsetNs": 7)", {3, 7}},
        {R"("offsetNs": -1500000000)", {-1, -500000000}},
    };
    for (const auto& [keys, expected] : cases) {
        Load(Board(std::string(R"("ptp": {"offsetWanderNs": 0, )") + keys + "}"));
        VlkHandle h = Open(kGps);
        PtpState st{};
        // Seconds and nanoseconds share one sign, with the nanoseconds kept inside one second:
        // -1500000000 ns splits into -1 s and -500000000 ns, and -500 ns alone stays at 0 s.
        ASSERT_EQ(vlk_generic_read_gps(h, VLK_GPS_DATA_PTP_STATE, &st, sizeof st), VLK_SUCCESS);
        EXPECT_EQ(st.offsetSec, expected.first) << keys;
        EXPECT_EQ(st.offsetNs, expected.second) << keys;
    }
}

}  // namespace
