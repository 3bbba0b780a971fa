// Sample storage of the statistics graphs.
//
// A read of a statistics file yields one record per line with one time, one gap
// flag and one value per graph. The records are kept column-wise in contiguous
// arrays: the time and gap columns are shared by the graphs of a panel, each graph
// has its own value column. This keeps a year of loop statistics (about half a
// million lines) in a few large blocks instead of a million small heap records, and
// lets a re-read hold the old and the new data at the same time without doubling
// the cost of the times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One plotted point as the graphs see it.
struct GraphSample {
    std::int32_t time = 0;  // UTC seconds since 1970-01-01
    double value = 0.0;     // in the graph's raw unit
    bool gap = false;       // the record did not come at the expected time
};

// What one parsed line yields: value1 for the upper graph, value2 for the lower.
struct TwoValueSample {
    std::int32_t time = 0;
    double value1 = 0.0;
    bool gap = false;
    double value2 = 0.0;
};

// Owns the samples of one complete read (or of a read in progress).
class SampleStore {
  public:
    static constexpr int kMaxColumns = 2;

    explicit SampleStore(int valueColumns = 2);

    int ValueColumns() const { return columns_; }
    std::size_t Size() const { return times_.size(); }
    bool Empty() const { return times_.empty(); }

    // Pre-sizes the columns; untouched capacity costs address space, not memory.
    void Reserve(std::size_t lines);
    // Drops all samples and gives the memory back.
    void Clear();

    void Append(std::int32_t time, bool gap, double value1, double value2 = 0.0) {
        times_.push_back(time);
        gaps_.push_back(gap ? 1 : 0);
        values_[0].push_back(value1);
        if (columns_ > 1)
            values_[1].push_back(value2);
    }
    void Append(const TwoValueSample& s) { Append(s.time, s.gap, s.value1, s.value2); }

    std::int32_t Time(std::size_t i) const { return times_[i]; }
    bool Gap(std::size_t i) const { return gaps_[i] != 0; }
    double Value(int column, std::size_t i) const { return values_[column][i]; }

    const std::int32_t* Times() const { return times_.data(); }
    const std::uint8_t* Gaps() const { return gaps_.data(); }
    const double* Values(int column) const { return values_[column].data(); }

    // Bytes held by the columns (capacity, not size).
    std::size_t CapacityBytes() const;

    void Swap(SampleStore& other) noexcept;

  private:
    int columns_;
    std::vector<std::int32_t> times_;
    std::vector<std::uint8_t> gaps_;
    std::vector<double> values_[kMaxColumns];
};

// A graph's read-only view of one value column of a store. It never owns the
// samples: the panel keeps the store alive while a graph refers to it.
class SampleSeries {
  public:
    SampleSeries() = default;
    SampleSeries(const SampleStore* store, int column) : store_(store), column_(column) {}

    std::size_t size() const { return store_ ? store_->Size() : 0; }
    bool empty() const { return size() == 0; }

    std::int32_t Time(std::size_t i) const { return store_->Time(i); }
    double Value(std::size_t i) const { return store_->Value(column_, i); }
    bool Gap(std::size_t i) const { return store_->Gap(i); }
    GraphSample operator[](std::size_t i) const { return GraphSample{Time(i), Value(i), Gap(i)}; }

    const SampleStore* Store() const { return store_; }
    int Column() const { return column_; }

  private:
    const SampleStore* store_ = nullptr;
    int column_ = 0;
};
