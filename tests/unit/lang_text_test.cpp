/*
 * Tests the text conversions in ui/text.h. Tr chooses the English or German text by the current
 * language, and FromDevice reads device bytes as Latin-1 up to a NUL or a length. ToDeviceAscii
 * turns text meant for the board into ASCII with '_' for each other character.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "lang/language.h"
#include "ui/text.h"

namespace {

class TextTest : public ::testing::Test {
  protected:
    // The language is process-wide, so it goes back to US after each test.
    void TearDown() override { SetLanguageState(kLanguageCodeUs); }
};

TEST_F(TextTest, TrFollowsTheLanguage) {
    SetLanguageState(49);
    EXPECT_EQ(Tr("Antenna", "Antenne"), wxString("Antenne"));
    // With one text, Tr returns it whatever the language.
    EXPECT_EQ(Tr("COM Port"), wxString("COM Port"));
    // The German literal is UTF-8 in the source and must come out as a proper ä.
    EXPECT_EQ(Tr("Field strength", "Feldstärke"), wxString(L"Feldst\u00e4rke"));
    SetLanguageState(44);
    EXPECT_EQ(Tr("Antenna", "Antenne"), wxString("Antenna"));
    // A null pointer gives an empty string.
    EXPECT_EQ(FromUtf8(nullptr), wxString());
}

TEST_F(TextTest, DeviceTextsAreLatin1Bytes) {
    const char bytes[] = {'M', static_cast<char>(0xFC), 'n', 'c', 'h', 'e', 'n', '\0', 'x'};
    // Byte 0xFC reads as ü in Latin-1, and the NUL ends the text before the trailing 'x'.
    EXPECT_EQ(FromDevice(bytes, sizeof bytes), wxString(L"M\u00fcnchen"));  // stops at NUL
    EXPECT_EQ(FromDevice(bytes, 3), wxString(L"M\u00fcn"));                 // stops at max
    EXPECT_EQ(FromDevice(bytes, 0), wxString());
    const char high[] = {static_cast<char>(0xA0), static_cast<char>(0xFF)};
    // High bytes map straight to the code points of the same value.
    EXPECT_EQ(FromDevice(high, 2), wxString(L"\u00a0\u00ff"));
}

TEST_F(TextTest, TextsForTheBoardAreAscii) {
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"Berlin", "Berlin"},
        {L"M\u00fcnchen", "M_nchen"},
        {L"\u00c4\u00d6\u00dc \u20ac 1", "___ _ 1"},
        {L"\u007f\u0080", "\x7f_"},
        {L"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ToDeviceAscii(wxString(text)), expected) << expected;
    }
}

}  // namespace
