// Scenario files: the set of simulated boards, as JSON (format in
// platform/vlkdevio/README.md).
#pragma once

#include <string>
#include <vector>

#include "board.h"

namespace vlksim {

struct Scenario {
    std::vector<BoardModel> boards;
};

// Parses a scenario; on error returns false and says why in *error.
bool ParseScenario(const std::string& json, Scenario& out, std::string* error);

// The built-in set used when no scenario file is named.
const char* DemoScenarioJson();

// Hex text of bytes and back ("0a1b..."; blanks ignored when parsing).
std::string ToHex(const void* data, std::size_t size);
bool FromHex(const std::string& text, std::vector<unsigned char>& out);

}  // namespace vlksim
