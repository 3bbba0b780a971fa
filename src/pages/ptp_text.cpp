/*
 * Turns raw codes and numbers from the PTP records into display text. Each name lookup maps a code
 * to a fixed string and falls back to a reserved text for codes outside its table, so no lookup
 * indexes out of range. PtpStateTextsOf combines the lookups with number formatting into one
 * PtpStateTexts, writing the signed second and nanosecond pairs as a sign and a magnitude. The
 * lookups return string literals, which stay valid for the program's lifetime.
 */
#include "pages/ptp_text.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kReserved = "reserved";

// Output longer than 63 characters is cut off by snprintf.
std::string Format(const char* format, long long a, long long b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

std::string Number(long long value) {
    char buffer[24];
    // Any long long fits: at most 20 characters with the minus sign, plus the terminator.
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}

long long Magnitude(std::int32_t value) {
    // Widened to long long first, so the magnitude of INT32_MIN, 2147483648, can be represented.
    return std::llabs(static_cast<long long>(value));
}

}  // namespace

const char* PtpProtocolName(int code) {
    static const char* const kNames[kPtpProtocolCount] = {
        "Reserved", "UDP/IPv4", "UDP/IPv6", "IEEE 802.3", "DeviceNet", "ControlNet", "PROFINET"};
    // Codes outside the table get entry 0, the same "Reserved" text.
    return code >= 0 && code < kPtpProtocolCount ? kNames[code] : kNames[0];
}

const char* PtpDelayMechanismName(int code) {
    static const char* const kNames[kPtpDelayMechanismCount] = {"E2E", "P2P"};
    // Codes other than 0 and 1 fall back to the lowercase "reserved".
    return code >= 0 && code < kPtpDelayMechanismCount ? kNames[code] : kReserved;
}

const char* PtpPortStateName(int code) {
    static const char* const kNames[] = {"UNINITIALIZED", "INITIALIZING", "FAULTY", "DISABLED",
                                         "LISTENING",     "PRE_MASTER",   "MASTER", "PASSIVE",
                                         "UNCALIBRATED",  "SLAVE"};
    // 10 is the table's size; every other code, negative ones included, gives "Reserved".
    return code >= 0 && code < 10 ? kNames[code] : "Reserved";
}

const char* PtpTimeSourceName(int code) {
    // Only the listed codes have names; any other value, including those between them, is
    // "reserved".
    switch (code) {
        case 0x10:
            return "Atomic Clock";
        case 0x20:
            return "GPS";
        case 0x30:
            return "Terrestrial Radio";
        case 0x40:
            return "PTP";
        case 0x50:
            return "NTP";
        case 0x60:
            return "HAND SET";
        case 0x90:
            return "OTHER";
        case 0xA0:
            return "Internal Oscillator";
        default:
            return kReserved;
    }
}

const char* PtpClockAccuracyName(int code) {
    static const char* const kNames[] = {
        "< 25 ns",    "< 100 ns",   "< 250 ns",   "< 1 us",    "< 2.5 us", "< 10 us",
        "< 25 us",    "< 100 us",   "< 250 us",   "< 1 ms",    "< 2.5 ms", "< 10 ms",
        "< 25 ms",    "< 100 ms",   "< 250 ms",   "< 1 s",     "< 10 s",   "more than 10 s",
        "reserved_1", "reserved_2", "reserved_3", "reserved_4"};
    constexpr int kFirst = 0x20;
    constexpr int kCount = sizeof kNames / sizeof kNames[0];
    // The table index is the code minus 0x20: 0x21 gives "< 100 ns", 0x31 gives "more than 10 s",
    // and 0x35 is the last of the 22 entries.
    return code >= kFirst && code < kFirst + kCount ? kNames[code - kFirst] : kReserved;
}

std::string PtpIntervalText(int log2Seconds) {
    // Example: -31 gives magnitude 31 and prints "1/2^31 sec"; 30 prints 1 << 30, that is
    // "1073741824 sec".
    const int magnitude = std::abs(log2Seconds);
    const char* const inverse = log2Seconds < 0 ? "1/" : "";
    char buffer[40];
    // Past 2^30 the power no longer fits the printed number; say it as a power.
    if (magnitude > 30)
        std::snprintf(buffer, sizeof buffer, "%s2^%d sec", inverse, magnitude);
    else
        std::snprintf(buffer, sizeof buffer, "%s%lld sec", inverse, 1LL << magnitude);
    return buffer;
}

PtpStateTexts PtpStateTextsOf(const PtpState& s) {
    PtpStateTexts t;
    t.protocol = PtpProtocolName(s.networkProtocol);
    t.version = Number(s.ptpVersion);
    t.portState = PtpPortStateName(s.portState);

    // The two parts carry the same sign; either being negative makes the offset negative.
    t.offsetSign = (s.offsetSec < 0 || s.offsetNs < 0) ? "-" : "+";
    // The nanoseconds are zero-padded to nine digits: offsetSec -1 with offsetNs -500 gives the
    // sign "-" and "1.000000500 sec".
    t.offset = Format("%lld.%09lld sec", Magnitude(s.offsetSec), Magnitude(s.offsetNs));

    // A delay is not negative in a settled loop, but a port may report one
    // while it converges; it is shown with its sign instead of garbled digits.
    const bool delayNegative = s.pathDelaySec < 0 || s.pathDelayNs < 0;
    t.pathDelay = (delayNegative ? "-" : "") +
                  Format("%lld.%09lld sec", Magnitude(s.pathDelaySec), Magnitude(s.pathDelayNs));

    t.delayMechanism = PtpDelayMechanismName(s.delayMechanism);
    t.delayReqInterval = PtpIntervalText(s.delayReqInterval);
    t.timeSource = PtpTimeSourceName(s.gmTimeSource);
    // Only the PTP timescale bit is tested; without it the text is "ARB".
    t.timescale = (s.flags & VLK_PTP_FLAG_TIMESCALE_PTP) ? "PTP (TAI)" : "ARB";
    t.clockAccuracy = PtpClockAccuracyName(s.gmClockAccuracy);
    t.utcOffset = Number(s.utcOffset) + " sec";
    t.oscDac = Number(s.oscDac);
    // LEAP_59 is tested first, so it wins when both leap bits are set.
    if (s.flags & VLK_PTP_FLAG_LEAP_59)
        t.leapSecond = "LEAP_59";
    else if (s.flags & VLK_PTP_FLAG_LEAP_61)
        t.leapSecond = "LEAP_61";
    else
        t.leapSecond = "no";

    // The identity is taken as eight bytes, and bytes 0-2 and 5-7 are printed as six hex pairs: 17
    // characters plus the terminator fit in the 24-byte buffer.
    const std::uint8_t* id = s.gmIdentity;
    char buffer[24];
    // Bytes 3 and 4 of an identity made from a MAC address are FF FE; the
    // MAC address itself is what a user recognises.
    std::snprintf(buffer, sizeof buffer, "%02X:%02X:%02X:%02X:%02X:%02X", id[0], id[1], id[2],
                  id[5], id[6], id[7]);
    t.gmIdentity = buffer;
    return t;
}
