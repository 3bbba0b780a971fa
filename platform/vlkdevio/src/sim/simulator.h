// The one simulator instance behind the C API: the board set, open handles,
// the clock, injected failures, the call log and the state file.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "board.h"
#include "vlksim_control.h"

namespace vlksim {

// Settings a caller changed on a board: kept across scenario reloads and
// written to the state file.
struct Overlay {
    std::map<std::string, std::vector<unsigned char>> records;
    std::optional<std::int64_t> clockOffsetUs;
    // A manual set not yet overtaken by a synchronisation: when (simulator
    // clock) and to what board time.
    std::optional<std::int64_t> manualSetAtUs;
    std::optional<std::int64_t> manualSetBoardUs;
};

// A capture input's latch: when it last captured, and whether an edge came
// too soon after that and was lost.
struct CaptureInputState {
    bool latched = false;
    std::int64_t lastCaptureUs = 0;
    bool missed = false;
};

// Run-time state of a board that is not a setting.
struct LiveState {
    std::int64_t clockOffsetUs = 0;
    std::int64_t manualSetUtcUs = 0;  // board time at the last manual set
    std::int64_t manualUntilUs = 0;   // board time until which the set counts as manual
    std::int64_t manualSetAtUs = 0;   // simulator clock at the last manual set
    std::deque<CaptureEvent> captures;
    bool captureInit = false;
    std::int64_t captureLastIndex = 0;
    bool captureOverflow = false;
    std::map<int, CaptureInputState> captureInputs;
    std::int64_t coldBootUntilUs = 0;  // PC time until which a GPS restart lasts
    std::int64_t dacInitUs = 0;        // PC time of the last oscillator DAC initialisation
    AntennaLive antenna;
    // IRIG receivers: the last second the board followed its time code, and
    // the UTC offset it decoded then (the offset its time is shown in).
    bool irigEverLocked = false;
    std::int64_t irigLastLockUtcUs = 0;
    int irigLastOffsetMinutes = 0;
};

// A board as the operations see it.
struct Board {
    BoardModel& model;
    LiveState& live;
    const std::string& name;
    std::uint64_t seed;
};

class Simulator {
  public:
    static Simulator& Get();

    std::mutex mu;

    // --- used by the operations (mutex held) ---
    // Resolves a handle, applies injected failures; 0 or an error code.
    int Enter(const char* op, VlkHandle h, std::optional<Board>& board);
    // Failures of operations that have no handle (discovery).
    int GlobalFailure(const char* op);
    void Log(const char* op, VlkHandle h, const void* written = nullptr, std::size_t size = 0);
    void CheckScenarioFile();
    std::vector<std::string> PresentDeviceNames();
    VlkHandle Open(const std::string& name);
    void Close(VlkHandle h);
    // Records that a stored record was changed by a caller, and saves state.
    void RecordChanged(const Board& b, const char* recordName);
    void ClockOffsetChanged(const Board& b);
    // Drops the settings a caller changed on a board (the board's own
    // factory reset). References to the board's records are stale afterwards.
    void FactoryReset(const std::string& name);
    std::int64_t NowUs() const;

    // --- used by the test-control API (mutex held) ---
    bool LoadJson(const std::string& json, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);
    void LoadDemo();
    void LoadEmpty();
    void SetStatePath(const std::string& path);
    const std::string& StatePath() const { return statePath_; }
    void Restart();
    void InjectFailure(const std::string& op, int code, int count, const std::string& device);
    void ClearFailures();
    void Pin(std::int64_t us);
    void Advance(std::int64_t us);
    void Unpin();
    std::vector<CallRecord> TakeLog(bool clear);
    void ClearLog();
    bool SetPresent(const std::string& device, bool present);
    void UnplugAfter(const std::string& device, int calls);
    bool Peek(const std::string& device, const std::string& record,
              std::vector<unsigned char>& out);
    std::vector<std::string> AllDeviceNames();
    bool SetCaptureRate(const std::string& device, double rate);

  private:
    Simulator();
    void EnsureInit();
    // Explicit scenario loads start the boards afresh: presence overrides and
    // run-time state go, changed settings (the state file's content) stay.
    void ForgetRunState();
    void InitFromEnvironment();
    bool ApplySource(const std::string& json, std::string* error);
    void RebuildBoards();
    void LoadState();
    void SaveState();
    BoardModel* FindModel(const std::string& name);

    bool initialised_ = false;
    enum class Source { Demo, Empty, Json, File } source_ = Source::Demo;
    std::string sourceJson_;
    std::string sourcePath_;
    std::int64_t fileStampMtime_ = -1;
    std::int64_t fileStampSize_ = -1;

    std::vector<BoardModel> scenarioBoards_;  // as the scenario gives them
    std::vector<BoardModel> boards_;          // with the overlays applied
    std::map<std::string, Overlay> overlays_;
    std::map<std::string, LiveState> live_;
    std::map<std::string, bool> presentOverride_;
    // Boards pulled out after that many more operations on them.
    std::map<std::string, int> unplugAfter_;

    std::map<VlkHandle, std::string> handles_;
    VlkHandle nextHandle_ = 3;

    struct TestFailure {
        std::string op;
        std::string device;
        int code;
        int remaining;
    };
    std::vector<TestFailure> testFailures_;
    std::deque<CallRecord> log_;

    std::string statePath_;
    bool pinned_ = false;
    std::int64_t pinnedUs_ = 0;
    std::int64_t clockShiftUs_ = 0;
};

}  // namespace vlksim
