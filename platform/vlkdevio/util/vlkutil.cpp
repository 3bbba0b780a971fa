// libvlkutil: the text helpers of the board library.
#include "vlkutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

extern "C" {

// Formats into s like vsnprintf but returns the number of characters actually stored, not the
// length the full text would have needed: a 20-character text written into maxLen 8 stores 7
// characters and returns 7. A null or zero-size buffer is left untouched and gives 0, and a null
// format counts as empty.
int vlk_vsnprintf(char* s, size_t maxLen, const char* fmt, va_list args) {
    if (!s || maxLen == 0) {
        return 0;
    }
    const int n = std::vsnprintf(s, maxLen, fmt ? fmt : "", args);
    // After an encoding error the buffer's content is undefined, so it is made an empty string.
    if (n < 0) {
        s[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(n) >= maxLen ? static_cast<int>(maxLen - 1) : n;
}

// Variadic front end to vlk_vsnprintf, with the same truncated-length result.
int vlk_snprintf(char* s, size_t maxLen, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int n = vlk_vsnprintf(s, maxLen, fmt, args);
    va_end(args);
    return n;
}

// Copies at most maxLen - 1 characters and zero-fills the rest of the buffer, so unlike strncpy
// the result always ends in a terminator; a null src gives an all-zero buffer.
char* vlk_strncpy(char* dst, const char* src, size_t maxLen) {
    if (!dst || maxLen == 0) {
        return dst;
    }
    size_t i = 0;
    if (src) {
        for (; i + 1 < maxLen && src[i] != '\0'; ++i) {
            dst[i] = src[i];
        }
    }
    std::memset(dst + i, 0, maxLen - i);
    return dst;
}

// Builds a display name from a device name, a firmware revision and an ASIC version, truncated as
// vlk_snprintf truncates. The part after the last underscore is shown as a serial number:
// "ABC_123" with revision 0x0102 and ASIC 0 gives "ABC (S/N 123), FW v1.02". A name with no
// underscore is shown whole.
int vlk_str_dev_name(char* s, int maxLen, const char* devName, uint16_t firmwareRev,
                     uint32_t asicVersion) {
    if (!s || maxLen <= 0) {
        return 0;
    }
    const std::string name = devName ? devName : "";
    const std::size_t sep = name.rfind('_');
    std::string text;
    if (sep == std::string::npos) {
        text = name;
    } else {
        text = name.substr(0, sep) + " (S/N " + name.substr(sep + 1) + ")";
    }
    char tail[48];
    std::snprintf(tail, sizeof tail, ", FW v%X.%02X", firmwareRev >> 8, firmwareRev & 0xFFu);
    text += tail;
    if (asicVersion != 0) {
        // ASIC versions up to 255 are a bare major number; larger ones keep the minor in the low
        // byte: 0x0203 gives v2.03, and 5 gives v5.00.
        const unsigned major = asicVersion > 255 ? asicVersion >> 8 : asicVersion;
        const unsigned minor = asicVersion > 255 ? asicVersion & 0xFFu : 0;
        std::snprintf(tail, sizeof tail, ", ASIC v%X.%02X", major, minor);
        text += tail;
    }
    return vlk_snprintf(s, static_cast<size_t>(maxLen), "%s", text.c_str());
}

}  // extern "C"

namespace {

// One angle as degrees, minutes and seconds with `digits` decimals, rounded
// as a whole so that 59.999" never shows as 60".
std::string Dms(double value, char pos, char neg, int digits) {
    // The whole angle is counted in units of 1/scale arc seconds and split afterwards, so rounding
    // carries upward: 0.99999999 degrees with 2 digits is 359999.9964 units, which rounds to
    // 360000 and gives 1 degree, 00 minutes, 00.00 seconds.
    const char prefix = value < 0 ? neg : pos;
    const double scale = std::pow(10.0, digits);
    const auto units = static_cast<long long>(std::llround(std::fabs(value) * 3600.0 * scale));
    const long long perSecond = static_cast<long long>(scale);
    const long long secUnits = units % (60 * perSecond);
    const long long minutes = units / (60 * perSecond) % 60;
    const long long degrees = units / (3600 * perSecond);
    char buf[96];
    if (digits > 0) {
        // The fraction is left-padded with zeros to exactly `digits` places: 5 hundredths with 2
        // digits becomes "05".
        std::string frac = std::to_string(secUnits % perSecond);
        frac.insert(
            0, static_cast<std::size_t>(digits) - std::min(frac.size(), std::size_t(digits)), '0');
        std::snprintf(buf, sizeof buf, "%c %lld\xB0%02lld'%02lld.%s\"", prefix, degrees, minutes,
                      secUnits / perSecond, frac.c_str());
    } else {
        std::snprintf(buf, sizeof buf, "%c %lld\xB0%02lld'%02lld\"", prefix, degrees, minutes,
                      secUnits);
    }
    return buf;
}

}  // namespace

extern "C" {

// Writes latitude, longitude and altitude rounded to whole metres, separated by commas. secDigits
// is clamped to 0..4 decimals of arc seconds, so -1 gives whole seconds and 9 gives four decimals.
// A null pos gives an empty string and 0.
int vlk_str_pos(char* s, int maxLen, const GpsPosition* pos, int secDigits) {
    if (!s || maxLen <= 0) {
        return 0;
    }
    if (!pos) {
        s[0] = '\0';
        return 0;
    }
    const int digits = secDigits < 0 ? 0 : (secDigits > 4 ? 4 : secDigits);
    const std::string text = Dms(pos->latitude, 'N', 'S', digits) + ", " +
                             Dms(pos->longitude, 'E', 'W', digits) + ", " +
                             std::to_string(std::lround(pos->altitude)) + "m";
    return vlk_snprintf(s, static_cast<size_t>(maxLen), "%s", text.c_str());
}

// The top bit of year is masked off before the test and before printing. A null t or a masked year
// of 0 prints "--". Otherwise the fraction is printed as seven zero-padded digits after the
// seconds.
int vlk_str_tm_gps_date_time(char* s, int maxLen, const DeviceDateTime* t) {
    if (!s || maxLen <= 0) {
        return 0;
    }
    if (!t || (t->year & 0x7FFF) == 0) {
        return vlk_snprintf(s, static_cast<size_t>(maxLen), "--");
    }
    return vlk_snprintf(s, static_cast<size_t>(maxLen), "%04d-%02d-%02d %02d:%02d:%02d.%07ld",
                        t->year & 0x7FFF, t->month, t->mday, t->hour, t->minute, t->second,
                        static_cast<long>(t->fraction));
}

}  // extern "C"
