/*
 * Implements the synthesizer page's rules without any widgets: the split of a value into four
 * decimal digits and back, the range table, the checks that mark entries red, the record built for
 * writing, and the state texts.
 */
#include "pages/synth_logic.h"

#include <cstdlib>

namespace synth {

std::array<int, 4> Digits(int value) {
    // The sign is dropped before the last four digits are kept, e.g. -12345 becomes 2345, giving
    // {2,3,4,5}.
    int v = std::abs(value) % 10000;
    std::array<int, 4> digits{};
    for (int i = 3; i >= 0; --i) {
        digits[i] = v % 10;
        v /= 10;
    }
    return digits;
}

int ValueOf(const std::array<int, 4>& digits) {
    int value = 0;
    for (int d : digits)
        value = value * 10 + d;
    return value;
}

// The range is the table index. Range 4 is MHz with three decimals, so digits 1000 read 1.000 MHz.
RangeView ViewOfRange(int range) {
    static const RangeView kTable[] = {{"Hz", 1},  {"kHz", 3}, {"kHz", 2},
                                       {"kHz", 1}, {"MHz", 3}, {"MHz", 2}};
    if (range < 0 || range > kMaxRange)
        return {"Hz", 1};
    return kTable[range];
}

// Range 5 is MHz with two decimals, so digits 1000 or more mean 10.00 MHz or more. Range 4 tops
// out at 9.999 MHz, and every range above 4 is counted.
bool FrequencyTooHigh(int digits, int range) {
    return digits >= 1000 && range > 4;
}

bool PhaseTooLarge(int phaseDigits) {
    return phaseDigits > kPhaseFull;
}

SynthRecord RecordToWrite(int frequencyDigits, int range, int phaseDigits, bool negative) {
    SynthRecord record{};
    record.freq = static_cast<std::int16_t>(frequencyDigits);
    record.range = static_cast<std::int16_t>(range);
    // Written modulo a full turn: 3650 tenths become 50, i.e. 5.0 degrees, or -50 when negative;
    // 3600 becomes 0.
    const int phase = phaseDigits % kPhaseFull;
    record.phase = static_cast<std::int16_t>(negative ? -phase : phase);
    return record;
}

bool ViewOfState(const SynthState& state, StateView& out) {
    struct Entry {
        const char* en;
        const char* de;
        StateView::Colour colour;
    };
    static const Entry kStates[] = {
        {"disabled", "deaktiviert", StateView::Grey},     {"off", "ausgeschaltet", StateView::Red},
        {"free running", "freilaufend", StateView::Blue}, {"drifting", "drifting", StateView::Cyan},
        {"synchronized", "synchron", StateView::Green},
    };
    // The table is indexed by the state value itself, and any value above VLK_SYNTH_STATE_SYNC is
    // refused before indexing.
    if (state.state > VLK_SYNTH_STATE_SYNC)
        return false;
    const Entry& e = kStates[state.state];
    out.english = e.en;
    out.german = e.de;
    out.colour = e.colour;
    // The phase-ignored note is added only to states after OFF, and only when the flag is set.
    if (state.state > VLK_SYNTH_STATE_OFF && (state.flags & VLK_SYNTH_FLAG_PHASE_IGNORED)) {
        out.english += " (phase ign.)";
        out.german += " (Phase ign.)";
    }
    return true;
}

}  // namespace synth
