/*
 * Turns pulse output mode numbers into the texts and field layout the pulse page shows, and
 * converts switching times and numbers between device fields and text. The functions keep no
 * state: the page calls FieldsOf to decide which controls to show and FormatTime to fill a time
 * box. It calls ParseTime, ParseNumber and CycleTimeInvalid when it reads back what the user
 * typed.
 */
#include "pages/pulse_logic.h"

#include <cstdio>
#include <cstdlib>

namespace pulse {

namespace {

// One row per mode number, in mode order: English name, German name, English meaning, German
// meaning; ModeName picks column 0 or 1, ModeMeaning column 2 or 3.
const char* const kModes[kModeCount][4] = {
    {"Idle", "Nicht verwendet", "Constant output level", "Konstanter Ausgangspegel"},
    {"Timer", "Zeitschaltung", "Switch based on configured on/off times",
     "Schalten zu den angegebenen Zeiten"},
    {"Single Shot", "Einzelimpuls", "Generate a single pulse of determined length",
     "Einzelner Impuls mit angegebener Länge"},
    {"Cyclic Pulse", "Zyklischer Impuls", "Generate cyclic pulses of determined length",
     "Impulse wiederholt nach angegebenem Intervall"},
    {"Pulse Per Second", "Sekündlicher Impuls", "Generate pulse at beginning of new second",
     "Impuls zu Beginn jeder Sekunde"},
    {"Pulse Per Min", "Minütlicher Impuls", "Generate pulse at beginning of new minute",
     "Impuls zu Beginn jeder Minute"},
    {"Pulse Per Hour", "Stündlicher Impuls", "Generate pulse at beginning of new hour",
     "Impuls zu Beginn jeder Stunde"},
    {"DCF77 Marks", "DCF77-Zeitmarken", "DCF77 compatible time marks",
     "DCF77-kompatible Zeitmarken"},
    {"Position OK", "Position OK", "Switch if receiver position has been verified",
     "Schalten, wenn Empfängerposition überprüft"},
    {"Time Sync", "Zeit synchron", "Switch if time is synchronized",
     "Schalten, wenn Zeit synchron"},
    {"All Sync", "alles synchron", "Switch if full sync",
     "Schalten, wenn Zeit synchron und Position überprüft"},
    {"DCLS Time Code", "DCLS-Zeitcode", "Duplicate IRIG time code signal",
     "Unmodulierter Zeitcode des IRIG-Ausgangs"},
    {"COM Time String", "COM-Zeittelegramm", "Duplicate serial time string of specified port",
     "Zeittelegramm der seriellen Schnittstelle der Karte duplizieren"},
    {"10 MHz Frequency", "Festfrequenz 10 MHz", "10 MHz fixed output frequency",
     "Feste Ausgangsfrequenz 10 MHz"},
    {"DCF77-like M59", "DCF77-Zeitmarken mit 59. Impuls",
     "DCF77 time marks with 500 ms pulse in 59th second",
     "Zeitmarken wie DCF77, aber mit 500 ms Impuls in 59. Sekunde"},
};

constexpr int kSecondsPerDay = 86400;

}  // namespace

const char* ModeName(int mode, bool german) {
    // A mode outside 0 to kModeCount - 1 yields an empty text instead of reading past the table.
    return mode >= 0 && mode < kModeCount ? kModes[mode][german ? 1 : 0] : "";
}

const char* ModeMeaning(int mode, bool german) {
    return mode >= 0 && mode < kModeCount ? kModes[mode][german ? 3 : 2] : "";
}

// Modes 2 and 3 get a time field and fall through to the pulse length of modes 4 to 6, so mode 3
// shows "Cycle time:" plus "Pulse length:" in 10 ms steps; a mode without a case shows only the
// mode choice and the invert box.
ModeFields FieldsOf(int mode) {
    ModeFields f;
    switch (mode) {
        case kModeTimer:
            f.timerTable = true;
            break;
        case kModeSingleShot:
        case kModeCyclic:
            f.timeLabelEn = mode == kModeSingleShot ? "Start time:" : "Cycle time:";
            f.timeLabelDe = mode == kModeSingleShot ? "Startzeit:" : "Wiederholzeit:";
            [[fallthrough]];
        case 4:
        case 5:
        case 6:
            f.valueLabelEn = "Pulse length:";
            f.valueLabelDe = "Impulslänge:";
            f.valueUnit = "x 10 ms";
            break;
        case kModeDcf77:
            f.valueLabelEn = "Timeout:";
            f.valueLabelDe = "Timeout:";
            f.valueUnit = "[min]";
            break;
        case kModeComString:
            f.comPort = true;
            break;
        default:
            break;
    }
    return f;
}

std::string FormatTime(const PoutSwitchTime& time) {
    char text[32];
    // Two digits at least per field: hour 7, minute 5, second 0 gives "07:05:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

void ParseTime(const std::string& text, PoutSwitchTime& time) {
    int h = 0;
    int m = 0;
    int s = 0;
    // Each number is at most two digits and sscanf stops at the first mismatch: "12:34" gives n =
    // 2, so the seconds stay; "123:00:00" reads hour 12, stops at the '3' and gives n = 1.
    const int n = std::sscanf(text.c_str(), "%2d:%02d:%02d", &h, &m, &s);
    if (n >= 1)
        time.hour = static_cast<std::uint8_t>(h);
    if (n >= 2)
        time.minute = static_cast<std::uint8_t>(m);
    if (n >= 3)
        time.second = static_cast<std::uint8_t>(s);
    time.reserved7 = 0;
}

bool CycleTimeInvalid(const std::string& text) {
    // Texts of six characters or fewer are never marked.
    if (text.size() <= 6)
        return false;
    int h = 0;
    int m = 0;
    int s = 0;
    std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s);
    // Unread parts stay 0; "00:00:07" gives d = 7 and 86400 % 7 = 6, so it is marked; "00:01:00"
    // gives 60, which divides a day; "00:00:00" is never marked.
    const long d = h * 3600L + m * 60L + s;
    return d != 0 && kSecondsPerDay % d != 0;
}

std::uint16_t ParseNumber(const std::string& text) {
    // Nine digits stay below 10^9, so strtol cannot overflow a 32-bit long; the cast then wraps:
    // "70000" stores 4464, "12ab" stores 12.
    const std::string head = text.substr(0, 9);
    return static_cast<std::uint16_t>(std::strtol(head.c_str(), nullptr, 10));
}

}  // namespace pulse
