/*
 * Keeps one process-wide set of simulated boards. The boards come from a scenario source (the
 * demo, an empty set, JSON text, or a file reread when its modification time or size changes).
 * Saved record overlays and clock state are laid over them and persisted to a JSON state file.
 * RebuildBoards joins the two: it copies the scenario boards, applies the overlays while restoring
 * capability fields, applies presence overrides and creates per-board live state once. Every
 * device operation passes through Enter, which checks the handle, unplug countdowns and injected
 * or scenario failures before handing out a Board. Changes come back through RecordChanged and
 * ClockOffsetChanged, which call SaveState. Initialisation is lazy through EnsureInit.
 */
#include "simulator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board_live.h"
#include "board_clock.h"
#include "clock_state.h"
#include "irig_receiver.h"
#include "json_whole.h"
#include "outputs_model.h"
#include "scenario.h"
#include "scenario_gps_net.h"

namespace vlksim {

namespace {

// The call log keeps at most this many entries and drops the oldest first.
constexpr std::size_t kMaxLogEntries = 4096;

// The first match wins: VLKDEVIO_SIM_STATE even when empty, then XDG_STATE_HOME, then HOME. An
// empty result turns persistence off, because LoadState and SaveState return at once on an empty
// path.
std::string DefaultStatePath() {
    if (const char* env = std::getenv("VLKDEVIO_SIM_STATE")) {
        return env;
    }
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/vlkmon/simulated-boards.json";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/state/vlkmon/simulated-boards.json";
    }
    return std::string();
}

// Fails only when the file cannot be opened; the whole content is read unchanged.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

Simulator& Simulator::Get() {
    static Simulator instance;
    return instance;
}

Simulator::Simulator() = default;

// While pinned, the time stands still. Otherwise it is the wall clock plus whatever Advance has
// added.
std::int64_t Simulator::NowUs() const {
    if (pinned_) {
        return pinnedUs_;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count() + clockShiftUs_;
}

void Simulator::EnsureInit() {
    if (!initialised_) {
        // The flag is set before the work starts, because InitFromEnvironment calls LoadFile or
        // LoadDemo, which call EnsureInit again; without the flag this would recurse.
        initialised_ = true;
        InitFromEnvironment();
    }
}

void Simulator::InitFromEnvironment() {
    // The state is loaded first, so the rebuild done by the scenario load already applies the
    // saved overlays.
    statePath_ = DefaultStatePath();
    LoadState();
    if (const char* env = std::getenv("VLKDEVIO_SIM"); env && *env) {
        std::string error;
        if (!LoadFile(env, &error)) {
            // The failure is only printed; the boards are whatever LoadFile left, which is none if
            // the file could not be read.
            std::fprintf(stderr, "vlkdevio: scenario %s: %s\n", env, error.c_str());
        }
    } else {
        LoadDemo();
    }
}

bool Simulator::ApplySource(const std::string& json, std::string* error) {
    Scenario scenario;
    const bool ok = ParseScenario(json, scenario, error);
    // The boards are replaced by whatever ParseScenario left in `scenario`, whether or not parsing
    // succeeded; the return value only reports the parse.
    scenarioBoards_ = std::move(scenario.boards);
    RebuildBoards();
    return ok;
}

void Simulator::RebuildBoards() {
    boards_ = scenarioBoards_;
    for (BoardModel& model : boards_) {
        const std::string name = model.DeviceName();
        const auto ov = overlays_.find(name);
        if (ov != overlays_.end()) {
            // Holds the scenario's own records so that the capability fields can be restored after
            // the saved bytes are copied over them.
            const BoardRecords shipped = model.records;
            for (const RecordRef& ref : RecordTable(model.records)) {
                const auto rec = ov->second.records.find(ref.name);
                // A saved record is applied only when its size matches the current record size;
                // one of any other size is ignored.
                if (rec != ov->second.records.end() && rec->second.size() == ref.size) {
                    std::memcpy(ref.data, rec->second.data(), ref.size);
                }
            }
            KeepIrigCapabilities(shipped, model.records);
            KeepCapabilities(shipped, model.records);
        }
        // `boards_` was just copied from `scenarioBoards_` in the same order, so the model's index
        // in one list finds its original in the other.
        KeepPtpCapabilities(scenarioBoards_[static_cast<std::size_t>(&model - boards_.data())],
                            model);
        const auto pres = presentOverride_.find(name);
        if (pres != presentOverride_.end()) {
            model.present = pres->second;
        }
        // Existing live state survives every rebuild. Only a board seen for the first time takes
        // its clock offset, from the overlay if one was saved and otherwise from the scenario.
        auto [it, fresh] = live_.try_emplace(name);
        if (fresh) {
            it->second.clockOffsetUs = (ov != overlays_.end() && ov->second.clockOffsetUs)
                                           ? *ov->second.clockOffsetUs
                                           : model.initialClockOffsetUs;
            if (ov != overlays_.end()) {
                RestoreManualSet(ov->second, it->second);
            }
        }
        // Unplugging the antenna is a scenario change the receiver notices at once.
        NoteAntennaChange(model, it->second, NowUs() + it->second.clockOffsetUs);
    }
}

BoardModel* Simulator::FindModel(const std::string& name) {
    for (BoardModel& model : boards_) {
        if (model.DeviceName() == name) {
            return &model;
        }
    }
    return nullptr;
}

// Polled by callers; it does anything only for a file source. A failed stat gives the stamp -2,
// which differs from both the -1 set by LoadFile and any real stamp. So a file that disappears is
// noticed once, the boards are cleared, and the next poll with the file still missing returns
// early.
void Simulator::CheckScenarioFile() {
    EnsureInit();
    if (source_ != Source::File) {
        return;
    }
    struct stat st {};
    std::int64_t mtime = -2;
    std::int64_t size = -2;
    if (::stat(sourcePath_.c_str(), &st) == 0) {
        // The modification time is in nanoseconds: seconds × 10^9 plus the nanosecond part.
        mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        size = static_cast<std::int64_t>(st.st_size);
    }
    if (mtime == fileStampMtime_ && size == fileStampSize_) {
        return;
    }
    // The stamps are updated before reading, so a broken version is parsed only once and not on
    // every poll.
    fileStampMtime_ = mtime;
    fileStampSize_ = size;
    std::string text;
    if (!ReadFile(sourcePath_, text)) {
        // A missing file means no boards; they come back when it does.
        scenarioBoards_.clear();
        RebuildBoards();
        return;
    }
    std::string error;
    Scenario scenario;
    if (!ParseScenario(text, scenario, &error)) {
        // Keep the boards of the last good version while the file is being
        // edited; the next change is read again.
        std::fprintf(stderr, "vlkdevio: scenario %s: %s\n", sourcePath_.c_str(), error.c_str());
        return;
    }
    scenarioBoards_ = std::move(scenario.boards);
    RebuildBoards();
}

// Clears presence overrides and live state but keeps the overlays and open handles.
void Simulator::ForgetRunState() {
    presentOverride_.clear();
    live_.clear();
}

bool Simulator::LoadJson(const std::string& json, std::string* error) {
    EnsureInit();
    ForgetRunState();
    source_ = Source::Json;
    // The text is kept so that Restart can apply it again.
    sourceJson_ = json;
    return ApplySource(json, error);
}

bool Simulator::LoadFile(const std::string& path, std::string* error) {
    EnsureInit();
    ForgetRunState();
    source_ = Source::File;
    sourcePath_ = path;
    // Invalid stamps make sure the next CheckScenarioFile rereads the file if the stat below
    // fails.
    fileStampMtime_ = fileStampSize_ = -1;
    std::string text;
    if (!ReadFile(path, text)) {
        if (error) {
            *error = "cannot read the file";
        }
        scenarioBoards_.clear();
        RebuildBoards();
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        fileStampMtime_ =
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        fileStampSize_ = static_cast<std::int64_t>(st.st_size);
    }
    return ApplySource(text, error);
}

void Simulator::LoadDemo() {
    EnsureInit();
    ForgetRunState();
    source_ = Source::Demo;
    ApplySource(DemoScenarioJson(), nullptr);
}

void Simulator::LoadEmpty() {
    EnsureInit();
    ForgetRunState();
    source_ = Source::Empty;
    ApplySource("{\"boards\": []}", nullptr);
}

// Overlays and live state are dropped and reloaded from the new path; presence overrides and
// handles stay.
void Simulator::SetStatePath(const std::string& path) {
    EnsureInit();
    statePath_ = path;
    overlays_.clear();
    live_.clear();
    LoadState();
    RebuildBoards();
}

// Also drops every open handle. Injected failures, unplug countdowns, the log and the pinned clock
// are kept. The Demo, Empty and File cases go through their Load functions, which clear the run
// state again; the Json case applies the saved text directly.
void Simulator::Restart() {
    EnsureInit();
    handles_.clear();
    overlays_.clear();
    live_.clear();
    presentOverride_.clear();
    LoadState();
    switch (source_) {
        case Source::Demo:
            LoadDemo();
            break;
        case Source::Empty:
            LoadEmpty();
            break;
        case Source::Json:
            ApplySource(sourceJson_, nullptr);
            break;
        case Source::File:
            LoadFile(sourcePath_, nullptr);
            break;
    }
}

std::vector<std::string> Simulator::PresentDeviceNames() {
    std::vector<std::string> names;
    for (const BoardModel& model : boards_) {
        if (model.present) {
            names.push_back(model.DeviceName());
        }
    }
    return names;
}

std::vector<std::string> Simulator::AllDeviceNames() {
    EnsureInit();
    std::vector<std::string> names;
    for (const BoardModel& model : boards_) {
        names.push_back(model.DeviceName());
    }
    return names;
}

// Only a known board that is present gets a handle. The handle maps to the board's name rather
// than to a model, so it stays valid across rebuilds.
VlkHandle Simulator::Open(const std::string& name) {
    const BoardModel* model = FindModel(name);
    if (!model || !model->present) {
        return VLK_INVALID_HANDLE;
    }
    const VlkHandle h = nextHandle_++;
    // Whenever the counter falls below 3, for example after wrapping, it is moved back to 3.
    if (nextHandle_ < 3) {
        nextHandle_ = 3;
    }
    handles_[h] = name;
    return h;
}

void Simulator::Close(VlkHandle h) {
    handles_.erase(h);
}

// Checks only failures injected without a device name, and the first matching entry wins. A
// positive count goes down by one per use and the entry is removed at zero; -1 never runs out.
// Returns 0 when nothing matches.
int Simulator::GlobalFailure(const char* op) {
    for (auto it = testFailures_.begin(); it != testFailures_.end(); ++it) {
        if (it->op == op && it->device.empty()) {
            const int code = it->code;
            if (it->remaining > 0 && --it->remaining == 0) {
                testFailures_.erase(it);
            }
            return code;
        }
    }
    return 0;
}

int Simulator::Enter(const char* op, VlkHandle h, std::optional<Board>& board) {
    EnsureInit();
    const auto hit = handles_.find(h);
    if (hit == handles_.end()) {
        return VLK_ERR_INVALID_HANDLE;
    }
    BoardModel* model = FindModel(hit->second);
    if (const auto pull = unplugAfter_.find(hit->second); pull != unplugAfter_.end()) {
        // The counter goes down once per call, and the board is unplugged on the call that finds
        // it at 0 or below. For example UnplugAfter(name, 2) lets two calls through and makes the
        // third fail with VLK_ERR_NO_DEVICE, because SetPresent clears `present` on the same
        // model.
        if (pull->second-- <= 0) {
            unplugAfter_.erase(pull);
            SetPresent(hit->second, false);
        }
    }
    if (!model || !model->present) {
        return VLK_ERR_NO_DEVICE;
    }
    // A "failure" with the success code lets the operation run: the caller
    // only gets a board to work on when there is one.
    for (auto it = testFailures_.begin(); it != testFailures_.end(); ++it) {
        // Only the first matching injected failure is used. It is removed when its count runs out,
        // and the loop is left right away, so the erased iterator is not touched again.
        if (it->op == op && (it->device.empty() || it->device == hit->second)) {
            const int code = it->code;
            if (it->remaining > 0 && --it->remaining == 0) {
                testFailures_.erase(it);
            }
            if (code != VLK_SUCCESS) {
                return code;
            }
            break;
        }
    }
    const auto rule = model->failures.find(op);
    // For the scenario's own failure rules, a count of 0 means the rule is used up and a negative
    // count never ends. A rule with the success code counts down without failing.
    if (rule != model->failures.end() && rule->second.remaining != 0) {
        if (rule->second.remaining > 0) {
            --rule->second.remaining;
        }
        if (rule->second.code != VLK_SUCCESS) {
            return rule->second.code;
        }
    }
    // `live_[...]` creates live state for a name that does not yet have one.
    board.emplace(Board{*model, live_[hit->second], hit->second, SeedFromName(hit->second)});
    // A resync that changes the clock offset is persisted at once through ClockOffsetChanged.
    if (ResyncIfDue(*board, NowUs())) {
        ClockOffsetChanged(*board);
    }
    return VLK_SUCCESS;
}

void Simulator::Log(const char* op, VlkHandle h, const void* written, std::size_t size) {
    CallRecord rec;
    rec.op = op;
    rec.handle = h;
    // The bytes written are copied into the record, so the caller's buffer may be reused.
    if (written && size) {
        const auto* p = static_cast<const std::uint8_t*>(written);
        rec.written.assign(p, p + size);
    }
    log_.push_back(std::move(rec));
    if (log_.size() > kMaxLogEntries) {
        log_.pop_front();
    }
}

std::vector<CallRecord> Simulator::TakeLog(bool clear) {
    std::vector<CallRecord> out(log_.begin(), log_.end());
    if (clear) {
        log_.clear();
    }
    return out;
}

void Simulator::ClearLog() {
    log_.clear();
}

// Saves the current bytes of the named record as the board's overlay and writes the state file. An
// unknown record name creates no overlay, but the file is still written.
void Simulator::RecordChanged(const Board& b, const char* recordName) {
    for (const RecordRef& ref : RecordTable(b.model.records)) {
        if (std::strcmp(ref.name, recordName) == 0) {
            const auto* p = static_cast<const unsigned char*>(ref.data);
            overlays_[b.name].records[ref.name].assign(p, p + ref.size);
        }
    }
    SaveState();
}

void Simulator::FactoryReset(const std::string& name) {
    const auto ov = overlays_.find(name);
    if (ov != overlays_.end()) {
        // Only the saved records are dropped; the saved clock offset and manual set remain, and
        // live state is untouched. A board with no overlay is left alone.
        ov->second.records.clear();
        RebuildBoards();
        SaveState();
    }
}

void Simulator::ClockOffsetChanged(const Board& b) {
    // Creates the overlay if the board has none yet.
    Overlay& ov = overlays_[b.name];
    ov.clockOffsetUs = b.live.clockOffsetUs;
    KeepManualSet(b.live, ov);
    SaveState();
}

void Simulator::LoadState() {
    if (statePath_.empty()) {
        return;
    }
    std::string text;
    if (!ReadFile(statePath_, text)) {
        return;
    }
    // Parsing without exceptions marks bad input as discarded instead of throwing.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("boards") ||
        !doc["boards"].is_object()) {
        std::fprintf(stderr, "vlkdevio: ignoring malformed state file %s\n", statePath_.c_str());
        return;
    }
    // Each saved entry replaces the overlay of the same name. Records whose text is not valid hex
    // are skipped, and so is an offset beyond the limit.
    for (const auto& [name, entry] : doc["boards"].items()) {
        if (!entry.is_object()) {
            continue;
        }
        Overlay ov;
        if (entry.contains("records") && entry["records"].is_object()) {
            for (const auto& [rec, hex] : entry["records"].items()) {
                std::vector<unsigned char> bytes;
                if (hex.is_string() && FromHex(hex.get<std::string>(), bytes)) {
                    ov.records[rec] = std::move(bytes);
                }
            }
        }
        // A century either way, as in scenario files; more comes from a
        // damaged file and would overflow the board's clock.
        constexpr std::int64_t kLimitUs = kCenturySeconds * 1000000;
        std::int64_t offsetUs = 0;
        if (entry.contains("clockOffsetUs") && JsonWhole(entry["clockOffsetUs"], offsetUs) &&
            std::llabs(offsetUs) <= kLimitUs) {
            ov.clockOffsetUs = offsetUs;
        }
        LoadManualSet(entry, ov);
        overlays_[name] = std::move(ov);
    }
}

// Writes every overlay on each call, as version 1 of the format.
void Simulator::SaveState() {
    if (statePath_.empty()) {
        return;
    }
    nlohmann::json doc;
    doc["version"] = 1;
    doc["boards"] = nlohmann::json::object();
    for (const auto& [name, ov] : overlays_) {
        nlohmann::json entry;
        entry["records"] = nlohmann::json::object();
        for (const auto& [rec, bytes] : ov.records) {
            entry["records"][rec] = ToHex(bytes.data(), bytes.size());
        }
        if (ov.clockOffsetUs) {
            entry["clockOffsetUs"] = *ov.clockOffsetUs;
        }
        SaveManualSet(ov, entry);
        doc["boards"][name] = entry;
    }
    std::error_code ec;
    const std::filesystem::path path(statePath_);
    if (path.has_parent_path()) {
        // An error creating the directory is only recorded in `ec`; it shows up when the write
        // below fails.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    // Write beside the target and rename, so a crash never leaves half a file.
    const std::string tmp = statePath_ + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) {
            std::fprintf(stderr, "vlkdevio: cannot write state file %s\n", tmp.c_str());
            std::remove(tmp.c_str());
            return;
        }
    }
    // The rename replaces the target in one step; if it fails, the old file stays and the
    // temporary copy is removed.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "vlkdevio: cannot replace state file %s\n", statePath_.c_str());
        std::remove(tmp.c_str());
    }
}

void Simulator::InjectFailure(const std::string& op, int code, int count,
                              const std::string& device) {
    EnsureInit();
    // A count of 0 adds nothing, a negative count lasts forever and an empty device matches every
    // board. New entries go to the end, so earlier matching entries are used first.
    if (count == 0) {
        return;
    }
    testFailures_.push_back(TestFailure{op, device, code, count < 0 ? -1 : count});
}

void Simulator::ClearFailures() {
    testFailures_.clear();
}

// NowUs returns `us` until Unpin, moved only by Advance.
void Simulator::Pin(std::int64_t us) {
    pinned_ = true;
    pinnedUs_ = us;
}

void Simulator::Advance(std::int64_t us) {
    if (pinned_) {
        pinnedUs_ += us;
    } else {
        clockShiftUs_ += us;
    }
}

void Simulator::Unpin() {
    pinned_ = false;
    // Any shift added while unpinned is dropped, so the time goes back to the plain wall clock.
    clockShiftUs_ = 0;
}

bool Simulator::SetPresent(const std::string& device, bool present) {
    EnsureInit();
    BoardModel* model = FindModel(device);
    if (!model) {
        return false;
    }
    // The override outlives rebuilds until ForgetRunState or Restart clears it.
    presentOverride_[device] = present;
    model->present = present;
    return true;
}

void Simulator::UnplugAfter(const std::string& device, int calls) {
    // A negative count cancels any pending unplug; 0 unplugs the board on its next call.
    if (calls < 0) {
        unplugAfter_.erase(device);
    } else {
        unplugAfter_[device] = calls;
    }
}

bool Simulator::SetCaptureRate(const std::string& device, double rate) {
    EnsureInit();
    bool found = false;
    // The rate is set in both lists, so it survives the next rebuild.
    for (auto* list : {&scenarioBoards_, &boards_}) {
        for (BoardModel& model : *list) {
            if (model.DeviceName() == device) {
                model.captureRate = rate;
                found = true;
            }
        }
    }
    if (found) {
        // Clearing this flag makes the live state start capturing again at the new rate; this also
        // creates live state for the board if it has none.
        live_[device].captureInit = false;
    }
    return found;
}

bool Simulator::Peek(const std::string& device, const std::string& record,
                     std::vector<unsigned char>& out) {
    EnsureInit();
    BoardModel* model = FindModel(device);
    if (!model) {
        return false;
    }
    // Copies the current bytes of the named record; returns false for an unknown board or record
    // name.
    for (const RecordRef& ref : RecordTable(model->records)) {
        if (record == ref.name) {
            const auto* p = static_cast<const unsigned char*>(ref.data);
            out.assign(p, p + ref.size);
            return true;
        }
    }
    return false;
}

}  // namespace vlksim
