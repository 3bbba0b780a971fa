// What the pulse outputs page shows for each mode, and the texts of its
// switching times and numbers, without a display.
#pragma once

#include <string>

#include <vlkdevio.h>

namespace pulse {

constexpr int kModeCount = VLK_POUT_NUM_MODES;
constexpr int kModeTimer = 1;
constexpr int kModeSingleShot = 2;
constexpr int kModeCyclic = 3;
constexpr int kModeDcf77 = 7;
constexpr int kModeComString = 12;

const char* ModeName(int mode, bool german);
const char* ModeMeaning(int mode, bool german);

// The fields a mode shows besides the Mode choice and the invert box; a
// null label hides its field.
struct ModeFields {
    bool timerTable = false;
    const char* timeLabelEn = nullptr;  // time field (the first "on" time)
    const char* timeLabelDe = nullptr;
    const char* valueLabelEn = nullptr;  // pulse length, or the timeout in mode 7
    const char* valueLabelDe = nullptr;
    const char* valueUnit = nullptr;
    bool comPort = false;
};
ModeFields FieldsOf(int mode);

// "hh:mm:ss" of a switching time.
std::string FormatTime(const PoutSwitchTime& time);
// Reads "h:mm:ss": each number read replaces its field, a number not read
// leaves it as it was; the byte after the second becomes 0.
void ParseTime(const std::string& text, PoutSwitchTime& time);
// Red cycle time: more than six characters giving d seconds, d not 0 and
// not a divisor of a day.
bool CycleTimeInvalid(const std::string& text);
// A decimal number of at most its first nine characters, stored in 16 bits;
// a text that is not a number gives 0.
std::uint16_t ParseNumber(const std::string& text);

}  // namespace pulse
