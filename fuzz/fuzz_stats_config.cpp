// The time service's configuration file, searched for the statistics directory.
#include <cstdint>
#include <cstdlib>

#include "fuzz_common.h"
#include "stats/sources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::MemFile file(data, size);
    const auto directories = FindStatsDirectories({file.Path(), file.Path()});
    if (directories.size() > 2)
        std::abort();
    for (const std::string& dir : directories) {
        // A directory name never carries a line break or a NUL byte.
        if (dir.find('\n') != std::string::npos || dir.find('\0') != std::string::npos)
            std::abort();
    }
    return 0;
}
