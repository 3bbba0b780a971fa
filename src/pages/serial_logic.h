// The fixed tables of the serial ports page and the look-ups between a port's
// stored values and table entries.
#pragma once

#include <cstdint>

namespace serial {

constexpr int kBaudCount = 8;
constexpr int kFramingCount = 9;
constexpr int kModeCount = 5;

int BaudRate(int index);         // 300 ... 38400
const char* Framing(int index);  // "7N2" ... "8O1"
const char* ModeName(int index, bool german);

// Table index of a stored value; -1 when the table does not have it.
int BaudIndex(std::int32_t baudRate);
// Exact text comparison of the NUL-terminated field (at most 4 bytes).
int FramingIndex(const char* framing);

}  // namespace serial
