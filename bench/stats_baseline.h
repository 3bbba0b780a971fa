// The straightforward way of reading a statistics file, kept as the yardstick of
// the benchmarks: fgets line by line, strtol/strtod, one heap record per sample
// and graph, arrays of pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stats/samples.h"

namespace baseline {

struct HeapArrays {
    std::vector<GraphSample*> upper;
    std::vector<GraphSample*> lower;
    HeapArrays() = default;
    HeapArrays(const HeapArrays&) = delete;
    HeapArrays& operator=(const HeapArrays&) = delete;
    ~HeapArrays() { Clear(); }
    void Clear();
};

// Reads a loop statistics file (plain, or through popen of "zcat "/"bzcat " when
// compressed is set) into heap records. Returns false if it cannot be opened.
bool ReadLoopstats(const std::string& path, const char* decompressor, HeapArrays& out);

}  // namespace baseline
