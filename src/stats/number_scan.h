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

// strtoll(text, nullptr, 10) on [p, end), saturating like strtoll. If `stop` is
// given it receives a position from which the next blank can be searched without
// missing one: the end of the number, or the start when white space was skipped.
inline long long ToLongLong(const char* p, const char* end, const char** stop = nullptr) {
    const char* start = p;
    while (p < end && IsCSpace(*p))
        ++p;
    const bool skipped = p != start;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    unsigned long long magnitude = 0;
    bool overflow = false;
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    // 18 digits always fit; only longer numbers need the overflow test.
    int digits = 0;
    for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (++digits > 18 && magnitude > (limit - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (stop)
        *stop = skipped ? start : p;
    if (overflow)
        return negative ? LLONG_MIN : LLONG_MAX;
    if (negative)
        return magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

// strtol: long is 64 bits on the targets, as strtoll.
inline long ToLong(const char* p, const char* end, const char** stop = nullptr) {
    return static_cast<long>(ToLongLong(p, end, stop));
}

// strtod(text, nullptr) on [p, end) in the "C" locale.
double ToDoubleSlow(const char* p, const char* end);

// Everything the inline fast path below leaves: white space, '+', exponents,
// hexadecimal, long mantissas, inf/nan, out-of-range values.
double ToDoubleGeneral(const char* field, const char* end, const char** stop);

// strtod(text, nullptr) on [p, end) in the "C" locale; `stop` as for ToLongLong.
// Always inlined: it runs for most fields of every line.
__attribute__((always_inline)) inline double ToDouble(const char* p, const char* end,
                                                      const char** stop = nullptr) {
    // Plain decimals ([-]digits[.digits], no exponent) with at most 19 digits: the
    // digits as one integer divided by a power of ten. Both are exact doubles when
    // the integer is below 2^53 and the power at most 10^22, so the quotient is
    // the correctly rounded value, the same that strtod gives.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (negative)
        ++q;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    const char* firstDigit = q;
    while (q < end && static_cast<unsigned char>(*q - '0') <= 9 && digits < 19) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
        ++digits;
        ++q;
    }
    if (q > firstDigit) {
        if (q < end && *q == '.') {
            ++q;
            while (q < end && static_cast<unsigned char>(*q - '0') <= 9 && digits < 19) {
                mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
                ++digits;
                ++fraction;
                ++q;
            }
        }
        // Anything that could continue the number goes the general way.
        const bool complete =
            q == end || !(static_cast<unsigned char>(*q - '0') <= 9 || *q == '.' || *q == 'e' ||
                          *q == 'E' || *q == 'x' || *q == 'X');
        if (complete && mantissa < (1ULL << 53) && fraction <= 22) {
            if (stop)
                *stop = q;
            const double v = static_cast<double>(mantissa) / kPow10[fraction];
            return negative ? -v : v;
        }
    }
    return ToDoubleGeneral(p, end, stop);
}

}  // namespace numscan
