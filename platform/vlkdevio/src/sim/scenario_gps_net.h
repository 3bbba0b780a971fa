// Scenario keys of the antenna, GPS reception, network and PTP (format in
// platform/vlkdevio/README.md).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "board.h"

namespace vlksim {

// Reads the keys of the board object `b` into the model; the first problem
// found is left in `err`.
void ParseGpsNetKeys(const nlohmann::json& b, BoardModel& model, std::string& err);

// The PTP capabilities are the board's: a saved configuration never changes them.
void KeepPtpCapabilities(const BoardModel& scenario, BoardModel& built);

}  // namespace vlksim
