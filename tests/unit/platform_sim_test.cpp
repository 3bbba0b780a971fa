// Behaviour of the simulated boards through the C API, as the program sees it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform_test_support.h"

namespace {

using platformtest::SimTest;
using platformtest::Utc;

const char* const kLongWave = "VT-LW31_031000002255";
const char* const kGps = "VT-GPS21_021100004711";

const char* const kTwoBoards = R"({"boards": [
  {"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"},
  {"kind": "gps", "name": "VT-GPS21", "serial": "021100004711"}
]})";

// Collects the names of the boards the C API finds, up to VLK_MAX_DEVICES. The linked list is
// copied into strings and then freed, and the returned count must match the list length.
std::vector<std::string> FindNames() {
    DeviceNameNode* list = nullptr;
    const int n = vlk_find_devices_with_names(&list, VLK_MAX_DEVICES);
    std::vector<std::string> names;
    for (const DeviceNameNode* node = list; node; node = node->next) {
        names.emplace_back(node->name);
    }
    vlk_free_device_name_list(list);
    EXPECT_EQ(static_cast<std::size_t>(n), names.size());
    return names;
}

// Pins the simulated clock to utcMicros and reports whether the status port shows the modulation
// bit at that instant. The clock stays at that instant for the rest of the test.
bool ModulationAt(VlkHandle h, std::int64_t utcMicros) {
    vlksim::PinClock(utcMicros);
    uint8_t port = 0;
    EXPECT_EQ(vlk_get_status_port(h, &port), VLK_SUCCESS);
    return (port & VLK_STATUS_PORT_MODULATION) != 0;
}

// 2026-06-15 12:34 CEST transmits the minute 12:35: bit 17 summer time,
// bit 20 start of time, minute 35 in bits 21..28, hour 12 in bits 29..35.
TEST_F(SimTest, LongWaveModulationFollowsTheMinuteBits) {
    Load(kTwoBoards);
    const VlkHandle h = Open(kLongWave);
    ASSERT_NE(h, VLK_INVALID_HANDLE);
    // Traced for minute 35: units 5 give 1010 (least significant bit first) in bits 21..24, and
    // tens 3 give 110 in bits 25..27. With four ones, parity bit 28 is 0. Hour 12 puts 0100 in
    // bits 29..32 and 10 in bits 33..34, and parity bit 35 is 0.
    const struct {
        int second;
        bool one;
    } bits[] = {{0, false},  {16, false}, {17, true},  {18, false}, {20, true},
                {21, true},  {22, false}, {23, true},  {24, false}, {25, true},
                {26, true},  {27, false}, {28, false}, {29, false}, {30, true},
                {31, false}, {32, false}, {33, true},  {34, false}, {35, false}};
    for (const auto& b : bits) {
        SCOPED_TRACE(b.second);
        // Four samples per second: 10 ms before the second there is no pulse, 50 ms in there
        // always is one, 150 ms in only for a 1 bit, and 250 ms in there is none. For second 0,
        // timegm carries second -1 back to 10:33:59.990, which lies in the silent minute mark.
        EXPECT_FALSE(ModulationAt(h, Utc(2026, 6, 15, 10, 34, b.second - 1, 990)));
        EXPECT_TRUE(ModulationAt(h, Utc(2026, 6, 15, 10, 34, b.second, 50)));
        EXPECT_EQ(ModulationAt(h, Utc(2026, 6, 15, 10, 34, b.second, 150)), b.one);
        EXPECT_FALSE(ModulationAt(h, Utc(2026, 6, 15, 10, 34, b.second, 250)));
    }
    // The minute mark: no pulse in second 59.
    for (int ms : {0, 50, 150, 500, 999}) {
        EXPECT_FALSE(ModulationAt(h, Utc(2026, 6, 15, 10, 34, 59, ms))) << ms;
    }
    // GPS receivers have no modulation.
    const VlkHandle gps = Open(kGps);
    EXPECT_FALSE(ModulationAt(gps, Utc(2026, 6, 15, 10, 34, 0, 50)));
}

TEST_F(SimTest, ScenarioFileChangesAddAndRemoveBoards) {
    const std::string path = TempPath("scenario.json");
    // Rewrites the whole scenario file. The temporary stream closes at the end of the statement,
    // so the text is on disk before the next API call.
    const auto write = [&](const std::string& text) {
        std::ofstream(path, std::ios::trunc) << text;
    };
    write(R"({"boards": [{"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"}]})");
    std::string error;
    ASSERT_TRUE(vlksim::LoadScenarioFile(path, &error)) << error;
    // Once loaded, the file stays bound: each later write changes the board set on the next API
    // call, with no further load.
    EXPECT_EQ(FindNames(), std::vector<std::string>{kLongWave});
    const VlkHandle lw = Open(kLongWave);
    ASSERT_NE(lw, VLK_INVALID_HANDLE);

    write(kTwoBoards);
    EXPECT_EQ(FindNames(), (std::vector<std::string>{kLongWave, kGps}));

    write(R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "021100004711"}]})");
    // A settings read is the first call after the change: it already sees the board gone.
    std::uint8_t code = 0;
    // The handle lw from before stays open, but each call through it now fails with
    // VLK_ERR_NO_DEVICE, and opening by name gives an invalid handle.
    EXPECT_EQ(vlk_get_tzcode(lw, &code), VLK_ERR_NO_DEVICE);
    DeviceTime t;
    EXPECT_EQ(vlk_get_time(lw, &t), VLK_ERR_NO_DEVICE);
    EXPECT_EQ(FindNames(), std::vector<std::string>{kGps});
    EXPECT_EQ(vlk_open_device_by_name(kLongWave, VLK_OPEN_PROBE), VLK_INVALID_HANDLE);

    // The truncated JSON fails to parse, so the set from the previous write stays in place.
    write(R"({"boards": [ broken)");
    EXPECT_EQ(FindNames(), std::vector<std::string>{kGps}) << "a half-written file keeps the set";
}

TEST_F(SimTest, AbsentBoardCannotBeOpenedOrRead) {
    // A board with present false belongs to the scenario but is hidden from the find and open
    // calls.
    Load(R"({"boards": [
      {"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"},
      {"kind": "irig", "name": "VT-IRG41", "serial": "041000000312", "present": false}
    ]})");
    EXPECT_EQ(FindNames(), std::vector<std::string>{kLongWave});
    EXPECT_EQ(Open("VT-IRG41_041000000312"), VLK_INVALID_HANDLE);

    const VlkHandle h = Open(kLongWave);
    DeviceTime t;
    ASSERT_EQ(vlk_get_time(h, &t), VLK_SUCCESS);
    // Unplugging keeps the handle h. Calls through it fail while the board is absent and succeed
    // again once it is back, with no reopening.
    ASSERT_TRUE(vlksim::SetBoardPresent(kLongWave, false));
    EXPECT_EQ(vlk_get_time(h, &t), VLK_ERR_NO_DEVICE);
    EXPECT_EQ(vlk_get_sync_time(h, &t), VLK_ERR_NO_DEVICE);
    EXPECT_TRUE(FindNames().empty());
    EXPECT_EQ(Open(kLongWave), VLK_INVALID_HANDLE);
    ASSERT_TRUE(vlksim::SetBoardPresent(kLongWave, true));
    EXPECT_EQ(vlk_get_time(h, &t), VLK_SUCCESS) << "plugged back in";
}

TEST_F(SimTest, InjectedFailuresReachTheCaller) {
    // A plain number in the fail map fails every call to that operation. An object with code and
    // count fails only that many calls, here one.
    Load(R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "021100004711",
                         "fail": {"vlk_get_gps_pos": -40, "vlk_get_synth_state": {"code": -41, "count": 1}}}]})");
    const VlkHandle h = Open(kGps);
    ASSERT_NE(h, VLK_INVALID_HANDLE);
    GpsPosition pos;
    EXPECT_EQ(vlk_get_gps_pos(h, &pos), -40);
    EXPECT_EQ(vlk_get_gps_pos(h, &pos), -40) << "scenario failures without count persist";
    SynthState st;
    EXPECT_EQ(vlk_get_synth_state(h, &st), -41);
    EXPECT_EQ(vlk_get_synth_state(h, &st), VLK_SUCCESS);

    // With count 2 the next two calls fail, and the third reaches the board again.
    vlksim::InjectFailure("vlk_get_synth", 0x1234, 2);
    SynthRecord synth;
    EXPECT_EQ(vlk_get_synth(h, &synth), 0x1234);
    EXPECT_EQ(vlk_get_synth(h, &synth), 0x1234);
    EXPECT_EQ(vlk_get_synth(h, &synth), VLK_SUCCESS);

    // The last argument binds the failure to the board VT-OTHER_1, so calls through h are
    // untouched.
    vlksim::InjectFailure("vlk_set_synth", -9, -1, "VT-OTHER_1");
    EXPECT_EQ(vlk_set_synth(h, &synth), VLK_SUCCESS) << "failure bound to another board";

    // Failures also reach calls without a handle: one open fails, and the find keeps failing until
    // ClearFailures, after which the single GPS board shows again.
    vlksim::InjectFailure("vlk_open_device_by_name", -1, 1);
    EXPECT_EQ(vlk_open_device_by_name(kGps, VLK_OPEN_PROBE), VLK_INVALID_HANDLE);
    vlksim::InjectFailure("vlk_find_devices_with_names", -1);
    EXPECT_TRUE(FindNames().empty());
    vlksim::ClearFailures();
    EXPECT_EQ(FindNames().size(), 1u);
}

// Found by the scenario fuzzer: a failure given the success code made the
// operation run without a board behind it.
TEST_F(SimTest, FailureWithTheSuccessCodeLetsTheOperationRun) {
    Load(R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "021100004711",
                         "fail": {"vlk_get_synth": -0}}]})");
    const VlkHandle h = Open(kGps);
    ASSERT_NE(h, VLK_INVALID_HANDLE);
    SynthRecord synth{};
    // Both reads must fill their record. If the first were skipped, synth would keep its 0xA5 fill
    // and differ from stored.
    std::memset(&synth, 0xA5, sizeof synth);
    EXPECT_EQ(vlk_get_synth(h, &synth), VLK_SUCCESS);
    SynthRecord stored{};
    vlksim::InjectFailure("vlk_get_synth", VLK_SUCCESS, 1);
    EXPECT_EQ(vlk_get_synth(h, &stored), VLK_SUCCESS);
    EXPECT_EQ(std::memcmp(&synth, &stored, sizeof synth), 0) << "the record was read both times";
    vlksim::ClearFailures();
}

// Found by the scenario fuzzer: a failure code too big for an int was
// converted anyway (undefined; INT_MIN here). Every number that does not fit
// its field is refused with a message.
TEST_F(SimTest, NumbersThatDoNotFitTheirFieldAreRefused) {
    // Each case adds one value that does not fit its field. Examples are 4294967297 (2^32 + 1),
    // 18446744073709551615 (2^64 - 1), 2^63 - 1 as a number or a string, a fractional count, 1e300
    // or 1e400 where integers or finite values belong, and month 300.
    const char* const cases[] = {
        R"("fail": {"vlk_set_gps_tzdl": {"code": -766666666666666666666666666666666666, "count": 1}})",
        R"("fail": {"vlk_get_synth": {"code": -4, "count": 1.5}})",
        R"("fail": {"vlk_get_synth": 4294967297})",
        R"("fail": {"vlk_get_synth": 1e300})",
        R"("addFeatures": [4294967299])",
        R"("typeNumber": 1e20)",
        R"("typeNumber": 18446744073709551615)",
        R"("irq": "0x1FFFFFFFFFFFFFFFFFFF")",
        R"("clockOffsetSec": "9223372036854775807")",
        R"("lastSyncAgeSec": 9223372036854775807)",
        R"("syncIntervalSec": 9223372036854775807)",
        R"("capture": {"rate": 1e300})",
        R"("gps": {"latitude": 1e400})",
        R"("zone": {"rule": "fixed", "offset": 1e40})",
        R"("zone": {"offset": -2000000000, "dstOffset": 2000000000})",
        R"("zone": {"begin": {"year": 2026, "month": 300}})",
    };
    const std::string board =
        R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "0211", )";
    std::string error;
    // The board string stops after the serial, so each case adds its key there before the closing
    // braces. With typeNumber 65535 the board loads, so each refusal below comes from the added
    // key alone.
    ASSERT_TRUE(vlksim::LoadScenarioJson(board + R"("typeNumber": 65535}]})", &error))
        << "the board around the cases is valid: " << error;
    for (const char* extra : cases) {
        SCOPED_TRACE(extra);
        // Cleared for each case, so the non-empty check sees that case's own message.
        error.clear();
        EXPECT_FALSE(vlksim::LoadScenarioJson(board + extra + "}]}", &error));
        EXPECT_FALSE(error.empty());
    }
}

// A vanishing capture rate gives a long period between events, not a
// period no integer holds.
TEST_F(SimTest, TinyCaptureRatesGiveNoEvents) {
    // A rate of 1e-300 per second means one event per 1e300 seconds, a period no integer holds.
    // The board still loads and stays quiet.
    Load(R"({"boards": [{"kind": "longwave", "name": "VT-LW31", "serial": "031000002255",
                         "addFeatures": [14],
                         "capture": {"rate": 1e-300, "maxInputRate": 1e-300}}]})");
    const VlkHandle h = Open(kLongWave);
    CaptureEntries e{};
    ASSERT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
    // 3600000000 microseconds is one hour.
    vlksim::AdvanceClock(3600000000LL);
    ASSERT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
    EXPECT_EQ(e.used, 0u) << "no event within an hour";
}

TEST_F(SimTest, CallLogKeepsWrittenBytes) {
    Load(kTwoBoards);
    const VlkHandle h = Open(kGps);
    // Cleared after Open, so the log holds exactly the set and the get below.
    vlksim::ClearCallLog();
    const SynthRecord synth{1234, 1, -900};
    ASSERT_EQ(vlk_set_synth(h, &synth), VLK_SUCCESS);
    SynthRecord back{};
    ASSERT_EQ(vlk_get_synth(h, &back), VLK_SUCCESS);

    const auto log = vlksim::CallLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].op, "vlk_set_synth");
    EXPECT_EQ(log[0].handle, h);
    // The set call logs a copy of the bytes it was given; the get call logs none.
    ASSERT_EQ(log[0].written.size(), sizeof synth);
    EXPECT_EQ(std::memcmp(log[0].written.data(), &synth, sizeof synth), 0);
    EXPECT_EQ(log[1].op, "vlk_get_synth");
    EXPECT_TRUE(log[1].written.empty());
    EXPECT_EQ(std::memcmp(&back, &synth, sizeof synth), 0);
}

TEST_F(SimTest, SettingsReadBackAndSurviveARestart) {
    // The state file goes in a subdirectory of the temporary directory that does not exist yet.
    // The exists check below shows it is written once a setting changes.
    const std::string state = TempPath("state/boards.json");
    vlksim::SetStateFile(state);
    Load(kTwoBoards);
    VlkHandle h = Open(kGps);
    TzdlRecord tz{};
    ASSERT_EQ(vlk_get_gps_tzdl(h, &tz), VLK_SUCCESS);
    tz.standardOffset = -18000;
    tz.dstExtraOffset = 3600;
    vlk_strncpy(tz.nameNoDst, "EST  ", sizeof tz.nameNoDst);
    vlk_strncpy(tz.nameDst, "EDT  ", sizeof tz.nameDst);
    ASSERT_EQ(vlk_set_gps_tzdl(h, &tz), VLK_SUCCESS);
    const VlkHandle lw = Open(kLongWave);
    const uint8_t code = VLK_TZCODE_UTC;
    // The long-wave board's zone code goes into the same state file and is checked after the
    // restart.
    ASSERT_EQ(vlk_set_tzcode(lw, &code), VLK_SUCCESS);

    TzdlRecord back{};
    ASSERT_EQ(vlk_get_gps_tzdl(h, &back), VLK_SUCCESS);
    EXPECT_EQ(std::memcmp(&back, &tz, sizeof tz), 0);
    ASSERT_TRUE(std::filesystem::exists(state));

    vlksim::Restart();  // as a new process: only the state file remembers
    h = Open(kGps);
    back = TzdlRecord{};
    ASSERT_EQ(vlk_get_gps_tzdl(h, &back), VLK_SUCCESS);
    EXPECT_EQ(std::memcmp(&back, &tz, sizeof tz), 0);
    uint8_t codeBack = 0xFF;
    ASSERT_EQ(vlk_get_tzcode(Open(kLongWave), &codeBack), VLK_SUCCESS);
    EXPECT_EQ(codeBack, VLK_TZCODE_UTC);

    // The receiver's factory reset drops the change again.
    const uint16_t reset = VLK_GPS_CMD_INIT_USER_VARS;
    // The user-variable reset brings back the shipped zone, standard offset 3600 s. Writing tz
    // again then stores the change in the state file once more.
    ASSERT_EQ(vlk_set_gps_cmd(h, &reset), VLK_SUCCESS);
    ASSERT_EQ(vlk_get_gps_tzdl(h, &back), VLK_SUCCESS);
    EXPECT_EQ(back.standardOffset, 3600);
    ASSERT_EQ(vlk_set_gps_tzdl(h, &tz), VLK_SUCCESS);

    // Without the file the board is as shipped again.
    vlksim::SetStateFile(TempPath("other.json"));
    vlksim::Restart();
    ASSERT_EQ(vlk_get_gps_tzdl(Open(kGps), &back), VLK_SUCCESS);
    EXPECT_EQ(back.standardOffset, 3600);
}

TEST_F(SimTest, SetTimeMovesTheBoardClock) {
    Load(kTwoBoards);
    vlksim::PinClock(Utc(2026, 1, 10, 8, 0, 0));  // winter: CET = UTC+1
    const VlkHandle lw = Open(kLongWave);
    DeviceTime set{};
    set.seconds = 30;
    set.minutes = 15;
    set.hours = 22;
    set.mday = 24;
    set.wday = 4;
    set.month = 12;
    set.year = 25;
    ASSERT_EQ(vlk_set_time(lw, &set), VLK_SUCCESS);
    // 5500000 µs is 5.5 s, so the board clock runs on from 22:15:30 to 22:15:35.50. offsUtc stays
    // 1 because both the pinned date and the set date are in winter.
    vlksim::AdvanceClock(5500000);
    DeviceTime t{};
    ASSERT_EQ(vlk_get_time(lw, &t), VLK_SUCCESS);
    EXPECT_EQ(t.year, 25);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.mday, 24);
    EXPECT_EQ(t.hours, 22);
    EXPECT_EQ(t.minutes, 15);
    EXPECT_EQ(t.seconds, 35);
    EXPECT_EQ(t.hundredths, 50);
    EXPECT_EQ(t.offsUtc, 1);
    EXPECT_TRUE(t.status & VLK_TM_MANUAL);
    DeviceTime sync{};
    // The sync time keeps the moment of the manual set, second 30, with the manual flag.
    ASSERT_EQ(vlk_get_sync_time(lw, &sync), VLK_SUCCESS);
    EXPECT_EQ(sync.seconds, 30);
    EXPECT_TRUE(sync.status & VLK_TM_MANUAL);

    // GPS receivers are set through the channel-time record, in their local time
    // like every other board.
    const VlkHandle gps = Open(kGps);
    // GPS boards refuse vlk_set_time. They take the channel-time record instead, with channel -1
    // and a four-digit year that reads back as 30.
    EXPECT_EQ(vlk_set_time(gps, &set), VLK_ERR_NOT_SUPPORTED);
    ChannelTime ct{};
    ct.channel = -1;
    ct.dateTime.year = 2030;
    ct.dateTime.month = 7;
    ct.dateTime.mday = 1;
    ct.dateTime.hour = 12;
    ASSERT_EQ(vlk_set_gps_time(gps, &ct), VLK_SUCCESS);
    ASSERT_EQ(vlk_get_time(gps, &t), VLK_SUCCESS);
    EXPECT_EQ(t.year, 30);
    EXPECT_EQ(t.hours, 12) << "the local time written is the local time shown";
    // 1 July 2030 is in summer time, so the offset reads 2 hours and the DST flag is set.
    EXPECT_EQ(t.offsUtc, 2);
    EXPECT_TRUE(t.status & VLK_TM_DST);

    ct.dateTime.mday = 31;
    ct.dateTime.month = 4;
    EXPECT_EQ(vlk_set_gps_time(gps, &ct), VLK_ERR_INVALID_PARAM) << "no 31 April";
}

// Frame bits of the raw record: bit p at stream position p (p >= 4) or p + 100.
int FrameBit(const RawIrigData& raw, int p) {
    // Positions 0..3 are stored after position 99, and bits are packed most significant first. p =
    // 10 gives byte 1, shift 5; p = 1 gives s = 101, byte 12, shift 2.
    const int s = p < 4 ? p + 100 : p;
    return (raw.bytes[s / 8] >> (7 - s % 8)) & 1;
}

int Bcd(const RawIrigData& raw, std::initializer_list<int> bitsLsbFirst) {
    // Weights of the BCD groups in order. Callers pass only data positions, skipping gaps such as
    // 5 and 14, and at most ten of them.
    static const int kWeights[] = {1, 2, 4, 8, 10, 20, 40, 80, 100, 200};
    int value = 0;
    int i = 0;
    for (int p : bitsLsbFirst) {
        value += FrameBit(raw, p) * kWeights[i++];
    }
    return value;
}

TEST_F(SimTest, RawIrigFrameAgreesWithIrigTime) {
    Load(R"({"boards": [{"kind": "irig", "name": "VT-IRG41", "serial": "041000000312",
                         "irig": {"source": {"offset": "+01:00"}}}]})");
    const VlkHandle h = Open("VT-IRG41_041000000312");
    // Traced at +01:00: 22:59:58.400 UTC on 31 December 2026 is 23:59:58 on day 365 of 2026.
    // 00:00:01 UTC on 1 March 2027 is 01:00:01 on day 60, since 2027 has a 28-day February.
    for (const std::int64_t at : {Utc(2026, 12, 31, 22, 59, 58, 400), Utc(2027, 3, 1, 0, 0, 1)}) {
        vlksim::PinClock(at);
        RawIrigData raw{};
        IrigTime it{};
        ASSERT_EQ(vlk_get_raw_irig_data(h, &raw), VLK_SUCCESS);
        ASSERT_EQ(vlk_get_irig_time(h, &it), VLK_SUCCESS);
        EXPECT_EQ(Bcd(raw, {1, 2, 3, 4, 6, 7, 8}), it.second);
        EXPECT_EQ(Bcd(raw, {10, 11, 12, 13, 15, 16, 17}), it.minute);
        EXPECT_EQ(Bcd(raw, {20, 21, 22, 23, 25, 26}), it.hour);
        EXPECT_EQ(Bcd(raw, {30, 31, 32, 33, 35, 36, 37, 38, 40, 41}), it.yday);
        EXPECT_EQ(Bcd(raw, {50, 51, 52, 53, 55, 56, 57, 58}), it.year);
    }
    // A source one hour ahead of UTC: 22:59:58 UTC on 31 December is 23:59:58 in its code.
    vlksim::PinClock(Utc(2026, 12, 31, 22, 59, 58));
    IrigTime it{};
    ASSERT_EQ(vlk_get_irig_time(h, &it), VLK_SUCCESS);
    EXPECT_EQ(it.hour, 23);
    EXPECT_EQ(it.yday, 365);
    EXPECT_EQ(it.year, 26);
}

TEST_F(SimTest, CaptureEventsArriveAtTheirRate) {
    Load(R"({"boards": [{"kind": "longwave", "name": "VT-LW31", "serial": "031000002255",
                         "addFeatures": [14], "capture": {"rate": 2, "fifoSize": 8}}]})");
    const VlkHandle h = Open(kLongWave);
    CaptureEntries e{};
    ASSERT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
    EXPECT_EQ(e.used, 0u);
    // e.max reports the fifoSize from the scenario.
    EXPECT_EQ(e.max, 8u);
    // Edges come early in each half-second slot: 3.4 s hold six of them.
    vlksim::AdvanceClock(3400000);
    ASSERT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
    EXPECT_EQ(e.used, 6u);
    CaptureEvent ev{};
    ASSERT_EQ(vlk_get_ucap_event(h, &ev), VLK_SUCCESS);
    // The event is stamped no earlier than 10:34:00 UTC, the instant the fixture pins in SetUp.
    EXPECT_GE(ev.seconds, static_cast<uint32_t>(Utc(2026, 6, 15, 10, 34, 0) / 1000000));
    EXPECT_EQ(ev.status, 0);
    // Ten more seconds at two events per second would bring about twenty, more than the eight
    // slots.
    vlksim::AdvanceClock(10000000);  // more than the FIFO holds
    ASSERT_EQ(vlk_get_ucap_entries(h, &e), VLK_SUCCESS);
    EXPECT_EQ(e.used, 7u);  // one slot of the ring stays empty
    ASSERT_EQ(vlk_clr_ucap_buff(h), VLK_SUCCESS);
    // After clearing, reading an event reports VLK_ERR_NO_DATA.
    EXPECT_EQ(vlk_get_ucap_event(h, &ev), VLK_ERR_NO_DATA);
}

TEST_F(SimTest, DemoSetShowsEveryKindOfBoard) {
    vlksim::LoadDemoScenario();
    const auto names = FindNames();
    // The demo set has four present boards, found in the order GPS, long-wave, IRIG, UK long-wave.
    ASSERT_EQ(names.size(), 4u);
    std::vector<int> refTypes;
    uint32_t allFeatures = 0;
    for (const std::string& name : names) {
        const VlkHandle h = Open(name);
        DeviceInfo di{};
        ASSERT_EQ(vlk_get_device_info(h, &di), VLK_SUCCESS);
        refTypes.push_back(di.refType);
        // Features are OR-ed across all boards, so each page bit needs only one board that offers
        // it.
        allFeatures |= di.features;
        DriverInfo drv{};
        ASSERT_EQ(vlk_get_drvr_info(h, &drv), VLK_SUCCESS);
        EXPECT_NE(std::string(drv.name).find("simulated"), std::string::npos);
    }
    EXPECT_EQ(refTypes,
              (std::vector<int>{VLK_REF_GPS, VLK_REF_LONGWAVE, VLK_REF_IRIG, VLK_REF_LONGWAVE_UK}));
    const uint32_t pages = VLK_FEAT_SERIAL | VLK_FEAT_TZDL | VLK_FEAT_TZCODE |
                           VLK_FEAT_ANT_CABLE_LEN | VLK_FEAT_UCAP_FIFO | VLK_FEAT_IRIG_TX |
                           VLK_FEAT_SYNTH | VLK_FEAT_TIME_SCALE | VLK_FEAT_IRIG_CTRL |
                           VLK_FEAT_LAN | VLK_FEAT_PTP | VLK_FEAT_IRIG_TIME | VLK_FEAT_RAW_IRIG;
    EXPECT_EQ(allFeatures & pages, pages);
}

}  // namespace

namespace {

TEST_F(SimTest, ScenarioFixturesLoad) {
    const struct {
        const char* file;
        std::size_t boards;
        std::size_t present;
    } cases[] = {{"empty.json", 0, 0},
                 {"single_gps.json", 1, 1},
                 {"two_longwave.json", 2, 2},
                 {"faults.json", 4, 3},
                 {"irig_generator_only.json", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        ASSERT_TRUE(vlksim::LoadScenarioFile(
            std::string(VLKMON_TEST_DATA_DIR) + "/scenarios/" + c.file, &error))
            << error;
        // DeviceNames counts every board in the scenario, present or not; FindNames counts only
        // present ones. faults.json has four boards, one of them absent.
        EXPECT_EQ(vlksim::DeviceNames().size(), c.boards);
        EXPECT_EQ(FindNames().size(), c.present);
    }
}

TEST_F(SimTest, ScenarioOverridesShapeTheBoards) {
    std::string error;
    ASSERT_TRUE(vlksim::LoadScenarioFile(
        std::string(VLKMON_TEST_DATA_DIR) + "/scenarios/faults.json", &error))
        << error;
    // Long-wave receiver without reception: never synchronised, on its crystal,
    // level 0, no modulation.
    const VlkHandle lw = Open(kLongWave);
    DeviceTime t{};
    ASSERT_EQ(vlk_get_time(lw, &t), VLK_SUCCESS);
    EXPECT_TRUE(t.status & VLK_TM_FREE_RUNNING);
    EXPECT_LE(t.signal, 55 + 10);
    ASSERT_EQ(vlk_get_sync_time(lw, &t), VLK_SUCCESS);
    // A sync time with month 0 marks a board that was never synchronised.
    EXPECT_EQ(t.month, 0);
    // Second 17 at 50 ms would carry a pulse with reception; here there is none.
    EXPECT_FALSE(ModulationAt(lw, Utc(2026, 6, 15, 10, 34, 17, 50)));

    // IRIG receiver without input and with an unconfigured offset.
    const VlkHandle irig = Open("VT-IRG41_041000000312");
    IrigTime it{};
    ASSERT_EQ(vlk_get_irig_time(irig, &it), VLK_SUCCESS);
    // Without IRIG input the day of year reads 0.
    EXPECT_EQ(it.yday, 0);
    int16_t offs = 0;
    ASSERT_EQ(vlk_get_ref_offs(irig, &offs), VLK_SUCCESS);
    EXPECT_EQ(offs, VLK_REF_OFFS_NOT_SET);
    ASSERT_EQ(vlk_get_time(irig, &t), VLK_SUCCESS);
    EXPECT_TRUE(t.status & VLK_TM_INVALID);

    // GPS receiver in cold boot with the antenna disconnected.
    const VlkHandle gps = Open(kGps);
    GpsStatInfo gs{};
    ASSERT_EQ(vlk_get_gps_stat_info(gps, &gs), VLK_SUCCESS);
    EXPECT_EQ(gs.mode, VLK_GPS_MODE_COLD_BOOT);
    EXPECT_EQ(gs.svsInView, 0);
    AntennaInfo ant{};
    ASSERT_EQ(vlk_get_gps_ant_info(gps, &ant), VLK_SUCCESS);
    EXPECT_EQ(ant.state, VLK_ANT_DISCONNECTED);
    TzdlRecord tz{};
    ASSERT_EQ(vlk_get_gps_tzdl(gps, &tz), VLK_SUCCESS);
    // The first write returns -7 and the second succeeds, so the failure it meets lasts one call.
    EXPECT_EQ(vlk_set_gps_tzdl(gps, &tz), -7);
    EXPECT_EQ(vlk_set_gps_tzdl(gps, &tz), VLK_SUCCESS);
}

}  // namespace
