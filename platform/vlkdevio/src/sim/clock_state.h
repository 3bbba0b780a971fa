// A manual clock set that no synchronisation has overtaken yet is part of the
// board's kept state: a board that is hand-set and then restarted still shows
// the set time (and returns to its reference on time) afterwards.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "simulator.h"

namespace vlksim {

void KeepManualSet(const LiveState& live, Overlay& overlay);
void RestoreManualSet(const Overlay& overlay, LiveState& live);
void LoadManualSet(const nlohmann::json& entry, Overlay& overlay);
void SaveManualSet(const Overlay& overlay, nlohmann::json& entry);

}  // namespace vlksim
