// Display units of a value axis: a fixed unit, or a table of units from which the
// one that shows the current magnitude with a fixed digit budget is chosen.
#pragma once

#include <cstddef>
#include <string>

struct UnitEntry {
    double factor = 1.0;  // size of the unit in seconds, or 1.0 for plain numbers
    std::string name;     // UTF-8
    int decimals = 0;
};

class UnitSet {
  public:
    // Fixed unit; always used.
    explicit UnitSet(UnitEntry fixed = UnitEntry{1.0, "", 3});
    // Table set: `table` is static and shared, not owned. Raw values are given in
    // table[baseIndex] (0 if the table is shorter than that).
    UnitSet(const UnitEntry* table, std::size_t count, int baseIndex, int digitBudget);

    bool HasTable() const { return table_ != nullptr; }
    const UnitEntry& Current() const { return HasTable() ? table_[current_] : own_; }
    std::size_t CurrentIndex() const { return current_; }
    int BaseIndex() const { return baseIndex_; }
    int DigitBudget() const { return digitBudget_; }

    // Picks the unit for the magnitude m (raw units). No effect on a fixed set.
    void ChooseUnit(double magnitude);
    // Raw value to the current display unit.
    double ToDisplay(double value) const;
    // "%1.*f" of the display value, with " <name>" appended when asked (the blank
    // also when the name is empty). Uses the process locale, like all labels.
    std::string FormatValue(double value, bool withUnit) const;
    // "" for an unnamed unit, else " [name]" or the bare name.
    std::string UnitLabel(bool withBrackets) const;

  private:
    const UnitEntry* table_ = nullptr;
    std::size_t count_ = 0;
    std::size_t current_ = 0;
    int baseIndex_ = 0;
    int digitBudget_ = 0;
    UnitEntry own_;
};

// The time-offset table: raw values in milliseconds (entry 4), digit budget 4.
const UnitEntry* TimeOffsetUnits();
constexpr std::size_t kTimeOffsetUnitCount = 11;
constexpr int kTimeOffsetBaseIndex = 4;
constexpr int kTimeOffsetDigitBudget = 4;
UnitSet MakeTimeOffsetUnitSet();
