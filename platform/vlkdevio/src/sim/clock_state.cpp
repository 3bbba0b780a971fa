#include "clock_state.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace vlksim {

namespace {
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
}

void KeepManualSet(const LiveState& live, Overlay& overlay) {
    if (live.manualUntilUs == kForever) {
        overlay.manualSetAtUs = live.manualSetAtUs;
        overlay.manualSetBoardUs = live.manualSetUtcUs;
    } else {
        overlay.manualSetAtUs.reset();
        overlay.manualSetBoardUs.reset();
    }
}

void RestoreManualSet(const Overlay& overlay, LiveState& live) {
    if (!overlay.manualSetAtUs || !overlay.manualSetBoardUs) {
        return;
    }
    live.manualSetAtUs = *overlay.manualSetAtUs;
    live.manualSetUtcUs = *overlay.manualSetBoardUs;
    live.manualUntilUs = kForever;
}

void LoadManualSet(const nlohmann::json& entry, Overlay& overlay) {
    const auto it = entry.find("manualSet");
    if (it == entry.end() || !it->is_object()) {
        return;
    }
    const auto at = it->find("atUs");
    const auto board = it->find("boardUs");
    if (at != it->end() && at->is_number_integer() && board != it->end() &&
        board->is_number_integer()) {
        overlay.manualSetAtUs = at->get<std::int64_t>();
        overlay.manualSetBoardUs = board->get<std::int64_t>();
    }
}

void SaveManualSet(const Overlay& overlay, nlohmann::json& entry) {
    if (overlay.manualSetAtUs && overlay.manualSetBoardUs) {
        entry["manualSet"] = {{"atUs", *overlay.manualSetAtUs},
                              {"boardUs", *overlay.manualSetBoardUs}};
    }
}

}  // namespace vlksim
