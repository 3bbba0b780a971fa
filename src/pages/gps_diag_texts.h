// What the antenna and receiver diagnostics pages show, worked out from the
// board's records alone, so every case can be checked without a display.
#pragma once

#include <cstdint>
#include <string>

#include <vlkdevio.h>

// The antenna state line and the three values beside it.
struct AntennaTexts {
    std::string state;
    bool red = false;
    std::string disconnected;
    std::string reconnected;
    std::string offset;
};

// `readOk` false: the antenna record could not be read.
AntennaTexts AntennaTextsOf(bool readOk, const AntennaInfo& info);

// The time offset found at reconnection (100 ns units) as "1.2345678 sec".
std::string ReconnectOffsetText(std::int32_t offset100ns);

// A date-time of the antenna record as the device library writes it.
std::string AntennaTimeText(const DeviceDateTime& time);

// The cable length typed by the user: a whole number of metres 0 ... 65535,
// blanks around it allowed; false for anything else.
bool ParseCableLength(const std::string& text, std::uint16_t& metres);

// The buffered-variables line: the first missing item, or "All parameters valid".
std::string BufferedVariablesText(std::uint16_t flags);

// "[unknown]", "TCXO LQ", ... by the oscillator byte of the receiver information; "N/A" above 9.
std::string OscillatorText(std::uint8_t type);

// "7/9 SVs": good satellites, then satellites in view.
std::string SatelliteCountText(const GpsStatInfo& info);

// The oscillator control values about mid-scale: "-48/+52" (value 2, then value 1).
std::string DacText(const GpsStatInfo& info);
