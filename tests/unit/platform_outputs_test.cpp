// The simulated boards' serial ports, pulse outputs, synthesizer and enable
// flags: what a scenario sets up, what a board refuses, and what the state
// file may bring back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform_test_support.h"

namespace {

using platformtest::SimTest;

const char* const kGps = "VT-GPS21_021100004711";

// Builds a one-board scenario for the GPS board opened as kGps; extra is spliced in as further
// keys of that board's object, and an empty extra leaves the board with only kind, name and
// serial.
std::string GpsBoard(const std::string& extra) {
    return R"({"boards": [{"kind": "gps", "name": "VT-GPS21", "serial": "021100004711")" +
           (extra.empty() ? "" : ", " + extra) + "}]}";
}

// Board keys shared by several tests. Port 0 lists explicit capabilities and port 1 only a baud
// rate, so a restricted port can be compared with one that gets the board's defaults. Output 1 is
// a timer output with one switching pair.
const char* const kOutputs = R"(
  "stringTypes": [
    {"name": "Standard", "modes": "all"},
    {"name": "NMEA RMC", "modes": ["per second"]},
    {"name": "Zeitstempel\u00e4", "modes": ["on request", "per minute"]}
  ],
  "serialPorts": [
    {"baud": 19200, "framing": "7E2", "string": "NMEA RMC", "mode": "per second",
     "bauds": [4800, 9600], "framings": ["8N1", "7E2"], "strings": ["Standard", "NMEA RMC"]},
    {"baud": 9600}
  ],
  "pulseOutputs": [
    {"mode": "pulse per second", "pulseLength": 25, "modes": ["Idle", "Pulse Per Second", "COM Time String"],
     "comPorts": ["COM2"], "inverted": true},
    {"mode": "Timer", "timers": [{"on": "07:30:00", "off": "18:00:05"}]}
  ],
  "enableFlags": {"serial": "always", "pulses": "after sync", "synth": "after sync"})";

class OutputsSimTest : public SimTest {
  protected:
    // Loads the scenario, opens the board and fills info_ and rx_, which the other helpers reuse,
    // so OpenGps must run first. Failures are only EXPECTed, so the returned handle may still be
    // invalid.
    VlkHandle OpenGps(const std::string& extra) {
        Load(GpsBoard(extra));
        const VlkHandle h = Open(kGps);
        EXPECT_NE(h, VLK_INVALID_HANDLE);
        EXPECT_EQ(vlk_get_device_info(h, &info_), VLK_SUCCESS);
        EXPECT_EQ(vlk_setup_receiver_info(h, &info_, &rx_), VLK_SUCCESS);
        return h;
    }
    PortConfigRecord Serial(VlkHandle h) {
        PortConfigRecord cfg{};
        EXPECT_EQ(vlk_get_serial_settings(h, &info_, &cfg, &rx_), VLK_SUCCESS);
        return cfg;
    }
    PoutInfoList Pouts(VlkHandle h) {
        PoutInfoList list{};
        EXPECT_EQ(vlk_get_gps_all_pout_info(h, &list, &rx_), VLK_SUCCESS);
        return list;
    }
    // Reads the whole record, replaces one port's entry and writes it back with that port index,
    // so the other ports go back unchanged; the library's result code is returned.
    int SavePort(VlkHandle h, int port, const SerialPortEntry& entry) {
        PortConfigRecord cfg = Serial(h);
        cfg.ports[port] = entry;
        return vlk_save_serial_settings(h, &info_, &cfg, port);
    }

    DeviceInfo info_{};
    ReceiverInfo rx_{};
};

TEST_F(OutputsSimTest, ScenarioKeysSetUpPortsStringTypesOutputsAndFlags) {
    const VlkHandle h = OpenGps(kOutputs);
    // The counts follow the array lengths in kOutputs: two serial ports, three string types and
    // two pulse outputs.
    EXPECT_EQ(rx_.numComPorts, 2);
    EXPECT_EQ(rx_.numStringTypes, 3);
    EXPECT_EQ(rx_.numPulseOutputs, 2);

    const PortConfigRecord cfg = Serial(h);
    const SerialPortEntry& p0 = cfg.ports[0];
    EXPECT_EQ(p0.baudRate, 19200);
    EXPECT_STREQ(p0.framing, "7E2");
    // "NMEA RMC" is entry 1 of stringTypes, so the name resolves to that index.
    EXPECT_EQ(p0.stringType, 1);
    EXPECT_EQ(p0.mode, VLK_STR_MODE_PER_SECOND);
    // Capabilities are bit masks: bauds 4800 and 9600 give bits 4 and 5 (0x30), framings 8N1 and
    // 7E2 give bits 2 and 3, and strings Standard and NMEA RMC are type indexes 0 and 1 (0x3).
    EXPECT_EQ(p0.supportedBaudRates, 0x30u);
    EXPECT_EQ(p0.supportedFramings, (1u << 3) | (1u << 2));
    EXPECT_EQ(p0.supportedStrTypes, 0x3u);
    // A port without capability keys supports everything the board has.
    EXPECT_EQ(cfg.ports[1].supportedBaudRates, 0xFFu);
    // 0x7 covers all three string types of this scenario.
    EXPECT_EQ(cfg.ports[1].supportedStrTypes, 0x7u);
    EXPECT_EQ(cfg.ports[2].supportedBaudRates, 0u);  // no third port
    EXPECT_STREQ(cfg.stringTypes[1].name, "NMEA RMC");
    // "per second" alone gives 0x2, while "on request" with "per minute" gives bits 0 and 2 (0x5).
    EXPECT_EQ(cfg.stringTypes[1].supportedModes, 0x2u);
    EXPECT_EQ(cfg.stringTypes[2].supportedModes, 0x5u);
    EXPECT_STREQ(cfg.stringTypes[2].name, "Zeitstempel\xe4") << "names are ISO 8859-1 on the board";
    // Entries above the string-type count stay zeroed, so the name is empty.
    EXPECT_EQ(cfg.stringTypes[3].name[0], '\0');

    const PoutInfoList pouts = Pouts(h);
    // "pulse per second" in lower case still resolves to mode 4, the same bit that "Pulse Per
    // Second" sets in supportedModes.
    EXPECT_EQ(pouts.outputs[0].settings.mode, 4);
    EXPECT_EQ(pouts.outputs[0].settings.pulseLength, 25);
    EXPECT_EQ(pouts.outputs[0].settings.flags & VLK_POUT_FLAG_INVERTED, VLK_POUT_FLAG_INVERTED);
    // The three offered modes set bits 0, 4 and 12, and "COM2" sets bit 1 of supportedSerialPorts.
    EXPECT_EQ(pouts.outputs[0].supportedModes, (1u << 0) | (1u << 4) | (1u << 12));
    EXPECT_EQ(pouts.outputs[0].supportedSerialPorts, 0x2);
    // "Timer" is mode 1, and the "on"/"off" texts are split into hour, minute and second.
    EXPECT_EQ(pouts.outputs[1].settings.mode, 1);
    EXPECT_EQ(pouts.outputs[1].settings.timers[0].on.hour, 7);
    EXPECT_EQ(pouts.outputs[1].settings.timers[0].on.minute, 30);
    EXPECT_EQ(pouts.outputs[1].settings.timers[0].off.second, 5);

    EnableFlags flags{};
    ASSERT_EQ(vlk_get_gps_enable_flags(h, &flags), VLK_SUCCESS);
    // "always" reads back as 3 and "after sync" as 0.
    EXPECT_EQ(flags.serial, 3);
    EXPECT_EQ(flags.pulses, 0);
    EXPECT_EQ(flags.synth, 0);
}

TEST_F(OutputsSimTest, CountsAndEntriesAgree) {
    // More ports, string types and outputs than the kind has: the new ones are usable.
    OpenGps(R"("receiver": {"comPorts": 4, "stringTypes": 6, "pulseOutputs": 5})");
    // Opens a further handle on the same board; the helpers still use the info_ and rx_ that
    // OpenGps filled.
    const VlkHandle h = Open(kGps);
    const PortConfigRecord cfg = Serial(h);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NE(cfg.ports[p].baudRate, 0);
        EXPECT_NE(cfg.ports[p].supportedBaudRates, 0u);
        EXPECT_NE(cfg.ports[p].supportedFramings, 0u);
        EXPECT_NE(cfg.ports[p].supportedStrTypes, 0u);
    }
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        EXPECT_NE(cfg.stringTypes[t].name[0], '\0');
        EXPECT_NE(cfg.stringTypes[t].supportedModes, 0u);
    }
    const PoutInfoList pouts = Pouts(h);
    for (int o = 0; o < 5; ++o)
        EXPECT_NE(pouts.outputs[o].supportedModes, 0u) << o;

    // Fewer: nothing is left above the counts.
    OpenGps(R"("receiver": {"comPorts": 1, "stringTypes": 1, "pulseOutputs": 0})");
    const PortConfigRecord fewer = Serial(Open(kGps));
    EXPECT_EQ(fewer.ports[1].supportedBaudRates, 0u);
    EXPECT_EQ(fewer.stringTypes[1].name[0], '\0');
    // With one string type left, any bit above bit 0 in a port's string mask would name a type
    // that no longer exists.
    EXPECT_EQ(fewer.ports[0].supportedStrTypes & ~1u, 0u) << "only string type 0 is left";
}

TEST_F(OutputsSimTest, BadKeysAreRefusedWithAReason) {
    // Each case pairs one invalid key with a fragment that the error text must contain, mostly the
    // JSON path of the offending value; five serial ports exceed the limit of four.
    const struct {
        const char* extra;
        const char* says;
    } cases[] = {
        {R"("serialPorts": [{"bauds": [4800, 1234]}])", "serialPorts[0].bauds"},
        {R"("serialPorts": [{"string": "Morse"}])", "serialPorts[0].string"},
        {R"("serialPorts": [{"mode": "hourly"}])", "serialPorts[0].mode"},
        {R"("serialPorts": [{}, {}, {}, {}, {}])", "at most 4"},
        {R"("stringTypes": [{"modes": ["sometimes"]}])", "stringTypes[0].modes"},
        {R"("pulseOutputs": [{"mode": "Blink"}])", "pulseOutputs[0].mode"},
        {R"("pulseOutputs": [{"comPorts": ["COM9"]}])", "pulseOutputs[0].comPorts"},
        {R"("pulseOutputs": [{"timers": [{"on": "25:00:00"}]}])", "pulseOutputs[0].timers"},
        {R"("enableFlags": {"serial": 3})", "enableFlags.serial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        std::string error;
        // The scenario loader is called directly so that its false result and message can be
        // checked.
        EXPECT_FALSE(vlksim::LoadScenarioJson(GpsBoard(c.extra), &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(OutputsSimTest, SerialSettingsOutsideThePortsCapabilitiesAreRefused) {
    const VlkHandle h = OpenGps(kOutputs);
    // Every field is moved to a value inside port 0's lists: 4800 is in bauds, 8N1 in framings,
    // and type 0 ("Standard", modes "all") allows per minute.
    SerialPortEntry good = Serial(h).ports[0];
    good.baudRate = 4800;
    std::strcpy(good.framing, "8N1");
    good.stringType = 0;
    good.mode = VLK_STR_MODE_PER_MINUTE;

    // Each case spoils exactly one field of good, so a refusal can only come from that field's
    // check.
    const struct {
        const char* what;
        void (*change)(SerialPortEntry&);
    } cases[] = {
        {"baud not supported", [](SerialPortEntry& e) { e.baudRate = 19200; }},
        {"baud not in the table", [](SerialPortEntry& e) { e.baudRate = 1234; }},
        {"framing not supported", [](SerialPortEntry& e) { std::strcpy(e.framing, "8E1"); }},
        {"framing not in the table", [](SerialPortEntry& e) { std::strcpy(e.framing, "9X9"); }},
        {"string type not supported", [](SerialPortEntry& e) { e.stringType = 2; }},
        {"string type beyond the count", [](SerialPortEntry& e) { e.stringType = 7; }},
        {"mode not allowed with the string type",
         [](SerialPortEntry& e) {
             // Type 1 is allowed on port 0 but offers only "per second", so only the combination
             // fails.
             e.stringType = 1;
             e.mode = VLK_STR_MODE_PER_MINUTE;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SerialPortEntry bad = good;
        c.change(bad);
        // A refused save must leave the stored entry untouched; 19200 is still the baud the
        // scenario gave.
        EXPECT_EQ(SavePort(h, 0, bad), VLK_ERR_INVALID_PARAM);
        EXPECT_EQ(Serial(h).ports[0].baudRate, 19200) << "the stored setting stays";
    }
    // The valid entry is accepted after all refusals, showing the checks refuse only what breaks
    // the capabilities.
    ASSERT_EQ(SavePort(h, 0, good), VLK_SUCCESS);
    const SerialPortEntry stored = Serial(h).ports[0];
    EXPECT_EQ(stored.baudRate, 4800);
    EXPECT_STREQ(stored.framing, "8N1");
    EXPECT_EQ(stored.mode, VLK_STR_MODE_PER_MINUTE);
}

TEST_F(OutputsSimTest, PulseAndSynthSettingsOutsideTheBoardsRangeAreRefused) {
    const VlkHandle h = OpenGps(kOutputs);
    // Output 0's settings are the base for every case, including the one on output 1.
    const PoutSettings stored = Pouts(h).outputs[0].settings;
    const struct {
        const char* what;
        int output;
        void (*change)(PoutSettings&);
        int rc;
    } pouts[] = {
        {"mode not offered", 0, [](PoutSettings& s) { s.mode = 3; }, VLK_ERR_INVALID_PARAM},
        {"port not duplicable", 0,
         [](PoutSettings& s) {
             // Mode 12 is offered (bit 12); with output 0's supportedSerialPorts at 0x2, the value
             // 0 is refused here and 1 is accepted in the next case.
             s.mode = 12;
             s.pulseLength = 0;
         },
         VLK_ERR_INVALID_PARAM},
        {"duplicable port", 0,
         [](PoutSettings& s) {
             s.mode = 12;
             s.pulseLength = 1;
         },
         VLK_SUCCESS},
        {"switching time past midnight", 1,
         [](PoutSettings& s) {
             s.mode = 1;
             // Hour 24 is refused even in a timer entry the scenario never filled.
             s.timers[2].off.hour = 24;
         },
         VLK_ERR_INVALID_PARAM},
        {"output beyond the count", 2, [](PoutSettings&) {}, VLK_ERR_INVALID_PARAM},
    };
    for (const auto& c : pouts) {
        SCOPED_TRACE(c.what);
        PoutSettingsIdx rec{};
        // Index 2 is one past the last of the two outputs.
        rec.index = static_cast<std::uint16_t>(c.output);
        rec.settings = stored;
        c.change(rec.settings);
        // Cases run in order on one board, so the accepted mode-12 change stays stored for the
        // cases after it.
        EXPECT_EQ(vlk_set_gps_pout_settings_idx(h, &rec), c.rc);
    }

    // Each record is frequency, range and phase; the cases sit just inside and just outside the
    // limits: range 6, frequency 10000 at range 1 and phase 3600 are refused while phase -3599 is
    // taken.
    const struct {
        SynthRecord rec;
        int rc;
    } synths[] = {
        {{999, 5, 0}, VLK_SUCCESS},             // 9.99 MHz
        {{1000, 5, 0}, VLK_ERR_INVALID_PARAM},  // 10 MHz
        {{1234, 6, 0}, VLK_ERR_INVALID_PARAM},
        {{10000, 1, 0}, VLK_ERR_INVALID_PARAM},
        {{1234, 1, -3599}, VLK_SUCCESS},
        {{1234, 1, 3600}, VLK_ERR_INVALID_PARAM},
    };
    for (const auto& c : synths) {
        SCOPED_TRACE(testing::Message() << c.rec.freq << " " << c.rec.range << " " << c.rec.phase);
        // A refusal leaves the synth unchanged, so the read afterwards sees the last accepted
        // record.
        EXPECT_EQ(vlk_set_synth(h, &c.rec), c.rc);
    }
    SynthRecord now{};
    ASSERT_EQ(vlk_get_synth(h, &now), VLK_SUCCESS);
    EXPECT_EQ(now.phase, -3599) << "the last accepted record";
}

TEST_F(OutputsSimTest, SynthStateFollowsFrequencyFlagAndSynchronisation) {
    // freq 0 gives off; a synchronised board with freq 1000 is in sync, and range 4 instead of 2
    // sets the phase-ignored flag; with status 0 the enable flag and the sync history decide
    // between disabled, free running and drifting.
    const struct {
        const char* extra;
        int state;
        bool phaseIgnored;
    } cases[] = {
        {R"("synth": {"freq": 0})", VLK_SYNTH_STATE_OFF, false},
        {R"("synth": {"freq": 1000, "range": 2})", VLK_SYNTH_STATE_SYNC, false},
        {R"("synth": {"freq": 1000, "range": 4})", VLK_SYNTH_STATE_SYNC, true},
        {R"("status": 0, "enableFlags": {"synth": "after sync"})", VLK_SYNTH_STATE_DISABLED, false},
        {R"("status": 0, "neverSynced": true, "enableFlags": {"synth": "always"})",
         VLK_SYNTH_STATE_FREE_RUNNING, false},
        {R"("status": 0, "lastSyncAgeSec": 600, "enableFlags": {"synth": "always"}, "synth": {"freq": 5000, "range": 4})",
         VLK_SYNTH_STATE_DRIFTING, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        const VlkHandle h = OpenGps(c.extra);
        SynthState state{};
        ASSERT_EQ(vlk_get_synth_state(h, &state), VLK_SUCCESS);
        EXPECT_EQ(state.state, c.state);
        EXPECT_EQ((state.flags & VLK_SYNTH_FLAG_PHASE_IGNORED) != 0, c.phaseIgnored);
    }

    // Writing the enable flag reaches the state at once.
    const VlkHandle h = OpenGps(R"("status": 0, "enableFlags": {"synth": "after sync"})");
    // Writing this record replaces the scenario's after-sync setting; the unsynchronised synth,
    // disabled in the matching case above, must report drifting without the board being reopened.
    const EnableFlags always{0, 0, 7, 1};
    ASSERT_EQ(vlk_set_gps_enable_flags(h, &always), VLK_SUCCESS);
    SynthState state{};
    ASSERT_EQ(vlk_get_synth_state(h, &state), VLK_SUCCESS);
    EXPECT_EQ(state.state, VLK_SYNTH_STATE_DRIFTING);
}

TEST_F(OutputsSimTest, SavedSettingsNeverBringBackCapabilities) {
    // The state file is set before the first open so that the saves below are persisted and read
    // back after Restart.
    vlksim::SetStateFile(TempPath("state.json"));
    VlkHandle h = OpenGps(kOutputs);
    SerialPortEntry entry = Serial(h).ports[0];
    entry.baudRate = 4800;
    entry.stringType = 0;
    // Auto is allowed because type 0 offers all modes in kOutputs.
    entry.mode = VLK_STR_MODE_AUTO;
    ASSERT_EQ(SavePort(h, 0, entry), VLK_SUCCESS);
    PoutSettingsIdx pout{};
    pout.index = 0;
    pout.settings = Pouts(h).outputs[0].settings;
    pout.settings.pulseLength = 30;
    ASSERT_EQ(vlk_set_gps_pout_settings_idx(h, &pout), VLK_SUCCESS);

    // The board's firmware changes: other baud rates, string names and modes.
    const std::string changed = R"(
  "stringTypes": [
    {"name": "Standard v2", "modes": ["automatically"]},
    {"name": "NMEA RMC", "modes": ["per second"]}
  ],
  "serialPorts": [
    {"bauds": [9600, 38400], "strings": ["Standard v2"]},
    {}
  ],
  "pulseOutputs": [{"modes": ["Pulse Per Second", "DCF77 Marks"]}, {}])";
    // After the restart the changed scenario supplies the capabilities and the state file the
    // saved settings.
    vlksim::Restart();
    h = OpenGps(changed);
    const PortConfigRecord cfg = Serial(h);
    // A setting the board no longer supports stays what was saved; the
    // monitor shows the first supported rate for it.
    EXPECT_EQ(cfg.ports[0].baudRate, 4800) << "the setting comes from the state file";
    EXPECT_EQ(cfg.ports[0].mode, VLK_STR_MODE_AUTO);
    // 9600 and 38400 are bits 5 and 7; 4800 (bit 4) is no longer among them, yet the saved rate
    // was kept.
    EXPECT_EQ(cfg.ports[0].supportedBaudRates, (1u << 5) | (1u << 7))
        << "capabilities from the scenario";
    EXPECT_STREQ(cfg.stringTypes[0].name, "Standard v2");
    EXPECT_EQ(cfg.stringTypes[0].supportedModes, 1u << VLK_STR_MODE_AUTO);
    const PoutInfoList pouts = Pouts(h);
    EXPECT_EQ(pouts.outputs[0].settings.pulseLength, 30);
    // "Pulse Per Second" keeps bit 4 and "DCF77 Marks" takes bit 7, while the saved pulse length
    // 30 survives.
    EXPECT_EQ(pouts.outputs[0].supportedModes, (1u << 4) | (1u << 7));
}

}  // namespace
