/*
 * Keeps a most-recent-first list of at most kMaxEntries paths in a wxFileConfig, one configuration
 * file per kind, under the keys HISTORY_ENTRY_0, HISTORY_ENTRY_1 and so on. Open flushes and drops
 * the previous configuration, then reads keys in order until the first missing one. Add reorders
 * the in-memory list and calls Save, which writes every entry back and flushes at once. The
 * directory override is process-wide and shared by every instance, so it must be set before Open
 * to take effect.
 */
#include "stats/graph_control_history.h"

#include <algorithm>
#include <cstdlib>

#include <wx/fileconf.h>
#include <wx/filename.h>

namespace {

// A function-local static, so the environment variable is read only once, on first use;
// SetConfigDirectory later overwrites this same object.
wxString& ConfigDirOverride() {
    static wxString dir = [] {
        const char* env = std::getenv("VLKMON_CONFIG_DIR");
        return env ? wxString::FromUTF8(env) : wxString();
    }();
    return dir;
}

wxString EntryKey(int i) {
    return wxString::Format("HISTORY_ENTRY_%d", i);
}

}  // namespace

StatsFileHistory::StatsFileHistory() = default;

// Flushes writes still pending in the configuration before the unique_ptr destroys it.
StatsFileHistory::~StatsFileHistory() {
    if (config_)
        config_->Flush();
}

void StatsFileHistory::SetConfigDirectory(const wxString& dir) {
    ConfigDirOverride() = dir;
}

wxString StatsFileHistory::ConfigDirectory() {
    return ConfigDirOverride();
}

wxString StatsFileHistory::AppName(int kind) {
    return wxString::Format("ValtrenkStatsGraphPanel-%d", kind);
}

void StatsFileHistory::Open(int kind) {
    if (config_)
        config_->Flush();
    config_.reset();
    entries_.clear();

    const wxString appName = AppName(kind);
    wxString localFile;
    // An empty localFile lets wxFileConfig choose its default per-user file.
    if (!ConfigDirectory().empty()) {
        // Same file name the toolkit would pick in the home directory, just
        // somewhere else.
        const wxString name = wxFileName(wxFileConfig::GetLocalFileName(appName)).GetFullName();
        // Only the file name of the default path is kept and joined to the override directory.
        localFile = wxFileName(ConfigDirectory(), name).GetFullPath();
    }
    config_ = std::make_unique<wxFileConfig>(appName, "Valtrenk", localFile, wxString(),
                                             wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    config_->SetPath("/");
    // Reading stops at the first missing key, so entries must sit at consecutive indices from 0; a
    // gap hides every entry after it.
    for (int i = 0; i < kMaxEntries; ++i) {
        wxString value;
        if (!config_->Read(EntryKey(i), &value))
            break;
        entries_.push_back(value);
    }
}

void StatsFileHistory::Add(const wxString& path) {
    // A path already listed is erased first, so a duplicate never grows the list and only a new
    // path can evict the oldest entry.
    auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found != entries_.end()) {
        entries_.erase(found);
    } else if (entries_.size() >= static_cast<size_t>(kMaxEntries)) {
        entries_.pop_back();
    }
    entries_.insert(entries_.begin(), path);
    Save();
}

void StatsFileHistory::Save() {
    if (!config_)
        return;
    const int count = std::min<int>(static_cast<int>(entries_.size()), kMaxEntries);
    for (int i = 0; i < count; ++i)
        config_->Write(EntryKey(i), entries_[i]);
    // Flushing after every Add keeps the file current even if the process ends without running the
    // destructor.
    config_->Flush();
}
