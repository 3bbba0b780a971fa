// Test control of the simulated boards inside libvlkdevio. Only tests use
// this; the program sees nothing but the vlk_* C API.
//
// All functions are thread-safe and never throw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vlkdevio.h"

namespace vlksim {

// ---- Board set ----
// Loads a scenario (format: platform/vlkdevio/README.md). Open handles stay
// valid while their board stays in the set. Presence set with
// SetBoardPresent and run-time state (clock offsets not saved, capture
// queues) start afresh; changed settings stay, as they would in the state
// file. Returns false (and *error) on a malformed scenario; the board set
// is then empty.
bool LoadScenarioJson(const std::string& json, std::string* error = nullptr);
// As above from a file, which is then watched: a change of its time stamp or
// size reloads it at the next discovery, open or time read.
bool LoadScenarioFile(const std::string& path, std::string* error = nullptr);
void LoadDemoScenario();
void LoadEmptyScenario();
// Device names (board name "_" serial) of all boards, present or not.
std::vector<std::string> DeviceNames();
// Marks a board present or absent (unplugged) until the next explicit
// scenario load; wins over the scenario's "present". False if no such board.
bool SetBoardPresent(const std::string& deviceName, bool present);
// Pulls the board out in the middle of what the program does: the board
// answers `calls` more operations on open handles, then is absent as with
// SetBoardPresent(false). A negative count cancels a pending pull.
void UnplugAfterCalls(const std::string& deviceName, int calls);
// Events per second of a board's capture inputs (0 = none).
bool SetCaptureRate(const std::string& deviceName, double eventsPerSecond);

// ---- Persistence ----
// State file of changed settings; "" keeps them in memory only. Changing it
// reloads the settings from the new file.
void SetStateFile(const std::string& path);
std::string StateFile();
// Forgets the boards' state in memory (open handles, changed settings,
// presence, run-time state) and starts again from the scenario source and
// the state file, as a new process would. Test settings stay: injected
// failures, the clock and the call log.
void Restart();

// ---- Failures ----
// Makes operation `op` (e.g. "vlk_get_time") fail with `code`; count < 0 =
// until cleared, else that many calls. An empty deviceName applies to all
// boards. Discovery ("vlk_find_devices_with_names") then finds nothing and
// "vlk_open_device_by_name" returns -1.
void InjectFailure(const std::string& op, int code, int count = -1,
                   const std::string& deviceName = std::string());
void ClearFailures();

// ---- Clock (UTC microseconds since 1970) ----
void PinClock(std::int64_t utcMicros);
// Moves the pinned clock, or shifts the running one.
void AdvanceClock(std::int64_t micros);
// Lets the clock run again from the PC clock (also drops any shift).
void UnpinClock();
std::int64_t ClockNowMicros();

// ---- Call log ----
struct CallRecord {
    std::string op;
    VlkHandle handle = VLK_INVALID_HANDLE;
    std::vector<std::uint8_t> written;  // record bytes of set operations
};
std::vector<CallRecord> CallLog();
void ClearCallLog();

// ---- Inspection ----
// Stored bytes of a record ("TzdlRecord", "SynthRecord", ... as in the
// README); false if the board or record is unknown.
bool PeekRecord(const std::string& deviceName, const std::string& record,
                std::vector<std::uint8_t>* bytes);

}  // namespace vlksim
