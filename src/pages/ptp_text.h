// What the PTP pages show for the codes and values of the board's PTP
// records. The texts are the protocol's own names, the same in every language.
#pragma once

#include <cstdint>
#include <string>

#include <vlkdevio.h>

// Network protocols 0 ... 6 ("Reserved", "UDP/IPv4", ...).
constexpr int kPtpProtocolCount = 7;
// The protocol's name; "Reserved" for codes without one.
const char* PtpProtocolName(int code);

// Delay mechanisms 0 "E2E" and 1 "P2P".
constexpr int kPtpDelayMechanismCount = 2;
// The mechanism's name; "reserved" for other codes.
const char* PtpDelayMechanismName(int code);

// Port states 0 ... 9 ("UNINITIALIZED" ... "SLAVE"); "Reserved" above.
const char* PtpPortStateName(int code);
// Grandmaster time source ("GPS", ...); "reserved" for unlisted codes.
const char* PtpTimeSourceName(int code);
// Grandmaster clock accuracy ("< 100 ns", ...); "reserved" outside 0x20 ... 0x35.
const char* PtpClockAccuracyName(int code);

// Everything the PTP state page shows, as text.
struct PtpStateTexts {
    std::string protocol;
    std::string gmIdentity;
    std::string version;
    std::string offsetSign;
    std::string offset;
    std::string portState;
    std::string pathDelay;
    std::string delayMechanism;
    std::string delayReqInterval;
    std::string timeSource;
    std::string timescale;
    std::string clockAccuracy;
    std::string utcOffset;
    std::string oscDac;
    std::string leapSecond;
};
PtpStateTexts PtpStateTextsOf(const PtpState& state);

// "1/8 sec" for -3, "4 sec" for 2: the delay request interval from its log2.
std::string PtpIntervalText(int log2Seconds);
