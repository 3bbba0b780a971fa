// Scenario keys of a board's clock: its time zone rule in readable form, when
// it synchronises again after a manual set, and the leap seconds its
// reference announces.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "board.h"

namespace vlksim {

// Reads "zone", "syncIntervalSec" and "leapSeconds" of a board entry; sets
// `err` on a malformed value.
void ParseClockKeys(const nlohmann::json& board, BoardModel& model, std::string& err);

}  // namespace vlksim
