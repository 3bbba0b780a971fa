// What a scenario tells about a GPS receiver's antenna history and reception,
// its network interface and the PTP grandmaster it follows. The boards' stored
// records are in board.h; these are the outside world's side.
#pragma once

#include <cstdint>
#include <string>

#include "vlkdefs.h"

namespace vlksim {

// The antenna's history as the board remembers it from before the program
// started (board UTC microseconds since 1970; 0 = nothing recorded).
struct AntennaHistory {
    std::int64_t disconnectedUs = 0;
    std::int64_t reconnectedUs = 0;
    std::int32_t offsetAtReconnect = 0;  // 100 ns units
};

// What the receiver tracks and how its oscillator is steered.
struct GpsReception {
    int dac1 = 2048;  // oscillator control values around which they wander
    int dac2 = 2048;
    int dacWander = 40;  // +- amplitude of value 1 (value 2 moves half as far)
    int satsGood = -1;   // satellites used; -1: one or two fewer than in view
    int satsWander = 2;  // +- wander of the satellites in view
};

// The grandmaster and the path to it, as the board's PTP port sees them.
struct PtpModel {
    std::uint8_t version = 2;
    bool ptpTimescale = true;  // false: arbitrary time scale
    bool leap61 = false;
    bool leap59 = false;
    std::int64_t offsetNs = 0;  // mean offset to the master
    int offsetWanderNs = 120;
    std::int64_t pathDelayNs = 1850;
    int pathDelayWanderNs = 60;
    std::uint8_t gmIdentity[8] = {0x02, 0x5A, 0x11, 0xFF, 0xFE, 0x00, 0x42, 0x17};
    std::uint8_t gmClockAccuracy = 0x21;
    std::uint8_t gmTimeSource = 0x20;
    std::int8_t delayReqInterval = 0;
    std::int16_t utcOffset = 37;
    bool utcOffsetGiven = false;  // else TAI - UTC of the board's date
    int oscDac = 2048;
    int oscDacWander = 15;
};

// The DHCP server's answer on the board's network.
struct LanModel {
    std::uint32_t leaseAddress = 0x0A140039u;  // 10.20.0.57
    std::uint32_t leaseNetmask = 0xFFFF0000u;
    std::uint32_t leaseGateway = 0x0A140001u;
};

// Run-time memory of the antenna: plugging it in or out while the program
// runs (a scenario change) is recorded the way the receiver records it.
struct AntennaLive {
    bool seen = false;
    int mode = 0;  // AntennaMode as last seen
    std::int64_t unpluggedUs = 0;
    std::int64_t replugUs = 0;
};

// "2009-06-01 12:00:00" (UTC) to microseconds since 1970.
bool ParseUtcText(const std::string& text, std::int64_t& micros);
// "192.168.1.10" to the board's address word (first octet most significant).
bool ParseIp4Text(const std::string& text, std::uint32_t& address);

}  // namespace vlksim
