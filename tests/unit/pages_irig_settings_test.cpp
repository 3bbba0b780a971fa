// The decisions of the IRIG receiver and generator pages: offset text both
// ways, the code rules with the firmware exception, and the flags written.
#include <gtest/gtest.h>

#include <string>

#include "pages/irig_settings.h"

namespace {

// Checks the decision helpers of the IRIG receiver and generator settings pages: converting a UTC
// offset in minutes to and from its hh:mm text, which controls each signal code enables, and the
// flag words written back. The offset pair must round-trip exactly across the whole accepted range
// of ±750 minutes, so a change to one direction must keep the other in step. The receiver rule
// also depends on the user, the board type and its firmware number. Two board types keep the TFOM
// box locked below a given firmware.
TEST(IrigSettings, OffsetTextFromMinutes) {
    // Offsets beyond ±750 minutes, which is 12:30, show as xx:xx rather than as digits.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},
        {-300, "-05:00"},
        {330, "05:30"},
        {-210, "-03:30"},
        {750, "12:30"},
        {-750, "-12:30"},
        {751, "xx:xx"},
        {-751, "xx:xx"},
        {0x7FFF, "xx:xx"},
        {-32768, "xx:xx"},
        // Under an hour the hours carry no sign: the minus must still be shown,
        // or saving the page back would turn the offset positive.
        {-30, "-00:30"},
        {30, "00:30"},
    };
    for (const auto& [minutes, text] : cases) {
        EXPECT_EQ(irig::OffsetText(minutes), text) << minutes;
    }
}

TEST(IrigSettings, OffsetTextToMinutes) {
    // Hours may lack a leading zero or carry a plus sign, and the minutes part is optional and may
    // exceed 59, so "1:90" gives 60 + 90 = 150. "12:31" is read as 751 and left for OffsetInRange
    // to refuse.
    const std::pair<const char*, int> cases[] = {
        {"-5:00", -300},
        {"-05:00", -300},
        {"5:30", 330},
        {"+5:30", 330},
        {"12:31", 751},
        {"-12:30", -750},
        {"1", 60},
        {"5:", 300},
        {"0:45", 45},
        {"-0:30", -30},
        {"-00:30", -30},
        {"1:90", 150},
        // Not an offset: refused rather than read as 0 (UTC).
        {"xx:xx", irig::kOffsetUnreadable},
        {"", irig::kOffsetUnreadable},
        {":30", irig::kOffsetUnreadable},
        {"5:30:00", irig::kOffsetUnreadable},
        {"5-3", irig::kOffsetUnreadable},
        {"--5", irig::kOffsetUnreadable},
        {"5 :30", irig::kOffsetUnreadable},
        {"99999999999:00", irig::kOffsetUnreadable},
    };
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(irig::ParseOffsetText(text), minutes) << '"' << text << '"';
    }
    // Every offset shown reads back as itself.
    for (int m = -750; m <= 750; ++m) {
        ASSERT_EQ(irig::ParseOffsetText(irig::OffsetText(m)), m) << m;
    }
    EXPECT_FALSE(irig::OffsetInRange(irig::ParseOffsetText("12:31")));
    EXPECT_FALSE(irig::OffsetInRange(irig::kOffsetUnreadable));
}

TEST(IrigSettings, ReceiverCodeRule) {
    struct Case {
        const char* name;
        int code;
        bool outOfRange, root;
        unsigned type, firmware;
        std::uint16_t flags;
        irig::ReceiverControls want;  // offset enabled, TFOM shown, enabled, checked
    };
    // Fields are name, code, outOfRange, root, type, firmware, flags and the wanted controls.
    // Codes 6, 7, 12 and 13 show the TFOM box. A false root, type 12 below firmware 0x122, or type
    // 24 below 0x104 disables the box but leaves it checked. The offset is enabled for codes
    // without TFOM and for an IEEE1344 offset never set, but not for the read-only user.
    const Case cases[] = {
        {"IEEE1344 with configured offset",
         6,
         false,
         true,
         41,
         0x130,
         0,
         {false, true, true, false}},
        {"IEEE1344 shows flag bit 0", 6, false, true, 41, 0x130, 1, {false, true, true, true}},
        {"IEEE1344, offset never set", 6, true, true, 41, 0x130, 0, {true, true, true, false}},
        {"C37.118 DCLS", 13, false, true, 41, 0x130, 1, {false, true, true, true}},
        {"B122 has no TFOM", 0, false, true, 41, 0x130, 1, {true, false, false, false}},
        {"AFNOR has no TFOM", 4, false, true, 41, 0x130, 1, {true, false, false, false}},
        {"no code chosen", -1, false, true, 41, 0x130, 1, {true, false, false, false}},
        {"read-only user", 6, true, false, 41, 0x130, 1, {false, true, false, true}},
        {"type 12 before 1.22", 12, false, true, 12, 0x121, 0, {false, true, false, true}},
        {"type 12 from 1.22", 12, false, true, 12, 0x122, 0, {false, true, true, false}},
        {"type 24 before 1.04", 7, false, true, 24, 0x103, 0, {false, true, false, true}},
        {"type 24 from 1.04", 7, false, true, 24, 0x104, 0, {false, true, true, false}},
        {"type 12 old firmware, no TFOM code",
         0,
         false,
         true,
         12,
         0x100,
         0,
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const irig::ReceiverControls got =
            irig::ReceiverCodeRule(c.code, c.outOfRange, c.root, c.type, c.firmware, c.flags);
        EXPECT_EQ(got.offsetEnabled, c.want.offsetEnabled);
        EXPECT_EQ(got.tfomShown, c.want.tfomShown);
        if (c.want.tfomShown) {
            EXPECT_EQ(got.tfomEnabled, c.want.tfomEnabled);
            EXPECT_EQ(got.tfomChecked, c.want.tfomChecked);
        }
    }
}

TEST(IrigSettings, GeneratorCodeRuleAndFlags) {
    for (int code = 0; code < irig::kCodeCount; ++code) {
        SCOPED_TRACE(irig::kGeneratorCodeNames[code]);
        // Generator codes 5 and 13 carry TFOM, unlike the receiver's 6, 7, 12 and 13.
        const bool tfom = code == 5 || code == 13;
        const irig::GeneratorControls c = irig::GeneratorCodeRule(code, true, 0x1);
        EXPECT_EQ(c.tfomEnabled, tfom);
        EXPECT_EQ(c.tfomChecked, tfom);
        // Bit 0 only where the code sends the quality; bit 1 from the box; the rest kept.
        EXPECT_EQ(irig::GeneratorFlagsToWrite(code, true, true, 0x81), tfom ? 0x83 : 0x82);
        // With both choices off, bits 0 and 1 are cleared and the 0x80 bit passes through.
        EXPECT_EQ(irig::GeneratorFlagsToWrite(code, false, false, 0x83), 0x80);
    }
    // With the second argument false, even a TFOM code leaves the box disabled.
    EXPECT_FALSE(irig::GeneratorCodeRule(5, false, 1).tfomEnabled);
    EXPECT_EQ(std::string(irig::kGeneratorCodeNames[7]), "B222 DCLS");
}

TEST(IrigSettings, ReceiverFlags) {
    for (int code = 0; code < irig::kCodeCount; ++code) {
        SCOPED_TRACE(irig::kReceiverCodeNames[code]);
        const bool tfom = code == 6 || code == 7 || code == 12 || code == 13;
        EXPECT_EQ(irig::IsReceiverTfomCode(code), tfom);
        // Bit 0 is set only for a TFOM code with the box ticked and is cleared otherwise, while
        // 0x40 stays as read.
        EXPECT_EQ(irig::ReceiverFlagsToWrite(code, true, 0x40), tfom ? 0x41 : 0x40);
        EXPECT_EQ(irig::ReceiverFlagsToWrite(code, false, 0x41), 0x40);
    }
}

}  // namespace
