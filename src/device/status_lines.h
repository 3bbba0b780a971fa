// What the status page says about a board, worked out from the records alone:
// the signal level, the mode line and the three status lines. No windows
// here, so every case can be checked without a display.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <vlkdevio.h>

#include "lang/board_time.h"

// A line of the status page; `red` lines show a fault or a warning.
struct StatusText {
    std::string text;
    bool red = false;
};

// Field strength 0 ... 68 from the raw signal byte.
int SignalLevel(std::uint8_t signalByte);
constexpr int kSignalLevelMax = 68;
// Below this level the gauge background turns red.
constexpr int kSignalLevelWeak = 20;

// "51%": the level as a percentage of the full range.
std::string SignalPercentText(int level);

// What the mode line is computed from.
struct ModeInputs {
    bool open = false;
    bool isGps = false;
    bool isIrig = false;
    bool timeValid = false;
    std::uint8_t status = 0;
    std::uint8_t signalByte = 0;
    bool signalValid = false;
    int signalLevel = 0;
    bool satellitesRead = false;
    std::uint16_t gpsMode = 0;
};

// The mode line in the current language.
StatusText ModeLine(const ModeInputs& in);

// The receiver mode of a GPS receiver ("Normal Operation", "COLD BOOT", ...)
// in the current language, red for every mode but normal operation.
StatusText GpsModeLine(std::uint16_t mode);

// The three status lines in the current language; empty lines stay empty.
std::array<StatusText, 3> StatusLines(bool timeValid, std::uint8_t status, bool isGps);

// "9 in view / 7 tracked" in the current language.
std::string SatellitesText(const GpsStatInfo& info);

BoardTimeFields ToBoardTimeFields(const DeviceTime& time);

// The IRIG date warning is due when the reference-time-invalid bit has just
// turned on; `lastInvalid` remembers the bit between reads.
bool IrigWarningDue(bool& lastInvalid, std::uint8_t status);
