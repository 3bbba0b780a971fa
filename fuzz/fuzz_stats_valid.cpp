// The validity test of statistics files: the first line against each kind's
// pattern, read with the kind's line buffer and with tiny ones.
#include <cstdint>
#include <cstdlib>

#include "fuzz_common.h"
#include "stats/sources.h"
#include "stats/stats_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::MemFile file(data, size);
    static const LoopstatsSource loopstats(std::vector<std::string>{});
    static const VlkAdjtmSource adjtm;
    (void)IsValidStatisticsFile(loopstats, file.Path());
    (void)IsValidStatisticsFile(adjtm, file.Path());
    for (int buffer : {1, 2, 3, 100, 250}) {
        std::string line;
        if (ReadFirstLine(file.Path(), CompressionKind::Plain, buffer, line) &&
            line.size() > static_cast<std::size_t>(buffer > 1 ? buffer - 1 : 0))
            std::abort();
    }
    return 0;
}
