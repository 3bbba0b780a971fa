/*
 * Carries a manual clock set between the live board state and the saved overlay, and between the
 * overlay and its JSON entry. A set is carried only while its end time is kForever. Both instants
 * travel as a pair, and each step does nothing unless both are present.
 */
#include "clock_state.h"

#include <limits>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "json_whole.h"

namespace vlksim {

namespace {
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
}

void KeepManualSet(const LiveState& live, Overlay& overlay) {
    // A bounded manual set is cleared from the overlay, so a restart does not bring it back.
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
    // A restored set never expires by itself.
    live.manualUntilUs = kForever;
}

void LoadManualSet(const nlohmann::json& entry, Overlay& overlay) {
    const auto it = entry.find("manualSet");
    if (it == entry.end() || !it->is_object()) {
        return;
    }
    const auto at = it->find("atUs");
    const auto board = it->find("boardUs");
    // Times beyond a millennium from the epoch come from a damaged file; the
    // board would overflow adding intervals to them.
    constexpr std::int64_t kLimitUs = 1000LL * 366 * 86400 * 1000000;
    std::int64_t atUs = 0;
    std::int64_t boardUs = 0;
    // A missing, non-whole or out-of-range value leaves the overlay as it was.
    if (at != it->end() && JsonWhole(*at, atUs) && board != it->end() &&
        JsonWhole(*board, boardUs) && std::llabs(atUs) < kLimitUs &&
        std::llabs(boardUs) < kLimitUs) {
        overlay.manualSetAtUs = atUs;
        overlay.manualSetBoardUs = boardUs;
    }
}

void SaveManualSet(const Overlay& overlay, nlohmann::json& entry) {
    if (overlay.manualSetAtUs && overlay.manualSetBoardUs) {
        entry["manualSet"] = {{"atUs", *overlay.manualSetAtUs},
                              {"boardUs", *overlay.manualSetBoardUs}};
    }
}

}  // namespace vlksim
