// The identity of a board: derived flags, device key, device table lookups,
// the version page rows and the error text.
#include <cstring>

#include <gtest/gtest.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/device_table.h"
#include "device/version_rows.h"
#include "lang/language.h"

namespace {

// A zeroed DeviceInfo with a fixed board name and serial; DeviceKey later joins them as
// "VT-TEST_0123456789".
DeviceInfo Info(std::uint16_t refType, std::uint32_t features = 0) {
    DeviceInfo info{};
    info.refType = refType;
    info.features = features;
    std::strcpy(info.boardName, "VT-TEST");
    std::strcpy(info.serialNumber, "0123456789");
    return info;
}

// Long-wave types report signal level and modulation, GPS sets only isGps, and IRIG has only a
// signal level. Types 0 and 5 get none of these. hasEpld comes only from the VLK_FEAT_EPLD feature
// bit, not from the reference type.
TEST(DeviceStateTest, DerivedFlagsByReferenceType) {
    struct Case {
        std::uint16_t refType;
        bool gps, signal, modulation;
    };
    const Case cases[] = {
        {VLK_REF_LONGWAVE, false, true, true},
        {VLK_REF_GPS, true, false, false},
        {VLK_REF_IRIG, false, true, false},
        {VLK_REF_LONGWAVE_UK, false, true, true},
        {VLK_REF_LONGWAVE_7, false, true, true},
        {0, false, false, false},
        {5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refType);
        DeviceState state;
        state.info = Info(c.refType);
        DeriveFlags(state);
        EXPECT_EQ(state.isGps, c.gps);
        EXPECT_EQ(state.hasSignalLevel, c.signal);
        EXPECT_EQ(state.hasModulation, c.modulation);
        EXPECT_FALSE(state.hasEpld);
    }
    DeviceState epld;
    epld.info = Info(VLK_REF_GPS, VLK_FEAT_EPLD);
    DeriveFlags(epld);
    EXPECT_TRUE(epld.hasEpld);
}

// Type 8 counts as old up to revision 0x101 and type 6 up to 0x41F. Type 7 at revision 0x001 is
// not old, so the cutoff depends on the type number.
TEST(DeviceStateTest, OldFirmwareRule) {
    struct Case {
        std::uint16_t type, revision;
        bool old;
    };
    const Case cases[] = {
        {8, 0x101, true}, {8, 0x102, false}, {6, 0x41F, true}, {6, 0x420, false}, {7, 0x001, false},
    };
    for (const Case& c : cases) {
        DeviceState state;
        state.info.typeNumber = c.type;
        state.info.firmwareRev = c.revision;
        DeriveFlags(state);
        EXPECT_EQ(state.oldFirmware, c.old) << c.type << " " << c.revision;
    }
}

// The key is the board name and serial joined by "_". Ten 'B's in the key show the board name
// field is ten bytes and is read only up to its size when no terminator is present.
TEST(DeviceStateTest, KeyAsicAndIrigOffset) {
    DeviceInfo info = Info(VLK_REF_GPS);
    EXPECT_EQ(DeviceKey(info), "VT-TEST_0123456789");
    // Texts filling their whole field have no terminator inside the record.
    std::memset(info.boardName, 'B', sizeof info.boardName);
    EXPECT_EQ(DeviceKey(info), "BBBBBBBBBB_0123456789");

    // Bit 0x0004 together with exactly one of 0x1000, 0x2000 or 0x4000 marks an ASIC board. Either
    // part alone fails, and 0x3004, with two of the high bits, fails too.
    for (std::uint16_t flags : {0x1004, 0x2004, 0x4004}) {
        info.busFlags = flags;
        EXPECT_TRUE(IsAsicBoard(info)) << flags;
    }
    for (std::uint16_t flags : {0x0000, 0x0004, 0x1000, 0x3004}) {
        info.busFlags = flags;
        EXPECT_FALSE(IsAsicBoard(info)) << flags;
    }
    // The IRIG offset must lie in -750..750, inclusive at both ends.
    for (std::int16_t offset : {-750, 0, 750})
        EXPECT_TRUE(IrigOffsetInRange(offset)) << offset;
    for (std::int16_t offset : {-751, 751, -32768, 32767})
        EXPECT_FALSE(IrigOffsetInRange(offset)) << offset;
}

// The table maps names to display texts in both directions, and unknown keys give "". ResolveName
// turns a known text into its name and returns any other string unchanged. BeginFill empties the
// table, and Add fails without growing Count once kMaxBoards entries exist; the loop starts at 1
// because one board was added first.
TEST(DeviceTableTest, LookupsAndCapacity) {
    DeviceTable table;
    table.BeginFill();
    EXPECT_TRUE(table.Add("VT-A_1", "VT-A (S/N 1), FW v1.00"));
    EXPECT_TRUE(table.Add("/dev/vlk1", "VT-B (S/N 2), FW v2.00"));
    EXPECT_EQ(table.NameForText("VT-B (S/N 2), FW v2.00"), "/dev/vlk1");
    EXPECT_EQ(table.TextForName("VT-A_1"), "VT-A (S/N 1), FW v1.00");
    EXPECT_EQ(table.NameForText("unknown"), "");
    EXPECT_EQ(table.TextForName("unknown"), "");
    EXPECT_EQ(table.ResolveName("VT-A (S/N 1), FW v1.00"), "VT-A_1");
    EXPECT_EQ(table.ResolveName("VT-C_3"), "VT-C_3");
    EXPECT_EQ(table.ResolveName("VT-B (S/N 2), FW v2.00"), "/dev/vlk1");
    EXPECT_EQ(table.ResolveName("/dev/vlk9"), "/dev/vlk9");

    // A new discovery forgets the boards of the last one.
    table.BeginFill();
    EXPECT_TRUE(table.Add("VT-C_3", "VT-C"));
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.NameForText("VT-B (S/N 2), FW v2.00"), "");

    for (int i = 1; i < DeviceTable::kMaxBoards; ++i)
        EXPECT_TRUE(table.Add("n", "t"));
    EXPECT_FALSE(table.Add("sixth", "sixth"));
    EXPECT_EQ(table.Count(), DeviceTable::kMaxBoards);
}

// The code is printed as uppercase hex of its 32-bit pattern, so -3 appears as 0xFFFFFFFD.
TEST(DeviceErrorsTest, ErrorText) {
    EXPECT_EQ(DeviceErrorText("getting", "receiver info", 0x1F),
              "Error getting receiver info, code:0x1F");
    EXPECT_EQ(DeviceErrorText("setting", "serial settings", -3),
              "Error setting serial settings, code:0xFFFFFFFD");
}

// Sets up a GPS board with the EPLD feature and a known driver, with US labels. The receiver
// strings start with spaces so the tests can check that rows trim them.
class VersionRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLanguageState(kLanguageCodeUs);
        in.device = Info(VLK_REF_GPS, VLK_FEAT_EPLD);
        std::strcpy(in.device.firmwareId, "GPS FW 1.2");
        in.device.deviceId = 0x2A;
        in.device.portAddress1 = 0xE0;
        in.device.irqNumber = 11;
        DriverInfo driver{};
        driver.version = 0x0305;
        std::strcpy(driver.name, "vlkdrv");
        in.driver = driver;
        std::strcpy(in.receiver.epldName, "  EPLD7");
        std::strcpy(in.receiver.firmwareVariant, " VAR_A");
    }
    VersionInputs in;
};

// Version 0x0305 reads "v3.05", device id 0x2A is padded to four hex digits ("002Ah") and port
// 0xE0 is right-aligned in three places (" E0h"). The IRQ is decimal, and the ASIC row (index 6)
// is hidden on a non-ASIC board.
TEST_F(VersionRowsTest, GpsBoardWithDriver) {
    const auto rows = VersionRows(in);
    const char* expected[kVersionRowCount] = {
        "vlkdrv", "v3.05",      "N/A",   "VT-TEST", "0123456789", "EPLD7",
        "N/A",    "GPS FW 1.2", "VAR_A", "002Ah",   " E0h",       "11",
    };
    for (int row = 0; row < kVersionRowCount; ++row)
        EXPECT_EQ(rows[row].value, expected[row]) << "row " << row + 1;
    EXPECT_EQ(rows[0].label, "Kernel driver name:");
    EXPECT_FALSE(rows[6].shown);  // not an ASIC board
    EXPECT_TRUE(rows[5].shown);
    EXPECT_TRUE(rows[8].shown);
}

// On ASIC boards the board row gains the ASIC version. Values up to 0xFF are a major number with
// minor 00, so 0x07 gives v7.00 and 0xFF gives vFF.00; larger values split into bytes, so 0x0102
// gives v1.02. IRQ 0xFFFF reads "N/A", a second port is appended after a comma, and asicFeatures 1
// versus 0 switches the timestamp row.
TEST_F(VersionRowsTest, AsicBoardWithoutInterruptAndTwoPorts) {
    in.device.busFlags = VLK_BUS_ASIC_2;
    in.device.irqNumber = 0xFFFF;
    in.device.portAddress2 = 0x1C0;
    in.asicFeatures = 1;
    const std::pair<std::uint32_t, const char*> versions[] = {{0x0102, "VT-TEST (PCI ASIC v1.02)"},
                                                              {0x07, "VT-TEST (PCI ASIC v7.00)"},
                                                              {0xFF, "VT-TEST (PCI ASIC vFF.00)"},
                                                              {0x100, "VT-TEST (PCI ASIC v1.00)"}};
    for (const auto& [version, id] : versions) {
        in.asicVersion = version;
        EXPECT_EQ(VersionRows(in)[3].value, id);
    }
    in.asicVersion.reset();
    const auto rows = VersionRows(in);
    EXPECT_EQ(rows[3].value, "VT-TEST");
    EXPECT_TRUE(rows[6].shown);
    EXPECT_EQ(rows[6].value, "Memory mapped timestamp");
    EXPECT_EQ(rows[10].value, " E0h, 1C0h");
    EXPECT_EQ(rows[11].value, "N/A");
    in.asicFeatures = 0;
    EXPECT_EQ(VersionRows(in)[6].value, "N/A");
}

// Without driver information, every listed row reads "N/A", including board name and serial, and
// the EPLD and variant rows are hidden.
TEST_F(VersionRowsTest, WithoutDriverInformation) {
    in.driver.reset();
    const auto rows = VersionRows(in);
    for (int row : {0, 1, 2, 3, 4, 7, 9, 10, 11})
        EXPECT_EQ(rows[row].value, "N/A") << "row " << row + 1;
    EXPECT_FALSE(rows[5].shown);
    EXPECT_FALSE(rows[8].shown);
}

// The variant row is hidden for "CC_STANDARD" and, like the EPLD row, whenever the EPLD feature
// bit is off. A control byte inside the serial turns that row into "N/A". The language is reset at
// the end because it is shared state that outlives this test.
TEST_F(VersionRowsTest, VariantAndTextChecks) {
    std::strcpy(in.receiver.firmwareVariant, "CC_STANDARD");
    EXPECT_FALSE(VersionRows(in)[8].shown);
    in.device.features = 0;
    std::strcpy(in.receiver.firmwareVariant, "X");
    EXPECT_FALSE(VersionRows(in)[5].shown);
    EXPECT_FALSE(VersionRows(in)[8].shown);
    in.device.serialNumber[3] = '\x07';
    EXPECT_EQ(VersionRows(in)[4].value, "N/A");

    SetLanguageState(kLanguageCodeGerman);
    const auto rows = VersionRows(in);
    EXPECT_EQ(rows[0].label, "Kerneltreiber-Name:");
    EXPECT_EQ(rows[10].label, "Portadr.:");
    EXPECT_EQ(rows[11].label, "IRQ:");
    SetLanguageState(kLanguageCodeUs);
}

// At most the given number of bytes is read, stopping at a NUL. Any other non-printable byte
// inside the limit, including one above 0x7F such as '\xE4', makes the whole text "N/A".
TEST(PrintableTest, StopsAtTheLimitOrTheTerminator) {
    EXPECT_EQ(PrintableOrNa("ABC\0\x01", 5), "ABC");
    EXPECT_EQ(PrintableOrNa("AB\x01", 2), "AB");
    EXPECT_EQ(PrintableOrNa("AB\x01", 3), "N/A");
    EXPECT_EQ(PrintableOrNa("A\xE4", 2), "N/A");
}

}  // namespace
