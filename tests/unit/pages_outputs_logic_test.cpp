// The output pages' rules without a display: synthesizer digits, ranges,
// validity and states; pulse output times and numbers; serial tables; the
// enable flags written for a page's choices.
#include <gtest/gtest.h>

#include "pages/enable_flags.h"
#include "pages/pulse_logic.h"
#include "pages/serial_logic.h"
#include "pages/synth_logic.h"

namespace {

// Checks the logic behind the synthesizer, pulse output, serial and enable pages with no display
// involved. The synthesizer part splits frequencies into four digits and maps range numbers to a
// unit and decimal count. It also flags values out of range, builds the record to write and maps
// board states to texts and colours. The pulse part formats and parses switching times in place,
// checks cycle times against the day and reads numbers. The serial part looks up baud and framing
// tables, and the last test fixes the enable values written for each page's choices.
TEST(SynthLogic, DigitsRoundTripWithLeadingZeros) {
    EXPECT_EQ(synth::Digits(1234), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(synth::Digits(90), (std::array<int, 4>{0, 0, 9, 0}));
    // A negative value yields the digits of its magnitude.
    EXPECT_EQ(synth::Digits(-900), (std::array<int, 4>{0, 9, 0, 0}));
    EXPECT_EQ(synth::ValueOf({3, 6, 0, 1}), 3601);
}

TEST(SynthLogic, RangeTableAndValidity) {
    const struct {
        int range;
        const char* unit;
        int decimals;
    } ranges[] = {{0, "Hz", 1},  {1, "kHz", 3}, {2, "kHz", 2}, {3, "kHz", 1},
                  {4, "MHz", 3}, {5, "MHz", 2}, {6, "Hz", 1},  {-1, "Hz", 1}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.range);
        EXPECT_STREQ(synth::ViewOfRange(r.range).unit, r.unit);
        EXPECT_EQ(synth::ViewOfRange(r.range).decimals, r.decimals);
    }
    // Among these cases only range 5 limits the frequency, refusing 1000 and up. Phases above 3600
    // are too large.
    EXPECT_TRUE(synth::FrequencyTooHigh(1000, 5));
    EXPECT_FALSE(synth::FrequencyTooHigh(999, 5));
    EXPECT_FALSE(synth::FrequencyTooHigh(1000, 4));
    EXPECT_FALSE(synth::PhaseTooLarge(3600));
    EXPECT_TRUE(synth::PhaseTooLarge(3601));
}

TEST(SynthLogic, RecordWrittenFromTheControls) {
    const struct {
        int freq, range, phase;
        bool negative;
        SynthRecord expected;
    } cases[] = {
        {1234, 1, 900, true, {1234, 1, -900}},
        {1234, 1, 3600, false, {1234, 1, 0}},
        {1234, 1, 3601, false, {1234, 1, 1}},
        {9999, 5, 3601, true, {9999, 5, -1}},
    };
    for (const auto& c : cases) {
        const SynthRecord r = synth::RecordToWrite(c.freq, c.range, c.phase, c.negative);
        EXPECT_EQ(r.freq, c.expected.freq);
        EXPECT_EQ(r.range, c.expected.range);
        EXPECT_EQ(r.phase, c.expected.phase) << c.phase;
    }
}

TEST(SynthLogic, StateTexts) {
    const struct {
        SynthState state;
        bool known;
        const char* english;
        const char* german;
        synth::StateView::Colour colour;
    } cases[] = {
        {{0, 1}, true, "disabled", "deaktiviert", synth::StateView::Grey},
        {{1, 1}, true, "off", "ausgeschaltet", synth::StateView::Red},
        {{2, 0}, true, "free running", "freilaufend", synth::StateView::Blue},
        {{3, 1}, true, "drifting (phase ign.)", "drifting (Phase ign.)", synth::StateView::Cyan},
        {{4, 1},
         true,
         "synchronized (phase ign.)",
         "synchron (Phase ign.)",
         synth::StateView::Green},
        {{5, 0}, false, "", "", synth::StateView::Grey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state.state));
        synth::StateView view;
        ASSERT_EQ(synth::ViewOfState(c.state, view), c.known);
        if (!c.known)
            continue;
        EXPECT_EQ(view.english, c.english);
        EXPECT_EQ(view.german, c.german);
        EXPECT_EQ(view.colour, c.colour);
    }
}

TEST(PulseLogic, SwitchingTimesKeepWhatIsNotTyped) {
    PoutSwitchTime t{};
    t.reserved0[1] = 0x55;
    t.hour = 1;
    t.minute = 2;
    t.second = 3;
    t.reserved7 = 9;
    EXPECT_EQ(pulse::FormatTime(t), "01:02:03");
    // Parsing "7:30" overwrites only hour and minute. It also zeroes reserved7 but leaves
    // reserved0 as read.
    pulse::ParseTime("7:30", t);
    EXPECT_EQ(t.hour, 7);
    EXPECT_EQ(t.minute, 30);
    EXPECT_EQ(t.second, 3) << "the second was not typed";
    EXPECT_EQ(t.reserved7, 0);
    EXPECT_EQ(t.reserved0[1], 0x55) << "bytes the page does not use go back as read";
    // Text that cannot be read changes nothing.
    pulse::ParseTime("x", t);
    EXPECT_EQ(pulse::FormatTime(t), "07:30:03");
    pulse::ParseTime("23:59:58", t);
    EXPECT_EQ(pulse::FormatTime(t), "23:59:58");
}

TEST(PulseLogic, CycleTimeMustDivideTheDay) {
    const struct {
        const char* text;
        bool red;
    } cases[] = {
        {"00:00:07", true},  {"00:01:00", false}, {"00:00:00", false}, {"24:00:00", false},
        {"00:00:5", false},  // six characters: not checked
        {"01:00:00", false}, {"05:00:00", true},  {"00:00:45", false}, {"00:00:49", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pulse::CycleTimeInvalid(c.text), c.red) << c.text;
}

TEST(PulseLogic, NumbersAndModeFields) {
    EXPECT_EQ(pulse::ParseNumber("20"), 20);
    EXPECT_EQ(pulse::ParseNumber("abc"), 0);
    // Only the nine characters "000000020" are read, giving 20, and 65537 keeps its low 16 bits,
    // which is 1.
    EXPECT_EQ(pulse::ParseNumber("0000000205"), 20) << "only the first nine characters count";
    EXPECT_EQ(pulse::ParseNumber("65537"), 1) << "stored in 16 bits";

    EXPECT_TRUE(pulse::FieldsOf(1).timerTable);
    EXPECT_STREQ(pulse::FieldsOf(3).timeLabelEn, "Cycle time:");
    EXPECT_STREQ(pulse::FieldsOf(2).valueLabelDe, "Impulslänge:");
    EXPECT_STREQ(pulse::FieldsOf(7).valueUnit, "[min]");
    EXPECT_TRUE(pulse::FieldsOf(12).comPort);
    // These modes have no extra fields at all.
    for (int m : {0, 8, 9, 10, 11, 13, 14}) {
        const pulse::ModeFields f = pulse::FieldsOf(m);
        EXPECT_FALSE(f.timerTable || f.comPort || f.timeLabelEn || f.valueLabelEn) << m;
    }
}

TEST(SerialLogic, TableLookups) {
    EXPECT_EQ(serial::BaudIndex(19200), 6);
    EXPECT_EQ(serial::BaudIndex(1234), -1);
    EXPECT_EQ(serial::FramingIndex("8N1"), 3);
    // Framing names are matched case-sensitively.
    EXPECT_EQ(serial::FramingIndex("8n1"), -1);
    const char full[4] = {'7', 'O', '2', 'X'};  // not terminated inside the field
    EXPECT_EQ(serial::FramingIndex(full), -1);
    EXPECT_STREQ(serial::ModeName(4, true), "sekündlich nach Anfrage");
}

TEST(EnableFlagsLogic, WrittenValues) {
    // The read values are serial 0, pulses 5, freq 0 and synth 2. Always writes 3 for serial and
    // pulses and 1 for synth, AfterSync writes 0, and freq is written as 7 in every case here.
    // NotShown re-encodes the read value the same way, so pulses 5 becomes 3, synth 2 becomes 1
    // and serial 0 stays 0.
    const EnableFlags read{0, 5, 0, 2};
    const struct {
        EnableChoice serial, pulses, synth;
        EnableFlags expected;
    } cases[] = {
        {EnableChoice::Always, EnableChoice::AfterSync, EnableChoice::Always, {3, 0, 7, 1}},
        {EnableChoice::AfterSync, EnableChoice::Always, EnableChoice::AfterSync, {0, 3, 7, 0}},
        // Choices of other pages go back as the board said, in the written values.
        {EnableChoice::Always, EnableChoice::NotShown, EnableChoice::NotShown, {3, 3, 7, 1}},
        {EnableChoice::NotShown, EnableChoice::NotShown, EnableChoice::AfterSync, {0, 3, 7, 0}},
    };
    for (const auto& c : cases) {
        const EnableFlags f = EnableFlagsToWrite(read, c.serial, c.pulses, c.synth);
        EXPECT_EQ(f.serial, c.expected.serial);
        EXPECT_EQ(f.pulses, c.expected.pulses);
        EXPECT_EQ(f.freq, c.expected.freq);
        EXPECT_EQ(f.synth, c.expected.synth);
    }
}

}  // namespace
