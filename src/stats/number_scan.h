// Locale-independent number reading with the C library's stopping rules: leading
// white space is skipped, the number ends at the first character that does not
// belong to it, and a field that is not a number reads as 0. The decimal point is
// always '.', whatever the process locale, and the locale is never switched (the
// GUI thread formats its labels in the user's locale while a file is read).
#pragma once

#include <charconv>
#include <climits>
#include <cstdint>

namespace numscan {

inline bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtoll(text, nullptr, 10) on [p, end), saturating like strtoll.
inline long long ToLongLong(const char* p, const char* end) {
    while (p < end && IsCSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    unsigned long long magnitude = 0;
    bool overflow = false;
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (magnitude > (limit - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return negative ? LLONG_MIN : LLONG_MAX;
    if (negative)
        return magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

// strtol: long is 64 bits on the targets, as strtoll.
inline long ToLong(const char* p, const char* end) {
    return static_cast<long>(ToLongLong(p, end));
}

// strtod(text, nullptr) on [p, end) in the "C" locale.
double ToDoubleSlow(const char* p, const char* end);

inline double ToDouble(const char* p, const char* end) {
    while (p < end && IsCSpace(*p))
        ++p;
    const char* start = p;
    bool plus = false;
    if (p < end && *p == '+') {
        plus = true;
        ++p;
        if (p < end && *p == '-')
            return 0.0;  // strtod takes one sign only
    }
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc()) {
        // from_chars does not know hexadecimal numbers; strtod reads "0x.." as one.
        if (value == 0.0 && result.ptr < end && (*result.ptr == 'x' || *result.ptr == 'X'))
            return ToDoubleSlow(start, end);
        return value;
    }
    if (plus && result.ec == std::errc::invalid_argument)
        return 0.0;
    return ToDoubleSlow(start, end);  // out of range: strtod's HUGE_VAL / denormal rules
}

}  // namespace numscan
