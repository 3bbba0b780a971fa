/*
 * Holds the fixed baud, framing and mode tables of the serial page and converts between table
 * indexes and stored values. Each forward look-up returns 0 or an empty string for an index
 * outside its table; each reverse look-up returns -1 when nothing matches.
 */
#include "pages/serial_logic.h"

#include <cstring>

namespace serial {

namespace {

const int kBauds[kBaudCount] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
const char* const kFramings[kFramingCount] = {"7N2", "7E1", "7E2", "8N1", "8N2",
                                              "8E1", "7O1", "7O2", "8O1"};
// Each row holds English at [0] and German at [1]; ModeName picks one by its flag.
const char* const kModes[kModeCount][2] = {
    {"on request '?' only", "nur auf Anfrage '?'"},
    {"per second", "sekündlich"},
    {"per minute", "minütlich"},
    {"automatically", "automatisch"},
    {"sec after request", "sekündlich nach Anfrage"},
};

}  // namespace

int BaudRate(int index) {
    return index >= 0 && index < kBaudCount ? kBauds[index] : 0;
}

const char* Framing(int index) {
    return index >= 0 && index < kFramingCount ? kFramings[index] : "";
}

const char* ModeName(int index, bool german) {
    return index >= 0 && index < kModeCount ? kModes[index][german ? 1 : 0] : "";
}

int BaudIndex(std::int32_t baudRate) {
    for (int i = 0; i < kBaudCount; ++i) {
        if (kBauds[i] == baudRate)
            return i;
    }
    return -1;
}

// At most four bytes are read. "8N1" has length 3 and matches index 3, while a field like "8N1x"
// has length 4, matches no three-character entry and yields -1.
int FramingIndex(const char* framing) {
    const std::size_t len = strnlen(framing, 4);
    for (int i = 0; i < kFramingCount; ++i) {
        if (std::strlen(kFramings[i]) == len && std::memcmp(kFramings[i], framing, len) == 0)
            return i;
    }
    return -1;
}

}  // namespace serial
