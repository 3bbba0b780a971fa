// The test-control API: thin locked wrappers around the simulator.
#include <mutex>

#include "simulator.h"
#include "vlksim_control.h"

namespace vlksim {

namespace {

// Every API call runs under the simulator's mutex, so a lambda must not call back into these
// functions: std::mutex is not recursive and would deadlock. Any exception is swallowed and a
// value-initialised result is returned instead (false, 0, an empty string or vector), which keeps
// the functions noexcept. For void results, decltype(...)() is simply void().
template <typename F>
auto Locked(F&& f) noexcept -> decltype(f(Simulator::Get())) {
    Simulator& sim = Simulator::Get();
    std::lock_guard<std::mutex> lock(sim.mu);
    try {
        return f(sim);
    } catch (...) {
        return decltype(f(sim))();
    }
}

}  // namespace

bool LoadScenarioJson(const std::string& json, std::string* error) {
    return Locked([&](Simulator& s) { return s.LoadJson(json, error); });
}

bool LoadScenarioFile(const std::string& path, std::string* error) {
    return Locked([&](Simulator& s) { return s.LoadFile(path, error); });
}

void LoadDemoScenario() {
    Locked([](Simulator& s) { s.LoadDemo(); });
}

void LoadEmptyScenario() {
    Locked([](Simulator& s) { s.LoadEmpty(); });
}

std::vector<std::string> DeviceNames() {
    return Locked([](Simulator& s) { return s.AllDeviceNames(); });
}

bool SetBoardPresent(const std::string& deviceName, bool present) {
    return Locked([&](Simulator& s) { return s.SetPresent(deviceName, present); });
}

void UnplugAfterCalls(const std::string& deviceName, int calls) {
    Locked([&](Simulator& s) { s.UnplugAfter(deviceName, calls); });
}

bool SetCaptureRate(const std::string& deviceName, double eventsPerSecond) {
    return Locked([&](Simulator& s) { return s.SetCaptureRate(deviceName, eventsPerSecond); });
}

void SetStateFile(const std::string& path) {
    Locked([&](Simulator& s) { s.SetStatePath(path); });
}

std::string StateFile() {
    return Locked([](Simulator& s) { return s.StatePath(); });
}

void Restart() {
    Locked([](Simulator& s) { s.Restart(); });
}

void InjectFailure(const std::string& op, int code, int count, const std::string& deviceName) {
    Locked([&](Simulator& s) { s.InjectFailure(op, code, count, deviceName); });
}

void ClearFailures() {
    Locked([](Simulator& s) { s.ClearFailures(); });
}

void PinClock(std::int64_t utcMicros) {
    Locked([&](Simulator& s) { s.Pin(utcMicros); });
}

void AdvanceClock(std::int64_t micros) {
    Locked([&](Simulator& s) { s.Advance(micros); });
}

void UnpinClock() {
    Locked([](Simulator& s) { s.Unpin(); });
}

std::int64_t ClockNowMicros() {
    // A throw here returns 0, which reads the same as the epoch.
    return Locked([](Simulator& s) { return s.NowUs(); });
}

std::vector<CallRecord> CallLog() {
    return Locked([](Simulator& s) { return s.TakeLog(false); });
}

void ClearCallLog() {
    Locked([](Simulator& s) { s.ClearLog(); });
}

bool PeekRecord(const std::string& deviceName, const std::string& record,
                std::vector<std::uint8_t>* bytes) {
    // A null output is refused before the lock is taken, so Peek always gets a real vector.
    if (!bytes) {
        return false;
    }
    return Locked([&](Simulator& s) { return s.Peek(deviceName, record, *bytes); });
}

}  // namespace vlksim
