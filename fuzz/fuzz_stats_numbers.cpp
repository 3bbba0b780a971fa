// Differential: the statistics readers' own number scanning must read every
// field exactly as strtod/strtoll do in the "C" locale.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "stats/number_scan.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The C functions stop at a NUL byte; give both sides the same text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t length = std::strlen(text.c_str());
    // An exact-size copy without terminator: ASan catches any read past `end`.
    std::unique_ptr<char[]> exact(new char[length ? length : 1]);
    std::memcpy(exact.get(), text.data(), length);
    const char* begin = exact.get();
    const char* end = begin + length;

    const char* stop = nullptr;
    const double mine = numscan::ToDouble(begin, end, &stop);
    if (stop < begin || stop > end)
        std::abort();
    const double theirs = std::strtod(text.c_str(), nullptr);
    const bool same =
        std::isnan(mine) ? std::isnan(theirs) : std::memcmp(&mine, &theirs, sizeof mine) == 0;
    if (!same)
        std::abort();

    const long long mineInt = numscan::ToLongLong(begin, end, &stop);
    if (stop < begin || stop > end)
        std::abort();
    errno = 0;
    if (mineInt != std::strtoll(text.c_str(), nullptr, 10))
        std::abort();
    return 0;
}
