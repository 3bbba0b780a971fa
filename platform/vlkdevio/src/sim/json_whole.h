// Whole numbers and bounded reals from scenario files.
//
// JSON keeps big or fractional numbers as doubles, and converting a double
// that does not fit an integer type is undefined behaviour; even a JSON
// integer narrowed into a smaller field silently becomes another value. A
// scenario file is outside input, so every number goes through these checks
// and anything that does not fit its field is refused by the caller.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace vlksim {

// The widest clock offset, sync age or interval a file may give: a century
// either way is more than any misset clock, and its microseconds still fit.
constexpr long long kCenturySeconds = 100LL * 366 * 86400;

// True when `v` fits T (signed or unsigned).
template <typename T>
bool FitsIn(long long v) {
    static_assert(std::is_integral_v<T>);
    if constexpr (std::is_unsigned_v<T>) {
        return v >= 0 && static_cast<unsigned long long>(v) <= std::numeric_limits<T>::max();
    } else {
        return v >= static_cast<long long>(std::numeric_limits<T>::min()) &&
               v <= static_cast<long long>(std::numeric_limits<T>::max());
    }
}

// A JSON integer that fits T. Reals, texts and values out of T's range are
// refused and leave `out` alone.
template <typename T>
bool JsonWhole(const nlohmann::json& v, T& out) {
    static_assert(std::is_integral_v<T>);
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()) ||
            !FitsIn<T>(static_cast<long long>(u))) {
            return false;
        }
        out = static_cast<T>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const long long s = v.get<long long>();
        if (!FitsIn<T>(s)) {
            return false;
        }
        out = static_cast<T>(s);
        return true;
    }
    return false;
}

// A whole number written as a JSON integer or as text ("0x1004", "-500");
// text beyond 64 bits is refused rather than saturated.
inline bool JsonInteger(const nlohmann::json& v, long long& out) {
    if (JsonWhole(v, out)) {
        return true;
    }
    if (!v.is_string()) {
        return false;
    }
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(s.c_str(), &end, 0);
    if (s.empty() || !end || *end != '\0' || errno == ERANGE) {
        return false;
    }
    out = value;
    return true;
}

// A JSON number within [lo, hi].
inline bool JsonReal(const nlohmann::json& v, double lo, double hi, double& out) {
    if (!v.is_number()) {
        return false;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
        return false;
    }
    out = d;
    return true;
}

}  // namespace vlksim
