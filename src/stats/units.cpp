/*
 * Converts raw values into display text: a UnitSet either holds one fixed unit or points into a
 * shared table, ChooseUnit moves its current index for a magnitude, and ToDisplay, FormatValue and
 * UnitLabel then read that current unit.
 */
#include "stats/units.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

const UnitEntry kTimeOffsetUnits[kTimeOffsetUnitCount] = {
    {1e-9, "ns", 1}, {1e-6, "µs", 3}, {1e-6, "µs", 2}, {1e-6, "µs", 1},
    {1e-3, "ms", 3}, {1e-3, "ms", 2}, {1e-3, "ms", 1}, {1.0, "s", 3},
    {1.0, "s", 2},   {1.0, "s", 1},   {1.0, "s", 0},
};

}  // namespace

UnitSet::UnitSet(UnitEntry fixed) : own_(std::move(fixed)) {}

// An empty table leaves the set without a table, so it behaves like a fixed set with an unnamed
// unit of factor 1; a base index outside the table falls back to 0.
UnitSet::UnitSet(const UnitEntry* table, std::size_t count, int baseIndex, int digitBudget)
    : table_(count > 0 ? table : nullptr),
      count_(count),
      baseIndex_(baseIndex >= 0 && static_cast<std::size_t>(baseIndex) < count ? baseIndex : 0),
      digitBudget_(digitBudget),
      own_{1.0, "", 0} {
    current_ = static_cast<std::size_t>(baseIndex_);
}

void UnitSet::ChooseUnit(double magnitude) {
    if (!HasTable())
        return;
    const double baseFactor = table_[baseIndex_].factor;
    for (std::size_t i = 0; i < count_; ++i) {
        // The first entry whose display value stays below 10^(budget − decimals) wins. For time
        // offsets at 0.5 ms: ns gives 500000 ≥ 1000, µs/3 gives 500 ≥ 10, µs/2 gives 500 ≥ 100,
        // µs/1 gives 500 < 1000, so the text is "500.0 µs".
        const double limit = std::pow(10.0, digitBudget_ - table_[i].decimals);
        if (magnitude / table_[i].factor * baseFactor < limit) {
            current_ = i;
            return;
        }
    }
    // When no entry fits, the last entry is used.
    current_ = count_ - 1;
}

double UnitSet::ToDisplay(double value) const {
    if (HasTable())
        return value / table_[current_].factor * table_[baseIndex_].factor;
    return value / own_.factor;
}

std::string UnitSet::FormatValue(double value, bool withUnit) const {
    const UnitEntry& unit = Current();
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%1.*f", unit.decimals, ToDisplay(value));
    std::string text(buffer);
    if (withUnit)
        text += " " + unit.name;
    return text;
}

std::string UnitSet::UnitLabel(bool withBrackets) const {
    const std::string& name = Current().name;
    if (name.empty())
        return {};
    return withBrackets ? " [" + name + "]" : name;
}

const UnitEntry* TimeOffsetUnits() {
    return kTimeOffsetUnits;
}

UnitSet MakeTimeOffsetUnitSet() {
    return UnitSet(kTimeOffsetUnits, kTimeOffsetUnitCount, kTimeOffsetBaseIndex,
                   kTimeOffsetDigitBudget);
}
