// Statistics files through the real block-wise reader, with line buffers from
// two bytes up so that lines arrive in pieces split at every position, and
// small read blocks so that block boundaries fall anywhere in a line.
#include <cstdint>
#include <cstdlib>

#include "fuzz_common.h"
#include "stats/sources.h"
#include "stats/stats_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const unsigned mode = data[0] | data[1] << 8;
    const std::size_t block = 1 + data[2];
    fuzz::MemFile file(data + 3, size - 3);
    static const LoopstatsSource loopstats(std::vector<std::string>{});
    static const VlkAdjtmSource adjtm;
    const StatsSource& source = (mode & 1) ? static_cast<const StatsSource&>(adjtm)
                                           : static_cast<const StatsSource&>(loopstats);
    auto parser = source.MakeParser();
    SampleStore store(source.ValueColumns());
    ReadOptions options;
    options.lineBufferSize = 2 + static_cast<int>((mode >> 1) % 400);
    options.blockSize = block;
    if (ReadStatisticsFile(file.Path(), CompressionKind::Plain, *parser, store, options) !=
        ReadResult::EndOfFile)
        std::abort();
    // Every piece yields at most one sample, and a piece holds at least one byte.
    if (store.Size() > size)
        std::abort();
    return 0;
}
