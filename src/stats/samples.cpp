/*
 * Sizes, empties, measures and exchanges the column arrays of a SampleStore, whose appends and
 * accessors are inline in the header. Reserve touches only the value columns in use, while Clear,
 * CapacityBytes and Swap cover all kMaxColumns of them.
 */
#include "stats/samples.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <utility>

// A requested count outside 1..kMaxColumns is clamped, so 0 gives 1 column and 5 gives 2.
SampleStore::SampleStore(int valueColumns) : columns_(std::clamp(valueColumns, 1, kMaxColumns)) {}

void SampleStore::Reserve(std::size_t lines) {
    times_.reserve(lines);
    gaps_.reserve(lines);
    for (int c = 0; c < columns_; ++c)
        values_[c].reserve(lines);
}

void SampleStore::Clear() {
    // swap with empty vectors: clear() alone would keep the capacity
    std::vector<std::int32_t>().swap(times_);
    std::vector<std::uint8_t>().swap(gaps_);
    for (auto& column : values_)
        std::vector<double>().swap(column);
}

std::size_t SampleStore::CapacityBytes() const {
    // gaps_ holds one byte per sample, so its capacity already counts bytes.
    std::size_t bytes = times_.capacity() * sizeof(std::int32_t) + gaps_.capacity();
    for (const auto& column : values_)
        bytes += column.capacity() * sizeof(double);
    return bytes;
}

void SampleStore::Swap(SampleStore& other) noexcept {
    // columns_ moves with the arrays, so each store keeps a count that matches the columns it now
    // holds.
    std::swap(columns_, other.columns_);
    times_.swap(other.times_);
    gaps_.swap(other.gaps_);
    for (int c = 0; c < kMaxColumns; ++c)
        values_[c].swap(other.values_[c]);
}
