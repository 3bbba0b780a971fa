// The texts of the antenna and receiver diagnostics pages, from the records alone.
#include <gtest/gtest.h>

#include "lang/language.h"
#include "pages/gps_diag_texts.h"

namespace {

// Checks how the GPS diagnostics texts are built from antenna and receiver status records alone:
// antenna state, times and reconnect offset, cable length input, the buffered-parameter message,
// oscillator names, satellite counts and DAC deviations. A fixture restores US English after each
// case, and tests switch to German only to check translated strings. The At helper fills a
// DeviceDateTime so antenna records can carry real disconnect and reconnect times, while an
// all-zero record stands for a time never set.
DeviceDateTime At(int year, int month, int day, int hour, int minute, int second,
                  int fraction = 0) {
    DeviceDateTime d{};
    d.year = static_cast<std::int16_t>(year);
    d.month = static_cast<std::int8_t>(month);
    d.mday = static_cast<std::int8_t>(day);
    d.hour = static_cast<std::int8_t>(hour);
    d.minute = static_cast<std::int8_t>(minute);
    d.second = static_cast<std::int8_t>(second);
    d.fraction = fraction;
    return d;
}

class GpsDiagTexts : public ::testing::Test {
  protected:
    // Resetting to US English keeps a German switch inside one test from changing the English
    // texts expected by later tests.
    void TearDown() override { SetLanguageState(kLanguageCodeUs); }
};

TEST_F(GpsDiagTexts, AntennaStates) {
    SetLanguageState(kLanguageCodeUs);
    AntennaInfo info{};
    info.disconnTime = At(2009, 3, 14, 10, 20, 30);
    // The fraction counts units of 1e-7 s, so 5000000 is printed below as .5000000 with seven
    // digits.
    info.reconnTime = At(2009, 3, 14, 10, 25, 42, 5000000);
    // The offset uses the same 1e-7 s unit: 12345678 is shown as 1.2345678 sec.
    info.offsetAtReconnect = 12345678;

    // With a disconnect time on record, the connected state reads as reconnected and all three
    // time texts are filled; only the disconnected state is marked red.
    info.state = VLK_ANT_CONNECTED;
    AntennaTexts t = AntennaTextsOf(true, info);
    EXPECT_EQ(t.state, "Antenna reconnected");
    EXPECT_FALSE(t.red);
    EXPECT_EQ(t.disconnected, "2009-03-14 10:20:30.0000000");
    EXPECT_EQ(t.reconnected, "2009-03-14 10:25:42.5000000");
    EXPECT_EQ(t.offset, "1.2345678 sec");

    // While disconnected there is no reconnect yet, so the reconnect time and offset show N/A even
    // though the record still holds values for them.
    info.state = VLK_ANT_DISCONNECTED;
    t = AntennaTextsOf(true, info);
    EXPECT_EQ(t.state, "Antenna disconnected");
    EXPECT_TRUE(t.red);
    EXPECT_EQ(t.disconnected, "2009-03-14 10:20:30.0000000");
    EXPECT_EQ(t.reconnected, "N/A");
    EXPECT_EQ(t.offset, "N/A");

    // Connected and never disconnected: nothing to show beside the state.
    AntennaInfo fresh{};
    fresh.state = VLK_ANT_CONNECTED;
    // The nonzero offset shows that it is ignored when no disconnect time is recorded.
    fresh.offsetAtReconnect = 99;
    t = AntennaTextsOf(true, fresh);
    EXPECT_EQ(t.state, "Antenna connected");
    EXPECT_EQ(t.disconnected, "N/A");
    EXPECT_EQ(t.reconnected, "N/A");
    EXPECT_EQ(t.offset, "N/A");

    // An invalid state hides even the disconnect time still stored in info.
    info.state = VLK_ANT_INVALID;
    t = AntennaTextsOf(true, info);
    EXPECT_EQ(t.state, "Antenna information invalid");
    EXPECT_FALSE(t.red);
    EXPECT_EQ(t.disconnected, "N/A");

    // Each pair is the first argument of AntennaTextsOf and a state value: a false first argument,
    // or a state outside the known ones, turns every text into N/A.
    for (const auto& [ok, state] : {std::pair{false, 2}, std::pair{true, 3}, std::pair{true, -1}}) {
        info.state = static_cast<std::int16_t>(state);
        t = AntennaTextsOf(ok, info);
        EXPECT_EQ(t.state, "N/A") << state;
        EXPECT_EQ(t.disconnected, "N/A");
        EXPECT_EQ(t.offset, "N/A");
    }

    SetLanguageState(kLanguageCodeGerman);
    info.state = VLK_ANT_CONNECTED;
    EXPECT_EQ(AntennaTextsOf(true, info).state, "Antenne wieder angeschlossen");
    EXPECT_EQ(AntennaTextsOf(true, fresh).state, "Antenne angeschlossen");
    info.state = VLK_ANT_DISCONNECTED;
    EXPECT_EQ(AntennaTextsOf(true, info).state, "Antenne abgesteckt");
    info.state = VLK_ANT_INVALID;
    EXPECT_EQ(AntennaTextsOf(true, info).state, "Antenneninformation ungültig");
}

TEST_F(GpsDiagTexts, ReconnectOffsets) {
    // Each value is divided by 10^7 and printed with seven decimals and its sign; the last two
    // cases are the int32 limits, so -2147483648 must print as -214.7483648.
    const std::pair<std::int32_t, const char*> cases[] = {
        {12345678, "1.2345678 sec"},
        {0, "0.0000000 sec"},
        {-5, "-0.0000005 sec"},
        {-12345678, "-1.2345678 sec"},
        {10000000, "1.0000000 sec"},
        {2147483647, "214.7483647 sec"},
        {-2147483647 - 1, "-214.7483648 sec"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ReconnectOffsetText(value), text) << value;
}

TEST_F(GpsDiagTexts, CableLengthInput) {
    const std::pair<const char*, int> cases[] = {
        {"20", 20},    {" 150 ", 150}, {"0", 0},   {"65535", 65535}, {"00042", 42},
        {"65536", -1}, {"-1", -1},     {"", -1},   {"  ", -1},       {"12m", -1},
        {"1 2", -1},   {"0x10", -1},   {"+5", -1}, {"123456", -1},   {"4.5", -1},
    };
    for (const auto& [text, expected] : cases) {
        // metres starts at 7 so that a refused text can be seen to leave it untouched. Accepted
        // texts are plain decimal digits with optional surrounding spaces, from 0 to 65535.
        std::uint16_t metres = 7;
        EXPECT_EQ(ParseCableLength(text, metres), expected >= 0) << text;
        EXPECT_EQ(metres, expected >= 0 ? expected : 7) << text;
    }
}

TEST_F(GpsDiagTexts, BufferedVariablesFirstMissingItemWins) {
    SetLanguageState(kLanguageCodeUs);
    // The lowest set bit picks the message: 0x1F and 0x06 show the items for bits 0 and 1, and
    // 0x18 shows bit 3 before bit 4. 0x20 lies outside the known bits, so it still reads as all
    // valid.
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0x00, "All parameters valid"},
        {0x1F, "Configuration/health parameters not available"},
        {0x06, "Almanac not complete"},
        {0x04, "UTC correction parameters not available"},
        {0x18, "Ionospheric correction parameters not available"},
        {0x10, "Receiver Position not valid"},
        {0x20, "All parameters valid"},
    };
    for (const auto& [flags, text] : cases)
        EXPECT_EQ(BufferedVariablesText(flags), text) << flags;
    SetLanguageState(kLanguageCodeGerman);
    EXPECT_EQ(BufferedVariablesText(0x08), "Parameter zur Ionosphären-Korrektur nicht gültig");
    EXPECT_EQ(BufferedVariablesText(0), "Alle Parameter gültig");
}

TEST_F(GpsDiagTexts, OscillatorSatellitesAndDac) {
    // Types 1 to 9 have names and 0 is "[unknown]"; anything from 10 up yields N/A.
    const std::pair<int, const char*> oscillators[] = {
        {0, "[unknown]"}, {1, "TCXO LQ"}, {5, "OCXO HQ"}, {7, "RUBIDIUM"},
        {9, "OCXO DHQ"},  {10, "N/A"},    {12, "N/A"},    {255, "N/A"},
    };
    for (const auto& [type, text] : oscillators)
        EXPECT_EQ(OscillatorText(static_cast<std::uint8_t>(type)), text) << type;

    GpsStatInfo info{};
    info.goodSvs = 7;
    info.svsInView = 9;
    // DacText shows dacValue2 first and dacValue1 second, each minus 2048 with a sign: 2000 gives
    // -48 and 2100 gives +52.
    info.dacValue1 = 2100;
    info.dacValue2 = 2000;
    EXPECT_EQ(SatelliteCountText(info), "7/9 SVs");
    EXPECT_EQ(DacText(info), "-48/+52");
    info.dacValue1 = 2048;
    info.dacValue2 = 2048;
    EXPECT_EQ(DacText(info), "+0/+0");
    // At the int16 limits the differences leave the int16 range: 32767 - 2048 = +30719 and -32768
    // - 2048 = -34816.
    info.dacValue1 = -32768;
    info.dacValue2 = 32767;
    EXPECT_EQ(DacText(info), "+30719/-34816");
}

}  // namespace
