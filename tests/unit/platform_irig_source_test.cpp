// The IRIG input of the simulated receivers comes from a source of its own:
// true time with the source's offset, daylight saving, leap seconds and time
// quality. The board compares its own date with the code and says so in its
// status; the frames carry the source's control functions; the generator
// sends what its code and local-time flag say.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform_test_support.h"
#include "vlkdevio.h"
#include "vlksim_control.h"

namespace {

using platformtest::SimTest;
using platformtest::Utc;

const char* const kName = "VT-IRG41_041000000312";

std::string IrigBoard(const std::string& extra) {
    return R"({"boards": [{"kind": "irig", "name": "VT-IRG41", "serial": "041000000312")" + extra +
           "}]}";
}

int FrameBit(const RawIrigData& raw, int p) {
    const int s = p < 4 ? p + 100 : p;
    return (raw.bytes[s / 8] >> (7 - s % 8)) & 1;
}

// A field written out as frame bit -> weight, least significant first.
int Field(const RawIrigData& raw, std::initializer_list<std::pair<int, int>> bits) {
    int v = 0;
    for (const auto& [bit, weight] : bits) {
        v += FrameBit(raw, bit) * weight;
    }
    return v;
}

int Hours(const RawIrigData& raw) {
    return Field(raw, {{20, 1}, {21, 2}, {22, 4}, {23, 8}, {25, 10}, {26, 20}});
}
int Day(const RawIrigData& raw) {
    return Field(raw, {{30, 1},
                       {31, 2},
                       {32, 4},
                       {33, 8},
                       {35, 10},
                       {36, 20},
                       {37, 40},
                       {38, 80},
                       {40, 100},
                       {41, 200}});
}
int OffsetHours(const RawIrigData& raw) {
    return Field(raw, {{65, 1}, {66, 2}, {67, 4}, {68, 8}});
}
int Quality(const RawIrigData& raw) {
    return Field(raw, {{71, 1}, {72, 2}, {73, 4}, {74, 8}});
}

class IrigSourceTest : public SimTest {
  protected:
    VlkHandle Board(const std::string& extra) {
        Load(IrigBoard(extra));
        return Open(kName);
    }
    static DeviceTime Time(VlkHandle h) {
        DeviceTime t{};
        EXPECT_EQ(vlk_get_time(h, &t), VLK_SUCCESS);
        return t;
    }
    static RawIrigData Raw(VlkHandle h) {
        RawIrigData raw{};
        EXPECT_EQ(vlk_get_raw_irig_data(h, &raw), VLK_SUCCESS);
        return raw;
    }
};

TEST_F(IrigSourceTest, BoardDateDifferentFromTheCodeDayIsReportedNotFollowed) {
    // B122 carries no year: the board keeps its own date and compares it.
    const VlkHandle h =
        Board(R"(, "clockOffsetSec": 172800, "irig": {"rxCode": 0}, "refOffset": 0)");
    DeviceTime t = Time(h);
    EXPECT_TRUE(t.status & VLK_TM_INVALID);
    EXPECT_TRUE(t.status & VLK_TM_FREE_RUNNING);
    EXPECT_EQ(t.mday, 17) << "the board runs on with its own date";
    // The code is the source's: 15 June is day 166, whatever the board thinks.
    EXPECT_EQ(Day(Raw(h)), 166);
    IrigTime it{};
    ASSERT_EQ(vlk_get_irig_time(h, &it), VLK_SUCCESS);
    EXPECT_EQ(it.yday, 166);
    EXPECT_EQ(it.year, VLK_IRIG_NO_YEAR);

    // Setting the right date (any time of day) lets the board follow the code again.
    DeviceTime set = t;
    set.mday = 15;
    set.hours = 3;
    ASSERT_EQ(vlk_set_time(h, &set), VLK_SUCCESS);
    t = Time(h);
    EXPECT_FALSE(t.status & VLK_TM_INVALID);
    EXPECT_FALSE(t.status & VLK_TM_FREE_RUNNING);
    EXPECT_EQ(t.mday, 15);
    EXPECT_EQ(t.hours, 10) << "time of day from the code";
    EXPECT_EQ(t.minutes, 34);

    // Setting a wrong date again makes it invalid: the source did not move.
    set.mday = 20;
    ASSERT_EQ(vlk_set_time(h, &set), VLK_SUCCESS);
    EXPECT_TRUE(Time(h).status & VLK_TM_INVALID);
    EXPECT_EQ(Day(Raw(h)), 166);
}

TEST_F(IrigSourceTest, CodeWithYearCorrectsTheBoardClock) {
    const VlkHandle h = Board(R"(, "clockOffsetSec": -90000, "irig": {"rxCode": 6,
                                 "source": {"offset": "-05:00"}})");
    const DeviceTime t = Time(h);
    EXPECT_FALSE(t.status & (VLK_TM_INVALID | VLK_TM_FREE_RUNNING));
    EXPECT_EQ(t.offsUtc, -5) << "IEEE 1344 carries the source's offset";
    EXPECT_EQ(t.hours, 5);
    EXPECT_EQ(t.mday, 15);
    DeviceTime sync{};
    ASSERT_EQ(vlk_get_sync_time(h, &sync), VLK_SUCCESS);
    EXPECT_EQ(sync.hours, 5);
    EXPECT_EQ(sync.minutes, 34);
}

TEST_F(IrigSourceTest, WrongReferenceOffsetShiftsTheDecodedTime) {
    // The source sends UTC-5, the board is told the code is UTC+1: it takes
    // the code's wall-clock time as UTC+1 and so runs six hours early in UTC.
    const VlkHandle h = Board(R"(, "refOffset": 60, "irig": {"rxCode": 0,
                                 "source": {"offset": -300}})");
    const DeviceTime t = Time(h);
    EXPECT_EQ(t.offsUtc, 1);
    EXPECT_EQ(t.hours, 5) << "the wall-clock time of the code";
    EXPECT_FALSE(t.status & VLK_TM_INVALID);
}

TEST_F(IrigSourceTest, UnconfiguredReferenceOffset) {
    const VlkHandle h = Board(R"(, "refOffset": "0x8000")");
    EXPECT_TRUE(Time(h).status & VLK_TM_INVALID);
    uint32_t debug = 0;
    ASSERT_EQ(vlk_generic_read(h, VLK_GENERIC_IRIG_DEBUG_STATUS, &debug, sizeof debug),
              VLK_SUCCESS);
    EXPECT_EQ(debug & 0xA8u, 0x88u) << "decoded, not locked, invalid offset";
}

TEST_F(IrigSourceTest, LeapSecondAnnouncementFollowsTheSource) {
    struct Case {
        const char* name;
        std::string scenario;
        std::int64_t at;
        bool pending, deleted;
    };
    const Case cases[] = {
        {"real leap second, a minute before", "", Utc(2016, 12, 31, 23, 59, 0), false, false},
        {"real leap second, 59 s before", "", Utc(2016, 12, 31, 23, 59, 1), true, false},
        {"real leap second, last second", "", Utc(2016, 12, 31, 23, 59, 59), true, false},
        {"after it", "", Utc(2017, 1, 1, 0, 0, 0), false, false},
        {"scenario leap second", R"("leapSecond": "2026-06-30")", Utc(2026, 6, 30, 23, 59, 30),
         true, false},
        {"scenario deleted leap second", R"("leapSecond": {"date": "2026-06-30", "delete": true})",
         Utc(2026, 6, 30, 23, 59, 30), true, true},
        {"held announcement", R"("leapSecondPending": true)", Utc(2026, 6, 15, 10, 34, 0), true,
         false},
        {"nothing announced", "", Utc(2026, 6, 15, 10, 34, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlksim::PinClock(c.at);
        const VlkHandle h = Board(R"(, "irig": {"rxCode": 6, "source": {)" + c.scenario + "}}");
        const RawIrigData raw = Raw(h);
        EXPECT_EQ(FrameBit(raw, 60), c.pending ? 1 : 0);
        EXPECT_EQ(FrameBit(raw, 61), c.deleted ? 1 : 0);
        EXPECT_EQ((Time(h).status & VLK_TM_LS_ANNOUNCE) != 0, c.pending);
        uint32_t ctrl = 0;
        ASSERT_EQ(vlk_get_irig_ctrl_bits(h, &ctrl), VLK_SUCCESS);
        EXPECT_EQ((ctrl >> 9) & 1u, c.pending ? 1u : 0u) << "element 10 is frame bit 60";
    }
}

TEST_F(IrigSourceTest, DaylightSavingFollowsTheSourceRule) {
    struct Case {
        const char* name;
        std::string source;
        std::int64_t at;
        bool dst, pending;
        int hour;         // hour the code carries
        bool offsetSign;  // IEEE 1344: set when the offset to add to the code time is negative
        int offsetHours;
    };
    const Case cases[] = {
        {"Europe, winter", R"("offset": 60, "dst": "europe")", Utc(2026, 3, 29, 0, 59, 0), false,
         false, 1, true, 1},
        {"Europe, before the switch", R"("offset": 60, "dst": "europe")",
         Utc(2026, 3, 29, 0, 59, 30), false, true, 1, true, 1},
        {"Europe, summer", R"("offset": 60, "dst": "europe")", Utc(2026, 3, 29, 1, 0, 0), true,
         false, 3, true, 2},
        // 8 March 2026, 02:00 EST = 07:00 UTC.
        {"USA, before the switch", R"("offset": "-05:00", "dst": "usa")",
         Utc(2026, 3, 8, 6, 59, 10), false, true, 1, false, 5},
        {"USA, summer", R"("offset": "-05:00", "dst": "usa")", Utc(2026, 3, 8, 7, 0, 0), true,
         false, 3, false, 4},
        {"held announcement", R"("dstPending": true)", Utc(2026, 6, 15, 10, 34, 0), false, true, 10,
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vlksim::PinClock(c.at);
        const VlkHandle h = Board(R"(, "irig": {"rxCode": 6, "source": {)" + c.source + "}}");
        const RawIrigData raw = Raw(h);
        EXPECT_EQ(FrameBit(raw, 63), c.dst ? 1 : 0);
        EXPECT_EQ(FrameBit(raw, 62), c.pending ? 1 : 0);
        EXPECT_EQ(Hours(raw), c.hour);
        EXPECT_EQ(FrameBit(raw, 64), c.offsetSign ? 1 : 0);
        EXPECT_EQ(OffsetHours(raw), c.offsetHours);
        const DeviceTime t = Time(h);
        EXPECT_EQ((t.status & VLK_TM_DST) != 0, c.dst);
        EXPECT_EQ((t.status & VLK_TM_DST_ANNOUNCE) != 0, c.pending);
        EXPECT_EQ(t.hours, c.hour) << "the board shows the code's local time";
    }
}

TEST_F(IrigSourceTest, TimeQualityAndTheIgnoreFlag) {
    EXPECT_EQ(Quality(Raw(Board(R"(, "irig": {"source": {"quality": "fault"}})"))), 15);
    const VlkHandle h = Board(R"(, "irig": {"rxCode": 12, "source": {"quality": "1us"}})");
    EXPECT_EQ(Quality(Raw(h)), 4);
    EXPECT_TRUE(Time(h).status & VLK_TM_FREE_RUNNING) << "source not locked: not followed";
    IrigSettings s{12, VLK_IRIG_RX_IGNORE_TFOM};
    ASSERT_EQ(vlk_set_irig_rx_settings(h, &s), VLK_SUCCESS);
    EXPECT_FALSE(Time(h).status & VLK_TM_FREE_RUNNING);
    // A code without a quality field cannot be refused for it.
    s = IrigSettings{0, 0};
    ASSERT_EQ(vlk_set_irig_rx_settings(h, &s), VLK_SUCCESS);
    EXPECT_FALSE(Time(h).status & VLK_TM_FREE_RUNNING);
    EXPECT_EQ(Quality(Raw(h)), 0);
}

TEST_F(IrigSourceTest, PulledSignal) {
    const VlkHandle h = Board(R"(, "irig": {"signal": false})");
    const RawIrigData raw = Raw(h);
    for (unsigned char byte : raw.bytes) {
        EXPECT_EQ(byte, 0);
    }
    IrigTime it{};
    ASSERT_EQ(vlk_get_irig_time(h, &it), VLK_SUCCESS);
    EXPECT_EQ(it.yday, 0);
    EXPECT_TRUE(Time(h).status & VLK_TM_FREE_RUNNING);
}

TEST_F(IrigSourceTest, AfnorCodeCarriesTheDateAndNoOffset) {
    // Monday 15 June 2026; the source sends UTC+2.
    const VlkHandle h = Board(R"(, "irig": {"rxCode": 4, "source": {"offset": 120}},
                                 "refOffset": 120, "clockOffsetSec": 400000)");
    const RawIrigData raw = Raw(h);
    EXPECT_EQ(Hours(raw), 12);
    EXPECT_EQ(Day(raw), 166);
    EXPECT_EQ(Field(raw, {{42, 1}, {43, 2}, {44, 4}}), 1) << "Monday";
    EXPECT_EQ(Field(raw, {{50, 1}, {51, 2}, {52, 4}, {53, 8}, {55, 10}, {56, 20}}), 15);
    EXPECT_EQ(Field(raw, {{60, 1}, {61, 2}, {62, 4}, {63, 8}, {65, 10}}), 6);
    EXPECT_EQ(
        Field(raw, {{70, 1}, {71, 2}, {72, 4}, {73, 8}, {75, 10}, {76, 20}, {77, 40}, {78, 80}}),
        26);
    EXPECT_EQ(FrameBit(raw, 64) + FrameBit(raw, 66) + FrameBit(raw, 67) + FrameBit(raw, 68), 0)
        << "no IEEE 1344 offset field";
    // The complete date lets the board correct its own date.
    const DeviceTime t = Time(h);
    EXPECT_FALSE(t.status & VLK_TM_INVALID);
    EXPECT_EQ(t.mday, 15);
    EXPECT_EQ(t.offsUtc, 2);
}

TEST_F(IrigSourceTest, GeneratorCodeAndLocalTimeShowInItsFrame) {
    // A GPS receiver with an IRIG output shows its generator's frame.
    Load(R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "1",
                         "addFeatures": [15, 21, 24, 26],
                         "records": {"IrigTxInfo": "0000 0000 ff3f 0000"}}]})");
    const VlkHandle h = Open("VT-GPS21_1");
    struct Case {
        uint16_t code, flags;
        int hour;  // board in CEST: 12:34 local, 10:34 UTC
        bool year, sbs;
    };
    const Case cases[] = {
        {7, 0, 10, false, false},  // B222: time of year only
        {8, 0, 10, false, true},   // B223: with SBS
        {10, 0, 10, true, true},   // B007+B127: year and SBS
        {5, 0, 10, true, true},    // IEEE 1344, UTC
        {5, VLK_IRIG_TX_LOCAL_TIME, 12, true, true},
        {13, VLK_IRIG_TX_LOCAL_TIME, 12, true, true},
        {0, VLK_IRIG_TX_LOCAL_TIME, 12, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << c.flags);
        const IrigSettings s{c.code, c.flags};
        ASSERT_EQ(vlk_set_irig_tx_settings(h, &s), VLK_SUCCESS);
        const RawIrigData raw = Raw(h);
        EXPECT_EQ(Hours(raw), c.hour);
        EXPECT_EQ(Field(raw, {{50, 1}, {51, 2}, {52, 4}, {53, 8}, {55, 10}, {56, 20}}),
                  c.year ? 26 : 0);
        const int sbs = Field(raw, {{80, 1},
                                    {81, 2},
                                    {82, 4},
                                    {83, 8},
                                    {84, 16},
                                    {85, 32},
                                    {86, 64},
                                    {87, 128},
                                    {88, 256},
                                    {90, 512},
                                    {91, 1024},
                                    {92, 2048},
                                    {93, 4096},
                                    {94, 8192},
                                    {95, 16384},
                                    {96, 32768},
                                    {97, 65536}});
        EXPECT_EQ(sbs, c.sbs ? c.hour * 3600 + 34 * 60 : 0);
        const bool offsetSent = c.code == 5 || c.code == 13;
        // CEST is two hours ahead: IEEE 1344 sends -2 (added to the code's
        // time it gives UTC), C37.118 sends +2; UTC output sends 0.
        EXPECT_EQ(OffsetHours(raw), offsetSent && c.flags ? 2 : 0);
        EXPECT_EQ(FrameBit(raw, 64), offsetSent && c.flags && c.code == 5 ? 1 : 0);
    }
    // An unsupported code is refused and the generator keeps what it sends.
    Load(R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "1",
                         "addFeatures": [15, 21, 24, 26], "records": {"IrigTxInfo": "0500 0000 2000 0000"}}]})");
    const VlkHandle g = Open("VT-GPS21_1");
    const IrigSettings bad{7, 0};
    EXPECT_EQ(vlk_set_irig_tx_settings(g, &bad), VLK_ERR_INVALID_PARAM);
}

TEST_F(IrigSourceTest, GeneratorTimeQualityFollowsTheBoard) {
    Load(R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "1",
                         "addFeatures": [15, 21, 24, 26], "gps": {"antenna": "disconnected"},
                         "records": {"IrigTxInfo": "0000 0000 ff3f 0000"}}]})");
    const VlkHandle h = Open("VT-GPS21_1");
    IrigSettings s{5, 0};
    ASSERT_EQ(vlk_set_irig_tx_settings(h, &s), VLK_SUCCESS);
    EXPECT_EQ(Quality(Raw(h)), 15) << "antenna pulled: not synchronised";
    s.flags = VLK_IRIG_TX_TFOM_SYNC;
    ASSERT_EQ(vlk_set_irig_tx_settings(h, &s), VLK_SUCCESS);
    EXPECT_EQ(Quality(Raw(h)), 0) << "always sent as synchronised";
}

TEST_F(IrigSourceTest, UnreadableSourceKeysAreRejected) {
    for (const char* source :
         {R"("offset": "5h")", R"("offset": 1000)", R"("dst": "mars")", R"("quality": 16)",
          R"("quality": "good")", R"("leapSecond": "2026-02-30")", R"("dstPending": 1)",
          R"("clockOffsetSec": 9000000000000000000)", R"("clockOffsetSec": 1.5)"}) {
        SCOPED_TRACE(source);
        std::string error;
        EXPECT_FALSE(vlksim::LoadScenarioJson(
            IrigBoard(std::string(R"(, "irig": {"source": {)") + source + "}}"), &error));
        EXPECT_NE(error.find("source"), std::string::npos) << error;
    }
}

}  // namespace
