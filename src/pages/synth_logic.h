// What the synthesizer page shows and writes, without a display: the digit
// entry, the range table, the validity rules and the state texts.
#pragma once

#include <array>
#include <string>

#include <vlkdevio.h>

namespace synth {

constexpr int kMaxRange = 5;
constexpr int kPhaseFull = 3600;  // tenths of a degree

// The four decimal digits of a value, most significant first (leading zeros);
// values outside 0 ... 9999 keep their last four digits.
std::array<int, 4> Digits(int value);
int ValueOf(const std::array<int, 4>& digits);

// Unit text and digits after the decimal point of a range; ranges outside
// 0 ... 5 show "Hz" with one digit.
struct RangeView {
    const char* unit;
    int decimals;
};
RangeView ViewOfRange(int range);

// 10 MHz or more cannot be produced: shown red, still written as entered.
bool FrequencyTooHigh(int digits, int range);
// A phase of more than 360.0 degrees: shown red; written modulo 360.0.
bool PhaseTooLarge(int phaseDigits);

SynthRecord RecordToWrite(int frequencyDigits, int range, int phaseDigits, bool negative);

// State text in English and German, "(phase ign.)" added where it applies;
// false for a state the page does not know (the text then stays as it was).
struct StateView {
    std::string english;
    std::string german;
    enum Colour { Grey, Red, Blue, Cyan, Green } colour = Grey;
};
bool ViewOfState(const SynthState& state, StateView& out);

}  // namespace synth
