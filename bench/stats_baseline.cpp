/*
 * Reads a loop statistics file line by line with fgets and strtol/strtod, either directly or
 * through a decompressor command started with popen. Each line that has enough fields becomes two
 * heap-allocated GraphSample records, one in upper and one in lower. HeapArrays owns these records
 * and frees them in Clear, which its destructor calls. Advance moves a cursor from field to field
 * so that each number is scanned where it starts.
 */
#include "stats_baseline.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace baseline {

void HeapArrays::Clear() {
    for (GraphSample* s : upper)
        delete s;
    for (GraphSample* s : lower)
        delete s;
    upper.clear();
    lower.clear();
}

namespace {

// Skips n space-separated fields: each step jumps to the next space and then past the whole run of
// spaces. It returns nullptr if no space is left or only spaces follow.
const char* Advance(const char* p, int n) {
    for (int i = 0; i < n; ++i) {
        p = std::strchr(p, ' ');
        if (!p)
            return nullptr;
        while (*p == ' ')
            ++p;
        if (!*p)
            return nullptr;
    }
    return p;
}

}  // namespace

bool ReadLoopstats(const std::string& path, const char* decompressor, HeapArrays& out) {
    std::FILE* f = decompressor ? popen((std::string(decompressor) + " " + path).c_str(), "r")
                                : std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    char line[100];
    std::int32_t expected = 0;
    while (std::fgets(line, sizeof line, f)) {
        const long day = std::strtol(line, nullptr, 10);
        const char* p = Advance(line, 1);
        if (!p)
            continue;
        // The day count becomes whole days of seconds on top of the second field; for example, day
        // 40588 with second 10 gives 10 + 86400 = 86410.
        const std::int32_t t =
            static_cast<std::int32_t>(std::strtol(p, nullptr, 10) + (day - 40587) * 86400);
        if (!(p = Advance(p, 1)))
            continue;
        const double v1 = std::strtod(p, nullptr) * 1000.0;
        if (!(p = Advance(p, 1)))
            continue;
        const double v2 = std::strtod(p, nullptr);
        if (!(p = Advance(p, 3)))
            continue;
        // A sample is marked as a gap when its time differs from the one the previous line
        // predicted; expected starts at 0, so the first line usually counts as a gap.
        const bool gap = expected != t;
        // The prediction is t plus two to the power of the field three further on; a field of 4
        // predicts t + 16.
        expected = static_cast<std::int32_t>(t + std::pow(2.0, std::strtod(p, nullptr)));
        out.upper.push_back(new GraphSample{t, v1, gap});
        out.lower.push_back(new GraphSample{t, v2, gap});
    }
    // A stream from popen has to be closed with pclose, and a stream from fopen with fclose.
    if (decompressor)
        pclose(f);
    else
        std::fclose(f);
    return true;
}

}  // namespace baseline
