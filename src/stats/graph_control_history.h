// The persistent list of the last statistics files a page showed, most recent
// first. One configuration file per page kind, so the two statistics pages keep
// separate histories.
#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

class wxFileConfig;

class StatsFileHistory {
  public:
    static constexpr int kMaxEntries = 10;

    StatsFileHistory();
    ~StatsFileHistory();
    StatsFileHistory(const StatsFileHistory&) = delete;
    StatsFileHistory& operator=(const StatsFileHistory&) = delete;

    // Drops the current configuration and loads the history of `kind`.
    void Open(int kind);

    // Puts path at the top: a path already listed moves there, a new one pushes
    // the oldest entry out when the list is full. Saved at once.
    void Add(const wxString& path);

    const std::vector<wxString>& Entries() const { return entries_; }

    // Where the configuration files live. Empty means the toolkit's default
    // per-user location; tests point it at a temporary directory. The
    // environment variable VLKMON_CONFIG_DIR sets the initial value.
    static void SetConfigDirectory(const wxString& dir);
    static wxString ConfigDirectory();
    static wxString AppName(int kind);

  private:
    void Save();

    std::unique_ptr<wxFileConfig> config_;
    std::vector<wxString> entries_;
};
