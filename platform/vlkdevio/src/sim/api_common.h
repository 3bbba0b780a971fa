// Shared frame of the C operations: lock, log, follow the scenario file,
// resolve the handle, apply injected failures, and never let an exception out.
#pragma once

#include <cstring>
#include <mutex>
#include <optional>

#include "board_live.h"
#include "simulator.h"
#include "vlkdevio.h"

namespace vlksim {

template <typename Body>
int Call(const char* op, VlkHandle h, const void* written, std::size_t size, Body&& body) noexcept {
    try {
        Simulator& sim = Simulator::Get();
        std::lock_guard<std::mutex> lock(sim.mu);
        sim.Log(op, h, written, size);
        // Every operation sees the scenario as it is now: unplugging a board
        // or pulling a signal reaches a settings page that is on screen at
        // its next call, not only the time reads.
        sim.CheckScenarioFile();
        std::optional<Board> board;
        const int rc = sim.Enter(op, h, board);
        if (rc != VLK_SUCCESS) {
            return rc;
        }
        return body(*board, sim);
    } catch (...) {
        return VLK_ERR_GENERIC;
    }
}

// Read operation without written bytes.
template <typename Body>
int Read(const char* op, VlkHandle h, const void* out, Body&& body) noexcept {
    if (!out) {
        return VLK_ERR_INVALID_PARAM;
    }
    return Call(op, h, nullptr, 0, std::forward<Body>(body));
}

// Write operation of a record; the bytes go to the call log.
template <typename T, typename Body>
int Write(const char* op, VlkHandle h, const T* in, Body&& body) noexcept {
    if (!in) {
        return VLK_ERR_INVALID_PARAM;
    }
    return Call(op, h, in, sizeof(T), std::forward<Body>(body));
}

inline bool Has(const Board& b, std::uint32_t feature) {
    return (b.model.records.deviceInfo.features & feature) != 0;
}
inline bool IsGps(const Board& b) {
    return b.model.records.deviceInfo.refType == VLK_REF_GPS;
}
inline bool IsIrigRx(const Board& b) {
    return b.model.records.deviceInfo.refType == VLK_REF_IRIG;
}

}  // namespace vlksim
